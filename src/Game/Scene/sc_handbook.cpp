/*
 * Makes an autoreleased catalogue screen, which a caller must retain to keep.
 */
#include "Game/Scene/sc_handbook.h"

sc_handbook* sc_handbook::create() { return engine::createAutoreleased<sc_handbook>(); }
