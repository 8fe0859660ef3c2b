#pragma once
// The gift-bag list lives with the shop goods list.
#include "Game/Record/shop_lists.h"
