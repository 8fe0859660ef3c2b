/*
 * Keeps one shared screen: getInstance creates it on demand, and its own destructor clears the
 * pointer.
 */
#include "Game/Scene/SC_CreateRole.h"

SC_CreateRole* SC_CreateRole::create() { return engine::createAutoreleased<SC_CreateRole>(); }

SC_CreateRole* SC_CreateRole::s_instance = nullptr;

SC_CreateRole* SC_CreateRole::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

SC_CreateRole::~SC_CreateRole() {
  if (s_instance == this) s_instance = nullptr;
}
