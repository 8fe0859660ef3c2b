/*
 * Creates the relations screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SC_EnChou.h"

SC_EnChou* SC_EnChou::create() { return engine::createAutoreleased<SC_EnChou>(); }
