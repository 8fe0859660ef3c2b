/*
 * Makes an autoreleased settings screen, which a caller must retain to keep.
 */
#include "Game/Scene/SC_SheZhi.h"

SC_SheZhi* SC_SheZhi::create() { return engine::createAutoreleased<SC_SheZhi>(); }
