/*
 * Shows the player's six main renown tracks from a single server reply. init builds the widgets
 * and fills the total from the player record; onEnter then subscribes and asks for the list, and
 * the first reply is copied into m_reply, which drives the board, the total and both kinds of
 * pop-up. Until that copy exists, the button for the full list does nothing. The pop-ups are given
 * pointers into m_reply, so they depend on this scene keeping it.
 */
#include "game/Scene/SCWeiwang.h"

#include "core/Common/ResManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/WeiwangListLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "protobuf/game.pb.h"

// layout-check: chengjiu.json MyHeroList.json

namespace {
// The position in this table is the board slot, and the handler there opens the track numbered one
// higher: entry 0 opens track 1, entry 5 opens track 6. Reordering the entries would open the
// wrong track's details.
const engine::SEL_WidgetEvent kSlotHandlers[renown::kMainTracks] = {
    widget_selector(SCWeiwang::onBtnWeiwang1Click), widget_selector(SCWeiwang::onBtnWeiwang2Click),
    widget_selector(SCWeiwang::onBtnWeiwang3Click), widget_selector(SCWeiwang::onBtnWeiwang4Click),
    widget_selector(SCWeiwang::onBtnWeiwang5Click), widget_selector(SCWeiwang::onBtnWeiwang6Click)};
}  // namespace

SCWeiwang* SCWeiwang::create() { return engine::createAutoreleased<SCWeiwang>(); }

SCWeiwang::SCWeiwang() = default;

bool SCWeiwang::init() {
  const float half = ViewHelper::getExtraHeight() / 2;
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("chengjiu.json"));
  addChild(m_layout);
  ViewHelper::attachTo(m_layout.get(), ViewHelper::kAttachToCenter);
  if (auto* banner = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_1"))) {
    banner->addChild(engine::ImageView::create("CJ07.png"));
    banner->setPositionY(banner->getPositionY() + half);
  }
  if (auto* all = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_all"))) {
    all->setTitleFontName("res/hkktl_W9.ttf");
    if (all->getTitleRenderer()) ViewHelper::addTextBorder(all->getTitleRenderer());
    all->addReleaseEvent(this, widget_selector(SCWeiwang::onBtnAllClick));
  }
  m_board.build(m_layout.get(), this, kSlotHandlers, engine::Point(-35, -40));
  m_total = dynamic_cast<engine::AtlasLabel*>(m_layout->GetUIWidget("txt_zhan"));
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  // A provisional figure from the player record, so the label is not blank while the list is on
  // its way; onRecvRenown overwrites it with the sum worked out from the reply.
  if (m_total) m_total->setStringValue(TextFormat::format("%d", {player->getRenown()}));
  std::vector<const Hero*> heroes;
  for (int i = 0; i < player->GetHeroNum(); ++i) heroes.push_back(player->GetHero(i));
  renown::addHeroRows(m_layout->get_base_layout(), heroes, 580, 40, 0);
  return true;
}

void SCWeiwang::onEnter() {
  SceneBase::onEnter();
  const float extra = ViewHelper::getExtraHeight();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kHeroList, engine::Point(0, 755 + extra), 2);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 2);
  if (auto* list = dynamic_cast<LayerBase*>(getChildByTag(ShareLayerManager::kHeroList)))
    if (engine::Widget* back = list->GetUIWidget("heroListBg")) back->setVisible(true);
  // Subscribing comes before the request, so the reply cannot arrive while nobody listens for it.
  MessageCenter::getInstance()->observe(this, msgkey::kRenownList, &SCWeiwang::onRecvRenown);
  Client::getInstance()->request_renowns();
}

void SCWeiwang::onExit() {
  // The peek calls may return null, in which case that part of the teardown is skipped.
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
  if (ShareLayerManager* shared = ShareLayerManager::peekInstance()) shared->RemoveChild(this, -1);
  SceneBase::onExit();
}

const game::Renown* SCWeiwang::getRenownByType(int type) const { return renown::findByType(m_reply.get(), type); }

void SCWeiwang::onRecvRenown(const game::m_renowns_index* payload) {
  // Only the first reply counts. Since m_reply is never replaced afterwards, the pointers handed
  // to the pop-ups stay valid as long as this scene lives.
  if (!payload || m_reply) return;
  // The payload belongs to the sender of the message, so a deep copy is kept for touches that come
  // later.
  m_reply = std::make_unique<game::m_renowns_index>(*payload);
  const int sum = m_board.show(*m_reply);
  if (m_total) m_total->setStringValue(TextFormat::format("%d", {sum}));
}

void SCWeiwang::onBtnAllClick(engine::Ref*) {
  if (!m_reply) return;
  WeiwangListLayer* list = WeiwangListLayer::create();
  list->setData(m_reply.get());
  list->show();
}

void SCWeiwang::onBtnWeiwang1Click(engine::Ref*) { renown::openMainTrack(m_reply.get(), 1, kInfoPriority); }
void SCWeiwang::onBtnWeiwang2Click(engine::Ref*) { renown::openMainTrack(m_reply.get(), 2, kInfoPriority); }
void SCWeiwang::onBtnWeiwang3Click(engine::Ref*) { renown::openMainTrack(m_reply.get(), 3, kInfoPriority); }
void SCWeiwang::onBtnWeiwang4Click(engine::Ref*) { renown::openMainTrack(m_reply.get(), 4, kInfoPriority); }
void SCWeiwang::onBtnWeiwang5Click(engine::Ref*) { renown::openMainTrack(m_reply.get(), 5, kInfoPriority); }
void SCWeiwang::onBtnWeiwang6Click(engine::Ref*) { renown::openMainTrack(m_reply.get(), 6, kInfoPriority); }
