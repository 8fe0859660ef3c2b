/*
 * Creates the campaign screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SC_ChuangGuan.h"

SC_ChuangGuan* SC_ChuangGuan::create() { return engine::createAutoreleased<SC_ChuangGuan>(); }
