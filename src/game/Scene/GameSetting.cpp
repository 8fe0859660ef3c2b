/*
 * Forwards each switch read and write straight to the session container singleton and keeps no
 * copy here, so a getter reports what the container holds at that moment, and callers may use any
 * switch without calling load first.
 */
#include "game/Scene/GameSetting.h"

#include "core/Net/DataContainer.h"

DataContainer* GameSetting::load() { return DataContainer::getInstance(); }

void GameSetting::setMusicEnabled(bool on) { DataContainer::getInstance()->setIsMusicBg(on); }
bool GameSetting::getMusicEnabled() { return DataContainer::getInstance()->getIsMusicBg(); }
void GameSetting::setSoundEffectEnabled(bool on) { DataContainer::getInstance()->setIsEffect(on); }
bool GameSetting::getSoundEffectEnabled() { return DataContainer::getInstance()->getIsEffect(); }
void GameSetting::setChatTipEnabled(bool on) { DataContainer::getInstance()->SetisMessEffect(on); }
bool GameSetting::getChatTipEnabled() { return DataContainer::getInstance()->getisMessEffect(); }
