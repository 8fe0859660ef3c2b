/*
 * Shares one ranking screen through a pointer that takes no reference and is cleared on
 * destruction.
 */
#include "Game/Scene/SC_Rank.h"

SC_Rank* SC_Rank::create() { return engine::createAutoreleased<SC_Rank>(); }

SC_Rank* SC_Rank::s_instance = nullptr;

SC_Rank* SC_Rank::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

SC_Rank::~SC_Rank() {
  if (s_instance == this) s_instance = nullptr;
}
