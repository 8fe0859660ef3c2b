/*
 * Shows another player's heroes over the running scene. A server reply is turned into Hero
 * records, and both reply kinds, like a ready map of heroes, end in initWithHeros on a map, which
 * takes over the heroes, builds the widgets and selects index 0. A tap in the head row sends its
 * tag through onSelect to selectHero, which draws that hero or, for the index just past the last
 * hero, the renown tab. The row's tags, its highlights and m_heroes share this numbering and must
 * stay in step.
 */
#include "game/Layer/CheckOtherHero.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Defence.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/Ornament.h"
#include "core/Record/ProtocolRecords.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/HeroCard_layer.h"
#include "game/Layer/ShengwangLayer.h"
#include "protobuf/game.pb.h"

// layout-check: MyHeroList.json

namespace {

constexpr int kRenownTabZOrder = 90;
constexpr int kHeadRowZOrder = 100;

// The framed-icon picture of a piece of that star ("" outside 2-6).
std::string equipFrame(int star) {
  // Star 2 gives S_wk7.png and star 6 gives S_wk11.png. The empty name for other stars makes
  // setPicture leave the sprite as it is.
  return star >= 2 && star <= 6 ? TextFormat::format("S_wk%d.png", {star + 5}) : std::string();
}

void setPicture(engine::Sprite* sprite, const std::string& file) {
  if (sprite && !file.empty()) (void)sprite->initWithFile(file);  // an unknown picture keeps the old one
}

}  // namespace

// ---- records ----

Hero* getHero(const game::Card& card) {
  // release() hands the hero to the caller, who has to delete it or pass it to an owner.
  return records::heroFromCard(card, records::CardValues::FinalValues).release();
}

void addEquipmentToHero(const game::Equip& equip, Hero* hero) {
  if (hero) records::wearOnHero(*hero, equip);
}

void addSkillToHero(const game::Skill& skill, Hero* hero) {
  if (hero) records::learnOnHero(*hero, skill);
}

// ---- head row ----

HeroHeadListLayer::HeroHeadListLayer() : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("MyHeroList.json")) {}

HeroHeadListLayer::~HeroHeadListLayer() = default;

HeroHeadListLayer* HeroHeadListLayer::create(std::vector<Hero*>& heroes) {
  auto* layer = new HeroHeadListLayer();  // handed to the automatic release by LayerBase
  (void)layer->initWithHerosVerctor(heroes);  // a missing layout leaves an empty row
  return layer;
}

bool HeroHeadListLayer::initWithHerosVerctor(std::vector<Hero*>& heroes) {
  // Without the layout there are no slots to fill; create ignores this result, so the overlay
  // still gets a row it can place and add.
  if (!m_base_layout) return false;
  m_base_layout->setName("rival_heads");
  for (const char* name : {"image_zhang", "btn_buzhen"})
    if (engine::Widget* w = GetUIWidget(name)) {
      w->setVisible(false);
      w->setTouchEnabled(false);
    }
  auto* panel = dynamic_cast<engine::ScrollView*>(GetUIWidget("HeroDragPanel"));
  if (panel) panel->setDirection(engine::ScrollDirection::Horizontal);
  const int n = static_cast<int>(heroes.size());
  // The layout has eight slots, HeroList0 to HeroList7. Each one is hidden first and shown again
  // if a hero belongs in it, so unused slots don't appear.
  for (int i = 0; i < 8; ++i) {
    engine::Widget* slot = GetUIWidget(TextFormat::format("HeroList%d", {i}));
    engine::Widget* head = GetUIWidget(TextFormat::format("HeroImage%d", {i}));
    engine::Widget* check = GetUIWidget(TextFormat::format("HeroList%d_check", {i}));
    if (slot) {
      // The tag is the hero's index in the list, and it is what the tap handler reports.
      slot->setTag(i);
      slot->setVisible(false);
      slot->addReleaseEvent(this, widget_selector(HeroHeadListLayer::_OnTouchReleaseOnHero0));
    }
    if (head) head->setVisible(false);
    if (check) check->setVisible(false);
    if (i >= n || !slot || !heroes[static_cast<size_t>(i)]) continue;
    const Hero* hero = heroes[static_cast<size_t>(i)];
    if (auto* frame = dynamic_cast<engine::ImageView*>(slot)) {
      const std::string picture = equipFrame(hero->GetStar());
      if (!picture.empty()) frame->loadTexture(picture);
    }
    slot->setVisible(true);
    slot->setTouchEnabled(true);
    // Pushed even when the check widget is missing: the tap handler compares the position in
    // m_highlights with the tag, so a skipped entry would shift those after it. This relies on a
    // list of at most eight heroes without gaps.
    m_highlights.push_back(check);
    if (auto* picture = dynamic_cast<engine::ImageView*>(head)) {
      picture->loadTexture(hero->GetHeadImageName());
      picture->setScale(0.83f);
      picture->setVisible(true);
    }
  }
  if (panel) {
    engine::ImageView* renown = engine::ImageView::create("CJ05.png");
    renown->setName("btn_renown");
    renown->setScale(0.9f);
    // The renown entry takes the tag after the last hero. With 3 heroes the heads have tags 0 to 2
    // and this one 3, which selectHero reads as the renown tab.
    renown->setTag(n);
    renown->setTouchEnabled(true);
    // Placed behind the last head: with 5 heroes x is 124 * 5 + 60 = 680, and the scroll width set
    // below is 131 * 5 + 150 = 805, which leaves room for it.
    renown->setPosition(engine::Point(124.0f * static_cast<float>(n) + 60, 60));
    renown->addReleaseEvent(this, widget_selector(HeroHeadListLayer::_OnTouchReleaseOnHero0));
    engine::ImageView* lit = engine::ImageView::create("S_wk6.png");
    lit->setVisible(false);
    renown->addChild(lit, -1);
    // Has to come after the loop, so that this highlight lands at the index equal to the renown
    // tag.
    m_highlights.push_back(lit);
    panel->addChild(renown);
    panel->setInnerContainerSize(engine::Size(131.0f * static_cast<float>(n) + 150, panel->getSize().height));
  }
  return true;
}

