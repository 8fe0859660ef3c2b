/*
 * Makes an autoreleased slot picker screen; keeping it takes a retain.
 */
#include "Game/Scene/SC_UpdateItem.h"

SC_UpdateItem* SC_UpdateItem::create() { return engine::createAutoreleased<SC_UpdateItem>(); }
