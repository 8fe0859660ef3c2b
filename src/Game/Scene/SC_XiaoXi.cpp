/*
 * Makes an autoreleased mail screen, which a caller must retain to keep.
 */
#include "Game/Scene/SC_XiaoXi.h"

SC_XiaoXi* SC_XiaoXi::create() { return engine::createAutoreleased<SC_XiaoXi>(); }
