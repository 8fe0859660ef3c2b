/*
 * Creates the welfare screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SC_FuLi.h"

SC_FuLi* SC_FuLi::create() { return engine::createAutoreleased<SC_FuLi>(); }
