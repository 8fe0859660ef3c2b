/*
 * Shares one skill fragments screen through an unretained pointer; only the instance it points at
 * clears it when destroyed.
 */
#include "Game/Scene/sc_experience.h"

sc_experience* sc_experience::create() { return engine::createAutoreleased<sc_experience>(); }

sc_experience* sc_experience::s_instance = nullptr;

sc_experience* sc_experience::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

sc_experience::~sc_experience() {
  if (s_instance == this) s_instance = nullptr;
}
