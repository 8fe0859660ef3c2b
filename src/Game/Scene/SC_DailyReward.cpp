/*
 * Creates the card reward screen through the engine's shared autorelease helper.
 */
#include "Game/Scene/SC_DailyReward.h"

SC_DailyReward* SC_DailyReward::create() { return engine::createAutoreleased<SC_DailyReward>(); }
