/*
 * Makes an autoreleased hero management screen; keeping it takes a retain.
 */
#include "Game/Scene/SC_Wujiang.h"

SC_Wujiang* SC_Wujiang::create() { return engine::createAutoreleased<SC_Wujiang>(); }
