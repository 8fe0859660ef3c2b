/*
 * Makes an autoreleased old catalogue screen; keeping it takes a retain.
 */
#include "Game/Scene/SC_TuJian.h"

SC_TuJian* SC_TuJian::create() { return engine::createAutoreleased<SC_TuJian>(); }
