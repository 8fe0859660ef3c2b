/*
 * Creates the re-roll result screen through the engine's autorelease helper.
 */
#include "Game/Scene/SC_DianhuaResult.h"

SC_DianhuaResult* SC_DianhuaResult::create() { return engine::createAutoreleased<SC_DianhuaResult>(); }
