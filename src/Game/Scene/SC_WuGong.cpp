/*
 * Makes an autoreleased skill upgrade screen; keeping it takes a retain.
 */
#include "Game/Scene/SC_WuGong.h"

SC_WuGong* SC_WuGong::create() { return engine::createAutoreleased<SC_WuGong>(); }
