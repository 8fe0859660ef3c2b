#pragma once
// The shop goods list lives with the gift-bag list.
#include "core/Record/shop_lists.h"