void HeroHeadListLayer::onEnter() {
  LayerBase::onEnter();
  setTouchPriority(kTouchPriority);
}

void HeroHeadListLayer::onExit() { LayerBase::onExit(); }

bool HeroHeadListLayer::onTouchBegan(engine::Touch* touch) { return LayerBase::onTouchBegan(touch); }

void HeroHeadListLayer::_OnTouchReleaseOnHero0(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const int tag = node->getTag();
  // The listener runs before the highlights change, and the members are still used afterwards, so
  // it must not destroy the row.
  if (m_target && m_callback) (m_target->*m_callback)(tag);
  for (size_t i = 0; i < m_highlights.size(); ++i)
    if (m_highlights[i]) m_highlights[i]->setVisible(static_cast<int>(i) == tag);
  engine::log("[ Log ] on touch hero = %d", tag);
}

// ---- the overlay ----

CheckOtherHero* CheckOtherHero::create(game::m_ranks_show& reply) {
  auto* overlay = new CheckOtherHero();
  if (!overlay->initWithHeros(reply)) {
    // Not yet handed to the automatic release, so it is deleted by hand; the heroes already taken
    // into m_owned go with it.
    delete overlay;
    return nullptr;
  }
  overlay->autorelease();
  overlay->setTouchPriority(kTouchPriority);
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(overlay, kZOrder);
  return overlay;
}

CheckOtherHero* CheckOtherHero::create(const game::m_users_show& reply) {
  // Copies the five lists the overlay uses into the other reply type, so that one routine builds
  // the heroes. The copy may end with this call, since the renowns are copied again into
  // m_renowns.
  game::m_ranks_show same;
  *same.mutable_cards() = reply.cards();
  *same.mutable_equips() = reply.equips();
  *same.mutable_skills() = reply.skills();
  *same.mutable_renowns() = reply.renowns();
  *same.mutable_card_fates() = reply.card_fates();
  return create(same);
}

// Unlike the reply versions, this one neither adds the overlay to a scene nor sets its touch
// priority; both are left to the caller. The caller's map comes back empty, because its heroes now
// belong to the overlay.
CheckOtherHero* CheckOtherHero::create(std::map<int, Hero*>& heroes) {
  auto* overlay = new CheckOtherHero();
  if (!overlay->initWithHeros(heroes)) {
    delete overlay;
    return nullptr;
  }
  overlay->autorelease();
  return overlay;
}

// The heroes go with m_owned, and each hero with the pieces and skills it was given.
CheckOtherHero::~CheckOtherHero() = default;

