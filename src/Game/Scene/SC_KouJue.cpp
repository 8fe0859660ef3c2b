/*
 * Creates the altar screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SC_KouJue.h"

SC_KouJue* SC_KouJue::create() { return engine::createAutoreleased<SC_KouJue>(); }
