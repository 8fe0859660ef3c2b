#pragma once
// The shop goods list lives with the gift-bag list.
#include "Game/Record/shop_lists.h"
