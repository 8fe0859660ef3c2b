#include "Game/Scene/SC_Main.h"

SC_Main* SC_Main::create() { return engine::createAutoreleased<SC_Main>(); }

bool SC_Main::m_allow_show_notice = true;
bool SC_Main::has_recv_alert = false;
bool SC_Main::has_set_guide_data = false;
bool SC_Main::has_recv_notify = false;
bool SC_Main::has_Xiaoxi_Tishi = false;

void SC_Main::Reset() {
  has_recv_alert = false;
  has_set_guide_data = false;
  has_recv_notify = false;
  has_Xiaoxi_Tishi = false;
}
