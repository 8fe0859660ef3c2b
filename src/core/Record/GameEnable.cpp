/*
 * Keeps the one shared GameEnable object and turns the player's level into a line-up slot count.
 */
#include "core/Record/GameEnable.h"

#include "core/Record/PlayerRecord.h"

GameEnable* GameEnable::s_instance = nullptr;

void GameEnable::Create() {
  if (!s_instance) s_instance = new GameEnable();
}

void GameEnable::Destory() {
  delete s_instance;
  s_instance = nullptr;
}

int GameEnable::playerLevel() {
  PlayerRecord* player = PlayerRecord::peekInstance();
  // Without a player record the level counts as 1, so GetHeroSlotNum gives 2 slots.
  return player ? player->getLevel() : 1;
}

int GameEnable::HeroSlotNumByLevel(int level) {
  if (level <= 1) return 2;
  if (level <= 3) return 3;
  if (level <= 10) return 4;
  if (level <= 15) return 5;
  if (level <= 20) return 6;
  if (level <= 25) return 7;
  return 8;
}

int GameEnable::GetHeroSlotNum() const { return HeroSlotNumByLevel(playerLevel()); }
