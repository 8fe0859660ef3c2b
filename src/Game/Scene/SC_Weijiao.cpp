/*
 * Shares one siege event screen through an unretained pointer, which the destructor clears so that
 * the next request builds anew.
 */
#include "Game/Scene/SC_Weijiao.h"

SC_Weijiao* SC_Weijiao::create() { return engine::createAutoreleased<SC_Weijiao>(); }

SC_Weijiao* SC_Weijiao::s_instance = nullptr;

SC_Weijiao* SC_Weijiao::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

SC_Weijiao::~SC_Weijiao() {
  if (s_instance == this) s_instance = nullptr;
}
