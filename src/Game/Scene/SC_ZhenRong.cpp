/*
 * Makes an autoreleased line-up overview screen; keeping it takes a retain.
 */
#include "Game/Scene/SC_ZhenRong.h"

SC_ZhenRong* SC_ZhenRong::create() { return engine::createAutoreleased<SC_ZhenRong>(); }