// Heroes come first, since pieces and skills name a position and need a hero standing there to
// receive them.
bool CheckOtherHero::initWithHeros(game::m_ranks_show& reply) {
  std::map<int, std::unique_ptr<Hero>> byPosition;
  for (int i = 0; i < reply.cards_size(); ++i) {
    std::unique_ptr<Hero> hero = records::heroFromCard(reply.cards(i), records::CardValues::FinalValues);
    // Fates are matched to cards by index, not by position: card_fates(2) belongs to cards(2). A
    // shorter fate list leaves the remaining cards without enabled fates from here.
    if (reply.card_fates_size() > 0 && i < reply.card_fates_size())
      for (int fate : reply.card_fates(i).fates()) hero->SetFateEnabled(fate);
    const int position = hero->GetPosition();
    // When the position is taken, try_emplace doesn't move from its argument, so the later hero is
    // still held by the local pointer and is freed at the end of this pass.
    byPosition.try_emplace(position, std::move(hero));  // the first keeps the place; a later one goes
  }
  auto heroAt = [&byPosition](int position) -> Hero* {
    auto it = byPosition.find(position);
    return it == byPosition.end() ? nullptr : it->second.get();
  };
  // The piece's own position number tells which hero wears it. If no hero stands there, the piece
  // is left out; skills below work the same way.
  for (const game::Equip& e : reply.equips())
    if (Hero* hero = heroAt(Helper::getHeroPositionByEquipPosition(e.position()))) records::wearOnHero(*hero, e);
  for (const game::Skill& s : reply.skills())
    if (Hero* hero = heroAt(Helper::getHeroPositionBySkillPosition(s.position()))) records::learnOnHero(*hero, s);
  m_renowns = std::make_unique<game::m_renowns_index>();
  for (const game::Renown& r : reply.renowns()) *m_renowns->add_renowns() = r;
  std::map<int, Hero*> heroes;
  // The map is sorted by position, and that order becomes the index order: heroes at positions 4,
  // 1 and 3 are shown as 1, 3, 4 with indices 0, 1, 2.
  for (auto& [position, hero] : byPosition) heroes.emplace(position, hero.release());
  return initWithHeros(heroes);
}

