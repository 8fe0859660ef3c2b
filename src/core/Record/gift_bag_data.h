#pragma once
// The gift-bag list lives with the shop goods list.
#include "core/Record/shop_lists.h"
