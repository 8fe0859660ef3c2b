/*
 * Makes an autoreleased market screen, which a caller must retain to keep.
 */
#include "Game/Scene/SC_ShiJing.h"

SC_ShiJing* SC_ShiJing::create() { return engine::createAutoreleased<SC_ShiJing>(); }