bool CheckOtherHero::initWithHeros(std::map<int, Hero*>& heroes) {
  // Ownership is taken before the base init can fail, so the heroes are freed with the overlay in
  // that case too. m_owned holds them, while m_heroes gives the plain pointers that the row and
  // the renown tab work with.
  for (auto& [position, hero] : heroes) {
    m_owned.emplace_back(hero);
    m_heroes.push_back(hero);
  }
  heroes.clear();
  if (!engine::UILayer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();

  engine::ImageView* background = engine::ImageView::create("res/Gy1.png");
  background->setAnchorPoint(engine::Point(0.5f, 0.5f));
  background->setPosition(engine::Point(window.width / 2, window.height / 2));
  engine::ImageView* banner = engine::ImageView::create("res/Gy90.png");
  banner->setPosition(engine::Point(0, 404));
  background->addChild(banner);
  addWidget(background);

  m_content = engine::UILayer::create();
  ViewHelper::attachTo(m_content, ViewHelper::kAttachToCenter);
  addChild(m_content);
  m_card = HeroCard_layer::create();
  m_content->addChild(m_card);
  for (int i = 0; i < 4; ++i) {
    // Four rows, 133 apart, at y 643, 510, 377 and 244. Skills stand on the left at x 71 and
    // equipment on the right at x 556; the pictures set here are placeholders until a hero is
    // selected.
    const float y = 643 - 133.0f * static_cast<float>(i);
    engine::Node* skill = engine::Node::create();
    skill->setPosition(engine::Point(71, y));
    skill->setScale(0.8f);
    m_skillIcons[i] = engine::Sprite::create("S_wk26.png");
    m_skillIcons[i]->setScale(0.9f);
    skill->addChild(m_skillIcons[i]);
    m_skillFrames[i] = engine::Sprite::create("S_wk1.png");
    skill->addChild(m_skillFrames[i]);
    m_content->addChild(skill);
    engine::Node* equip = engine::Node::create();
    equip->setPosition(engine::Point(556, y));
    equip->setScale(0.8f);
    m_equipFrames[i] = engine::Sprite::create("S_wk7.png");
    equip->addChild(m_equipFrames[i]);
    m_equipIcons[i] = engine::Sprite::create("S_wk23.png");
    m_equipIcons[i]->setScale(0.9f);
    equip->addChild(m_equipIcons[i]);
    m_content->addChild(equip);
  }

  HeroHeadListLayer* heads = HeroHeadListLayer::create(m_heroes);
  heads->m_target = this;
  // The cast fits the method to the row's general callback type, so it holds only while m_target
  // points to a CheckOtherHero.
  heads->m_callback = static_cast<HeroHeadListLayer::Callback>(&CheckOtherHero::onSelect);
  heads->setPosition(engine::Point(30, window.height / 2 + 215));
  addChild(heads, kHeadRowZOrder);

  m_close = engine::Button::create();
  m_close->loadTextures("res/Gy31.png", "res/Gy31_P.png");
  m_close->setName("btn_close");
  m_close->setAnchorPoint(engine::Point(0.5f, 0.5f));
  m_close->setPosition(engine::Point(275, 407));
  m_close->setScale(0.8f);
  m_close->addReleaseEvent(this, widget_selector(CheckOtherHero::onClose));
  background->addChild(m_close, 5);

  // Comes after the widgets are built, because drawing a hero uses m_content, m_card and the icon
  // arrays. With no heroes, index 0 equals the hero count and the renown tab opens instead.
  selectHero(0);
  setTouchEnabled(true);
  return true;
}

void CheckOtherHero::onEnter() { engine::UILayer::onEnter(); }
void CheckOtherHero::onExit() { engine::UILayer::onExit(); }

// Returns true whatever the base answers, so a touch beside the widgets doesn't reach the scene
// underneath.
bool CheckOtherHero::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void CheckOtherHero::onSelect(int index) { selectHero(index); }

void CheckOtherHero::selectHero(int index) {
  const int n = static_cast<int>(m_heroes.size());
  // With 3 heroes, 0 to 2 are heroes, 3 is the renown tab and 4 is refused. Choosing the current
  // index again does nothing, which saves a redraw.
  if (index < 0 || index > n || index == m_selected) return;
  m_selected = index;
  if (index == n)
    showRenownTab();
  else
    _updateSelectShowHero();
}

void CheckOtherHero::onRecvRenown(game::m_renowns_index* reply) {
  // The assignment frees the previous copy. A null reply clears it, and an existing tab is then
  // handed null.
  m_renowns = reply ? std::make_unique<game::m_renowns_index>(*reply) : nullptr;
  // The tab shows the overlay's copy: hand it the new one at once.
  if (m_renownTab) m_renownTab->onRecvRenown(m_renowns.get());
}

// Needs m_selected to be a hero's index, which selectHero has checked; the renown index would read
// past the end of m_heroes.
void CheckOtherHero::_updateSelectShowHero() {
  m_content->setVisible(true);
  // m_renownTab keeps its own hold on the tab, so it outlives the removal and can be shown again
  // later.
  if (m_renownTab && m_renownTab->getParent() == this) m_renownTab->removeFromParent();
  const Hero* hero = m_heroes[static_cast<size_t>(m_selected)];
  m_card->setHero(hero);
  (void)m_card->UpdateContent();  // false only when this hero is already drawn
  CDataManager* data = CDataManager::Instance();
  for (int i = 0; i < 4; ++i) {
    Skill* skill = hero->GetSkill(i);
    if (skill) {
      setPicture(m_skillIcons[i], skill->GetSImageName());
      // The star comes from the game data by skill ID. Skill frames are numbered star minus 1, so
      // star 5 gives S_wk4.png, while an equipment piece of star 5 gets S_wk10.png.
      const int star = data ? data->GetStartById(skill->GetID()) : 0;
      setPicture(m_skillFrames[i], TextFormat::format("S_wk%d.png", {star - 1}));
      m_skillFrames[i]->setVisible(true);
    } else {
      setPicture(m_skillIcons[i], "S_wk26.png");
      m_skillFrames[i]->setVisible(false);
    }
  }
  // The order of the pieces fixes their rows from top to bottom and must match the empty-slot
  // pictures below it: a missing horse at index 2 shows S_wk25.png.
  Equipment* pieces[4] = {hero->GetWeapon(), hero->GetArmor(), hero->GetHorse(), hero->GetOrnament()};
  const char* empty[4] = {"S_wk23.png", "S_wk24.png", "S_wk25.png", "S_wk27.png"};
  for (int i = 0; i < 4; ++i) {
    if (Equipment* piece = pieces[i]) {
      setPicture(m_equipIcons[i], piece->GetSImageName());
      setPicture(m_equipFrames[i], equipFrame(piece->GetStar()));
      m_equipFrames[i]->setVisible(true);
    } else {
      setPicture(m_equipIcons[i], empty[i]);
      m_equipFrames[i]->setVisible(false);
    }
  }
}

// The tab is made on first use and kept. Renowns and heroes are handed over at each opening, so a
// reply that came before the tab existed is shown as well.
void CheckOtherHero::showRenownTab() {
  if (!m_renownTab) {
    m_renownTab = ShengwangLayer::create();
    ViewHelper::attachTo(m_renownTab.get(), ViewHelper::kAttachToCenter);
    // Derived from the overlay's priority once, when the tab is created; an overlay at -100 would
    // give the tab -101.
    m_renownTab->setTouchPriority(getTouchPriority() - 1);
  }
  if (m_renowns) m_renownTab->onRecvRenown(m_renowns.get());
  m_content->setVisible(false);
  m_renownTab->setheros(m_heroes);
  if (!m_renownTab->getParent()) addChild(m_renownTab.get(), kRenownTabZOrder);
}

void CheckOtherHero::onClose(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  // The close button belongs to this overlay and its event is still running. Without this extra
  // hold, removal could drop the last reference and destroy both in the middle of the call.
  engine::RefPtr<CheckOtherHero> keep(this);
  removeFromParent();
  keep.resetLater();
}
