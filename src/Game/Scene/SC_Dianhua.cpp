/*
 * Creates the re-roll screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SC_Dianhua.h"

SC_Dianhua* SC_Dianhua::create() { return engine::createAutoreleased<SC_Dianhua>(); }
