/*
 * Creates the trials screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SC_LiLian.h"

SC_LiLian* SC_LiLian::create() { return engine::createAutoreleased<SC_LiLian>(); }
