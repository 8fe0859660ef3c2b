/*
 * Creates the bag screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SC_BaoGuo.h"

SC_BaoGuo* SC_BaoGuo::create() { return engine::createAutoreleased<SC_BaoGuo>(); }
