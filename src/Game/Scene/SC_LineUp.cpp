/*
 * Creates the line-up screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SC_LineUp.h"

SC_LineUp* SC_LineUp::create() { return engine::createAutoreleased<SC_LineUp>(); }
