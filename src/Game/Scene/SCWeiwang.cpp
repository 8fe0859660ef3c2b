/*
 * Creates the renown screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SCWeiwang.h"

SCWeiwang* SCWeiwang::create() { return engine::createAutoreleased<SCWeiwang>(); }
