/*
 * Makes an autoreleased world chat screen; keeping it takes a retain.
 */
#include "Game/Scene/sc_chat.h"

sc_chat* sc_chat::create() { return engine::createAutoreleased<sc_chat>(); }
