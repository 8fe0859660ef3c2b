/*
 * Copies the player's name, level, coins and gold from the player record into the layout's labels,
 * on entry and whenever a player-changed message arrives.
 */
#include "game/SLayer/CPlayerInfoLayer.h"

#include "core/Common/ResManager.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/ui/LabelWidget.h"

CPlayerInfoLayer::CPlayerInfoLayer() : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath("PlayerInfo.json")) {
  // Subscribed here and not in onEnter, so the labels follow changes even while the strip is on no
  // screen.
  MessageCenter::getInstance()->addObserver(this, msgkey::kPlayerChanged, &CPlayerInfoLayer::onPlayerChanged);
}

void CPlayerInfoLayer::onEnter() {
  ShareLayer::onEnter();
  refresh();
}

void CPlayerInfoLayer::refresh() {
  PlayerRecord* rec = PlayerRecord::peekInstance();
  // Before the record exists the labels keep their current text.
  if (!rec) return;
  const std::pair<const char*, std::string> texts[] = {
      {"Player_Name", rec->getName()},  // layout-name
      {"Text_Level", std::to_string(rec->getLevel())},  // layout-name
      {"Text_JinBi", std::to_string(rec->getCoinNum())},  // layout-name
      {"Text_YuanBao", std::to_string(rec->getGoldNum())},  // layout-name
  };
  for (const auto& t : texts) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(GetUIWidget(t.first))) {
      label->setFontName("res/minijian.ttf");
      label->setText(t.second);
    }
  }
}
