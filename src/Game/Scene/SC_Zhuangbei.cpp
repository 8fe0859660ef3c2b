/*
 * Makes an autoreleased equipment bag screen; keeping it takes a retain.
 */
#include "Game/Scene/SC_Zhuangbei.h"

SC_Zhuangbei* SC_Zhuangbei::create() { return engine::createAutoreleased<SC_Zhuangbei>(); }
