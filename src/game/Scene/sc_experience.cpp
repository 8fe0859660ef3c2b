// layout-check: experience.json part_skill_item.json fight_pskill_result_get.json fight_pskill_result_failed.json
#include "game/Scene/sc_experience.h"

#include "game/Common/ScreenBasics.h"

#include <algorithm>
#include <initializer_list>

#include "game/Layer/AnimationHelper.h"
#include "game/Layer/CTouchSkill.h"
#include "game/Common/LoadingLayer.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/BuyTiZhanlayer.h"
#include "game/Layer/FightResult.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/PresentLayer.h"
#include "game/Layer/ResultLayer.h"
#include "game/Layer/ZhengTaoLayer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "core/Record/pskill_data.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SceneMgr.h"
#include "game/Scene/sc_fight_pskill.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace {

using screen::click;

const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }
std::string text(const std::string& key) { return text(key.c_str()); }

// A null layer, a missing widget or one that is not a LabelWidget is passed over silently, so
// callers need not check the layout first. The font is set again with each text.
void setLabel(LayerBase* layer, const char* name, const std::string& value) {
  if (!layer) return;
  if (auto* label = dynamic_cast<engine::LabelWidget*>(layer->GetUIWidget(name))) {
    label->setText(value);
    label->setFontName("res/minijian.ttf");
  }
}

// The star frame of a skill of that star (2 to 6), or none.
const char* starFrame(int star) {
  // The file number is one less than the star: star 4 gives S_wk3.png. Outside 2 to 6 the caller
  // gets nullptr and leaves the frame's picture as it is.
  switch (star) {
    case 2: return "S_wk1.png";
    case 3: return "S_wk2.png";
    case 4: return "S_wk3.png";
    case 5: return "S_wk4.png";
    case 6: return "S_wk5.png";
    default: return nullptr;
  }
}

// Gives -1 for a sender that is null or not a Node, so callers must be ready for an index that
// fits no group.
int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : -1;
}

GuideLayer* guide() { return GuideLayer::getInstance(); }

}  // namespace

// ---- a group's cell -----------------------------------------------------------------------------

part_skill_item_layer::part_skill_item_layer(engine::Panel* page, sc_experience* screen, float x, float y, int index)
    : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("part_skill_item.json")), m_index(index) {
  if (engine::Widget* panel = GetUIWidget("Panel")) panel->setPosition(x, y);
  m_action = dynamic_cast<engine::Button*>(GetUIWidget("action_img"));
  if (m_action) {
    // The tag is the group's index in pskill_data. on_touch_pskill_action reads it back with
    // tagOf, so the tag, the data order and the cell's place in m_cells have to agree.
    m_action->setTag(index);
    m_action->setTouchEnabled(true);
    m_action->setPressedActionEnabled(true);
    m_action->addReleaseEvent(screen, widget_selector(sc_experience::on_touch_pskill_action));
  }
  // With a null page the cell is still built, but it hangs nowhere until someone attaches it.
  if (page) page->addRenderer(this);
  setTouchPriority(kTouchPriority);
}

part_skill_item_layer::~part_skill_item_layer() = default;

// Refills the cell in place, both when the pages are built and after a fragment is won. A null
// group leaves the cell's present content untouched.
void part_skill_item_layer::update_with_item(const pskill_vitem* group) {
  if (!group) return;
  engine::Widget* frame = GetUIWidget("skill_frame");
  auto skill = std::make_unique<Skill>(group->get_skill_id());
  if (frame) {
    // The old icon goes first. It was given a raw pointer to the Skill in m_skill, which is
    // replaced at the end of this method.
    frame->removeAllChildrenWithCleanup(true);
    CTouchSkill* icon = CTouchSkill::create();
    icon->setSkill(skill.get());
    icon->setPosition(-60, -60);
    icon->setScale(1);
    frame->addChild(icon);
  }
  if (group->get_num() >= group->get_total() && m_action)
    (void)m_action->loadTextures("CZ10.png", "CZ10.png");  // a missing picture keeps the layout's
  if (auto* image = dynamic_cast<engine::ImageView*>(frame))
    if (const char* file = starFrame(skill->GetStar())) (void)image->loadTexture(file);  // as above
  setLabel(this, "name_label", skill->GetName());
  if (auto* name = GetUIWidget("name_label")) ViewHelper::addTextBorder(name);
  setLabel(this, "need_ps_num", TextFormat::format("%d", {group->get_total()}));
  setLabel(this, "own_ps_num", TextFormat::format("%d", {group->get_num()}));
  // The panel is named after the skill's id, such as pskill_1003, so it can be found by skill
  // rather than by position.
  if (engine::Widget* panel = GetUIWidget("Panel")) panel->setName("pskill_" + std::to_string(group->get_skill_id()));
  // Taking over the new Skill destroys the previous one, so this comes last, after the icon
  // pointing to the old one has been removed. The cell must keep the Skill because the new icon
  // got it as a raw pointer.
  m_skill = std::move(skill);
}

// ---- the touch block ----------------------------------------------------------------------------

sc_Loading* sc_Loading::create() { return engine::createAutoreleased<sc_Loading>(); }

// The priority is set after the base class has entered, and again on each entry.
void sc_Loading::onEnter() {
  engine::UILayer::onEnter();
  setTouchPriority(kTouchPriority);
}

// ---- the screen ---------------------------------------------------------------------------------

sc_experience* sc_experience::s_instance = nullptr;
// Static, so setDuoBaoName works before a screen exists and the name outlives the instance. It
// goes into the share text and is cleared once shared.
std::string sc_experience::m_duobao_name;

sc_experience* sc_experience::create() { return engine::createAutoreleased<sc_experience>(); }

// The returned screen is autoreleased and s_instance holds no reference, so a caller that gets a
// new one must attach it or retain it. The constructor has already registered it by the time of
// the assignment.
sc_experience* sc_experience::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

sc_experience::sc_experience() {
  // The first living instance keeps the slot. A second one built meanwhile does not replace it,
  // and the matching check in the destructor stops that second one from clearing the slot when it
  // dies.
  if (!s_instance) s_instance = this;
}

sc_experience::~sc_experience() {
  if (s_instance == this) s_instance = nullptr;
}

// The crusade page is counted too when it is there. Before the pages are built the count is 0.
int sc_experience::getPageCount() const { return m_pageView ? m_pageView->getPageCount() : 0; }

// Runs on each return to the screen as well as the first time. Observers and the shared label are
// set up on each entry because onExit drops them, while the background, panels and pages are built
// once.
void sc_experience::onEnter() {
  SceneBase::onEnter();
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kFragmentFight, &sc_experience::on_recv_to_fight);
  hub->observe(this, msgkey::kFragmentTargets, &sc_experience::on_recv_get_pskill_figher_list);
  hub->observe(this, msgkey::kSkillCreated, &sc_experience::on_recv_pskill_compound);
  hub->observe(this, msgkey::kFragmentList, &sc_experience::on_recv_to_list);
  hub->observe(this, msgkey::kCombatNeed, &sc_experience::onRecvNeedGold);
  // The name marks the background as already added, so coming back does not stack a second sprite.
  if (!getChildByName("background"))
    if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
      background->setAnchorPoint(engine::Point(0, 0));
      background->setPosition(0, 0);
      background->setName("background");
      addChild(background, -2);
    }
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  // An existing m_main means a return, for instance from a fight. Building again would duplicate
  // the panels, so only the label is added. If a result panel is still showing, the list behind it
  // is blocked once more.
  if (m_main) {
    shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
    if ((m_success && m_success->isVisible()) || (m_failure && m_failure->isVisible())) blockList(true);
    return;
  }
  // The panels come before addSkill_Item, which returns at once without m_main and puts its page
  // view into that layer's root.
  buildPanels();
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  addSkill_Item();
  const float extra = ViewHelper::getExtraHeight();
  if (engine::Widget* top = m_main->GetUIWidget("top_board")) top->setPositionY(top->getPositionY() + extra);
  // Half of the extra height, while the top board moves by the whole: 100 extra raises the board
  // by 100 and the pages by 50. addSkill_Item does not include this shift, so on_recv_to_list
  // repeats it after a rebuild.
  if (m_pageView) m_pageView->setPositionY(m_pageView->getPositionY() + extra / 2);
  guide()->startGuide(34);
  guide()->startGuide(39);
  guide()->startGuide(44);
}

// Both result panels start hidden and without touch; set_state_by_fight_back shows one of them
// later. Widgets are looked up by name, and those the layout lacks are skipped.
void sc_experience::buildPanels() {
  ResManager* res = ResManager::GetSingletonPtr();
  m_success = new LayerBase(res->GetJsonPath("fight_pskill_result_get.json"));
  m_success->setVisible(false);
  m_success->setTouchEnabled(false);
  if (engine::Widget* w = m_success->GetUIWidget("close_btn")) w->addReleaseEvent(this, widget_selector(sc_experience::on_touch_close));
  if (engine::Widget* w = m_success->GetUIWidget("skillclsoeBtn"))
    w->addReleaseEvent(this, widget_selector(sc_experience::on_touch_close));
  if (auto* share = dynamic_cast<engine::Button*>(m_success->GetUIWidget("share_btn"))) {
    share->addReleaseEvent(this, widget_selector(sc_experience::on_touch_share));
    share->setTitleText(text("A58"));
    share->setTitleFontSize(30);
    share->setTitleFontName("res/hkktl_W9.ttf");
    ViewHelper::addTextBorder(share);
  }
  // The result panels sit at 10, above the main layer at 1 and the touch block at 5, so an open
  // panel is drawn over both.
  addChild(m_success.get(), 10);
  m_failure = new LayerBase(res->GetJsonPath("fight_pskill_result_failed.json"));
  m_failure->setVisible(false);
  m_failure->setTouchEnabled(false);
  m_failure->setTouchPriority(1);
  if (engine::Widget* w = m_failure->GetUIWidget("close_btn")) w->addReleaseEvent(this, widget_selector(sc_experience::on_touch_close));
  if (engine::Widget* w = m_failure->GetUIWidget("re_fight_btn"))
    w->addReleaseEvent(this, widget_selector(sc_experience::on_touch_re_fight));
  addChild(m_failure.get(), 10);
  m_main = new LayerBase(res->GetJsonPath("experience.json"));
  // The layout's own scroll view is taken out, as addSkill_Item adds a PageView for the groups.
  if (engine::Widget* old = m_main->GetUIWidget("exp_scroll_view")) old->removeFromParent();
  m_main->setPositionY(100);
  m_iconBar = dynamic_cast<engine::ScrollView*>(m_main->GetUIWidget("dp_up_icon"));
  if (m_iconBar) m_iconBar->setDirection(engine::ScrollDirection::Horizontal);
  addChild(m_main.get(), 1);
}

void sc_experience::onExit() {
  // The callbacks are bound to this object, so they must be gone before it can be destroyed. The
  // peek checks skip the cleanup when the singleton does not exist.
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, ShareLayerManager::kMainLabel);
  SceneBase::onExit();
}

// Restores just the target list observer. on_recv_get_pskill_figher_list and on_recv_to_fight drop
// that key for everyone, and without it a touch on an incomplete group would get no answer here.
void sc_experience::Resume() {
  MessageCenter::getInstance()->observe(this, msgkey::kFragmentTargets, &sc_experience::on_recv_get_pskill_figher_list);
}

// Rebuilds the whole list from pskill_data: old pages, icons and cells go, then the pages are
// filled in data order. The new view starts on its first page at its base height, so a caller that
// wants the old page or the extra height restores them itself.
void sc_experience::addSkill_Item() {
  if (!m_main) return;
  if (m_pageView) {
    m_pageView->removeFromParent();
    m_pageView = nullptr;
  }
  if (m_iconBar) m_iconBar->removeAllChildrenWithCleanup(true);
  m_cells.clear();
  // A plain pointer into the page view just removed, so it is cleared along with it. The highlight
  // goes back to the first icon, which is enlarged at the end.
  m_crusadePage = nullptr;
  m_highlighted = kFirstIconTag;
  m_data = pskill_data::instance();
  const int groups = m_data ? m_data->get_item_num() : 0;
  // Rounds up: 17 groups need 3 pages, 16 need 2, and no groups give no fragment page.
  const int pages = (groups + kGroupsPerPage - 1) / kGroupsPerPage;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_pageView = engine::PageView::create();
  m_pageView->setName("page_view");
  m_pageView->setTouchEnabled(true);
  m_pageView->setSize(engine::Size(win.width, win.height - 174));
  // The -100 offsets the main layer's own shift of 100, and the rest follows the window's height
  // beyond 960. At a height of 1136 this is -100 - 88 = -188.
  m_pageView->setPosition(0, -100 - (win.height - 960) / 2);
  if (engine::Panel* root = m_main->get_base_layout()) root->addChild(m_pageView);
  const float y0 = (win.height - 960) / 2 - 50;
  // One slot of 134 for each fragment page and one more for the crusade icon, whether or not it is
  // added: 3 pages give 536.
  if (m_iconBar) m_iconBar->setInnerContainerSize(engine::Size(134.0f * static_cast<float>(pages) + 134, 120));
  auto addIcon = [this](const char* picture, int index) {
    if (!m_iconBar) return;
    engine::ImageView* icon = engine::ImageView::create();
    (void)icon->loadTexture(picture);  // a missing picture leaves an empty icon that still turns the page
    icon->setTouchEnabled(true);
    // Tags start at kFirstIconTag, so page 2 has tag 11. on_touch_up_icon subtracts the same base
    // to find the page, and page_view_event adds it to find the icon.
    icon->setTag(kFirstIconTag + index);
    icon->setName("page_icon_" + std::to_string(index));
    icon->setPosition(130.0f * static_cast<float>(index) + 70, 60);
    icon->addReleaseEvent(this, widget_selector(sc_experience::on_touch_up_icon));
    m_iconBar->addChild(icon, 3);
  };
  auto newPage = []() {
    engine::Panel* page = engine::Panel::create();
    page->setSize(engine::Size(640, 660));
    page->setBackGroundColorType(engine::BackgroundColorType::Solid);
    page->setBackGroundColor(engine::Color3B(155, 0, 34));
    page->setTouchEnabled(true);
    return page;
  };
  // Runs on across the pages, so it is the group's index in the data, while j is just the place on
  // the page. The last page may hold fewer than eight.
  int next = 0;
  for (int i = 0; i < pages; ++i) {
    addIcon("CZ3.png", i);
    engine::Panel* page = newPage();
    page->setName("fragment_page_" + std::to_string(i));
    for (int j = 0; j < kGroupsPerPage && next < groups; ++j, ++next) {
      // Four columns at -200, -50, 100 and 250, in two rows 320 apart. Place 5 is in column 1 of
      // the lower row: x = 150 - 200 = -50, y = y0 - 320.
      const float x = 150.0f * static_cast<float>(j % 4) - 200;
      const float y = j < 4 ? y0 : y0 - 320;
      auto* cell = new part_skill_item_layer(page, this, x, y, next);
      // Cells are stored in group order, so m_cells[m_index] is the cell of the group last
      // touched.
      m_cells.emplace_back(cell);
      cell->update_with_item(m_data->get_item_by_index(next));
    }
    m_pageView->addPage(page);
  }
  m_pageView->addEventListenerPageView(this, pagevieweventselector(sc_experience::page_view_event));
  if (PlayerRecord::GetSingletonPtr()->getLevel() >= kCrusadeLevel) {
    // The crusade comes after the fragment pages, so its icon index equals its page index: after 3
    // fragment pages it is page 3, tag 12.
    addIcon("DZTF23.png", pages);
    m_crusadePage = newPage();
    m_crusadePage->setName("crusade_page");
    // A shared instance, not one made for this page. It has to be off its former page before it is
    // added here, which on_recv_to_list sees to before rebuilding.
    ZhengTaoLayer* crusade = ZhengTaoLayer::getInstance();
    crusade->setPosition(0, 100);
    m_crusadePage->addChild(crusade);
    m_pageView->addPage(m_crusadePage);
  }
  if (m_iconBar)
    if (engine::Node* first = m_iconBar->getInnerContainer()->getChildByTag(kFirstIconTag)) first->setScale(1.05f);
}

void sc_experience::page_view_event(engine::Ref*, engine::PageViewEventType type) {
  click();
  if (type != engine::PageViewEventType::Turning || !m_pageView || !m_iconBar) return;
  const int tag = kFirstIconTag + m_pageView->getCurPageIndex();
  // The event can arrive with the page unchanged. Returning here spares the bar a needless move.
  if (tag == m_highlighted) return;
  engine::Panel* inner = m_iconBar->getInnerContainer();
  if (engine::Node* old = inner->getChildByTag(m_highlighted)) old->setScale(1.0f);
  // Keep the highlighted icon in view: the bar follows the page, never past its ends.
  const float barWidth = m_iconBar->getSize().width;
  const float innerWidth = inner->getSize().width;
  // Puts the icon's centre, 130 * index + 70, in the middle of the bar. With a bar of 640 and an
  // inner width of 804, icon 4 at 590 asks for -270 and is held at -164, the right end. Icon 0
  // asks for 250 and is held at 0. Content narrower than the bar stays at 0.
  float x = barWidth / 2 - (130.0f * static_cast<float>(tag - kFirstIconTag) + 70);
  x = std::min(0.0f, std::max(x, std::min(0.0f, barWidth - innerWidth)));
  // A quick second turn would otherwise leave two moves pulling the same container to different
  // places.
  inner->stopAllActions();
  inner->runAction(engine::MoveTo::create(0.2, engine::Point(x, 0)));
  if (engine::Node* icon = inner->getChildByTag(tag)) icon->setScale(1.05f);
  m_highlighted = tag;
}

void sc_experience::on_touch_up_icon(engine::Ref* sender) {
  click();
  if (m_pageView) m_pageView->scrollToPage(tagOf(sender) - kFirstIconTag);
}

void sc_experience::on_touch_pskill_action(engine::Ref* sender) {
  click();
  // Index and group are remembered beyond this touch: set_state_by_fight_back uses them to refresh
  // the cell and to fill the success panel. An index without a group ends here, before the loading
  // picture is shown.
  m_index = tagOf(sender);
  m_group = m_data ? m_data->get_item_by_index(m_index) : nullptr;
  if (!m_group) return;
  LoadingLayer::show(LoadingLayer::kLoadingGirl);
  // A complete group is answered in on_recv_pskill_compound, the other path in
  // on_recv_get_pskill_figher_list. Both close the loading picture.
  if (m_group->get_num() == m_group->get_total()) {
    Client::getInstance()->request_pskill_compound(m_group->get_skill_id());
    return;
  }
  // Emptied first so that ids from the group touched before do not mix in. The same list is later
  // handed to the robbery screen.
  m_needed.clear();
  m_group->get_need_pskill_id(m_needed);
  Client::getInstance()->request_get_fight_pskill_list(m_needed);
}

void sc_experience::on_recv_get_pskill_figher_list(const game::m_fragments_list* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  // The robbery screen gets a raw pointer to this object, so it is made once, refilled in place
  // and owned here. This screen must outlive that use.
  if (!m_opponents) m_opponents = std::make_unique<fight_pskill_data>();
  m_opponents->set_from_reply(reply);
  MessageCenter* hub = MessageCenter::getInstance();
  // Removal is by key and hits every observer, not just this screen's. It is done before the
  // robbery screen is created, so observers that screen adds are not lost; this screen's own
  // return with onEnter.
  for (int key : std::initializer_list<int>{msgkey::kFragmentTargets, msgkey::kFragmentFight, msgkey::kCombatNeed}) hub->removeAllObservers(key);
  LoadingLayer::close();
  guide()->close(34);
  guide()->close(39);
  auto* robbery = new sc_fight_pskill(m_opponents.get());
  robbery->autorelease();  // the scene stack keeps it
  robbery->set_need_vec(m_needed);
  SceneMgr::GetSingletonPtr()->PushState(robbery);
}

void sc_experience::blockList(bool blocked) {
  if (m_main) m_main->setTouchEnabled(!blocked);
  for (const auto& cell : m_cells) cell->setTouchEnabled(!blocked);
}

// Shows the FightResult and then, beneath it, the success panel if the reply carries a gift or the
// failure panel if not. A null reply changes nothing.
void sc_experience::set_state_by_fight_back(const game::m_fragments_create* reply, int index) {
  if (!reply) return;
  auto* result = new FightResult();
  result->addHero(false);
  addChild(result, kFightResultZOrder);
  DataContainer* c = DataContainer::getInstance();
  // In this case neither panel nor touch block appears, and m_lastIndex keeps its earlier value.
  if (c->isPlayerUpLv() && PlayerRecord::GetSingletonPtr()->getLevel() == 5) {
    LoadingLayer::close();
    return;
  }
  const bool won = reply->has_battle() && reply->battle().rank() >= 1;
  // A block still in place from an earlier result is reused, so there is never a second one that
  // removeLoading could not reach.
  if (!m_loading) {
    m_loading = sc_Loading::create();
    addChild(m_loading, 5);
  }
  blockList(true);
  const fight_pskill_item* fought = m_opponents ? m_opponents->get_data(index) : nullptr;
  if (reply->has_gift() && reply->gift().gift_type() != 0) {
    const game::Gift& gift = reply->gift();
    pskill_data::create();
    // The fragment is added before the cell is refreshed and the texts are built, so that they are
    // filled after the gain has been recorded.
    pskill_data::instance()->add_item(gift.gift_type(), gift.id(), -1);
    m_data = pskill_data::instance();
    // m_index starts at -1 and m_cells may have been rebuilt with fewer groups, so the range is
    // checked before the cell is used.
    if (m_index >= 0 && m_index < static_cast<int>(m_cells.size()))
      m_cells[static_cast<size_t>(m_index)]->update_with_item(m_data->get_item_by_index(m_index));
    if (CDataManager* data = CDataManager::Instance()) m_wonName = data->GetNameByID(gift.gift_type());
    // The opponent's fragment type decides the name and picture. Without an opponent at that index
    // the gift's own type is used.
    const int f = fought ? fought->frag_type : gift.gift_type();
    const std::string fragName = text("CS_" + std::to_string(f));
    const int skillId = m_group ? m_group->get_skill_id() : 0;
    Skill target(skillId);
    const int needed = m_group ? m_group->get_total() : 0;
    const int held = m_group ? m_group->get_num() : 0;
    setLabel(m_success.get(), "info", TextFormat::format(text("D117"), {fragName, fragName, target.GetName(), needed}));
    setLabel(m_success.get(), "pskill_name", fragName);
    // The description key is worked out from the skill id: 1003 gives 2 * 4 = 8, so "K8".
    setLabel(m_success.get(), "pskill_des", text("K" + std::to_string(2 * (skillId - 999))));
    setLabel(m_success.get(), "pskill_own", TextFormat::format(text("D124"), {held}));
    const cPartSkillItem* part = CDataManager::Instance() ? CDataManager::Instance()->GetPartSkill(f) : nullptr;
    // The file number is the part's picture plus 16: picture 5 loads CZ21.png, and an unknown part
    // falls back to CZ16.png.
    if (auto* img = dynamic_cast<engine::ImageView*>(m_success->GetUIWidget("pskill_img")))
      (void)img->loadTexture(TextFormat::format("CZ%d.png", {(part ? part->picture : 0) + 16}));  // missing: kept
    if (auto* box = dynamic_cast<engine::ImageView*>(m_success->GetUIWidget("pskill_box")))
      (void)box->loadTexture(TextFormat::format("res/S_wk%d.png", {target.GetStar() - 1}));  // missing: kept
    m_success->setVisible(true);
    m_success->setTouchEnabled(true);
    // One step past the -130 of the touch block, which claims each touch it is offered, so that
    // the panel's buttons can still be reached.
    m_success->setTouchPriority(kResultPriority);
  } else {
    if (auto* title = dynamic_cast<engine::ImageView*>(m_failure->GetUIWidget("title")))
      (void)title->loadTexture("CZ23.png");  // a missing picture keeps the layout's
    // A win without a gift says D115 and a defeat D147. An explicit exist of false in the reply
    // overrides both with D146.
    const char* key = won ? "D115" : "D147";
    if (reply->has_exist() && !reply->exist()) key = "D146";
    setLabel(m_failure.get(), "info_text_area", text(key));
    m_failure->setVisible(true);
    m_failure->setTouchEnabled(true);
    m_failure->setTouchPriority(kResultPriority);
  }
  // Kept for a repeated fight: on_recv_to_fight has no index of its own and passes this one back
  // in.
  m_lastIndex = index;
  LoadingLayer::close();
}

// Undoes what showing a panel did: visibility, priority and touch. It does not free the list;
// callers pair it with removeLoading and blockList(false).
void sc_experience::hidePanels() {
  for (LayerBase* panel : {m_success.get(), m_failure.get()}) {
    if (!panel) continue;
    panel->setVisible(false);
    panel->setTouchPriority(0);
    panel->setTouchEnabled(false);
  }
}

// The pointer must be cleared, since isResultPending reads it and the next result makes a new
// block only when it is null. Calling this without a block does no harm.
void sc_experience::removeLoading() {
  if (m_loading) m_loading->removeFromParent();
  m_loading = nullptr;
}

void sc_experience::on_touch_close(engine::Ref*) {
  click();
  hidePanels();
  removeLoading();
  blockList(false);
  guide()->close(38);
  guide()->startGuide(39);
  guide()->close(43);
  guide()->startGuide(44);
}

void sc_experience::on_touch_share(engine::Ref*) {
  click();
  // The message is put together before both names are cleared below, so each win's names are used
  // for one share.
  const std::string shared =
      TextFormat::format(text("A553"), {PlayerRecord::GetSingletonPtr()->getName(), m_duobao_name, m_wonName});
  Helper::shareToWeiBo(0, shared, text("A572"));
  m_wonName.clear();
  m_duobao_name.clear();
  click();
  hidePanels();
  removeLoading();
  blockList(false);
}

void sc_experience::on_touch_re_fight(engine::Ref*) {
  click();
  MessageCenter::getInstance()->removeAllObservers(msgkey::kFragmentTargets);
  // Without power no fight is requested. The failure panel and the block stay up, and the reply to
  // this request arrives in onRecvNeedGold.
  if (PlayerRecord::GetSingletonPtr()->getPowerNUm() < 1) {
    Client::getInstance()->request_need_combats();
    return;
  }
  // The fight is named by the id held in DataContainer, not by m_lastIndex, which serves just to
  // show the outcome.
  Client::getInstance()->request_pskill_fight(DataContainer::getInstance()->getFightId());
  LoadingLayer::show(LoadingLayer::kLoadingGirl);
  if (m_failure) {
    m_failure->setVisible(false);
    m_failure->setTouchPriority(0);
    m_failure->setTouchEnabled(false);
  }
  removeLoading();
  blockList(false);
}

// Handles the reply to a repeated fight. The three keys are released first, and onEnter observes
// them again when the player comes back.
void sc_experience::on_recv_to_fight(const game::m_fragments_create* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  MessageCenter* hub = MessageCenter::getInstance();
  for (int key : std::initializer_list<int>{msgkey::kFragmentFight, msgkey::kFragmentTargets, msgkey::kCombatNeed}) hub->removeAllObservers(key);
  const int rank = reply.battle().rank();
  DataContainer::getInstance()->setResutlData(rank, 0);
  // The outcome panel is prepared before the fight scene is pushed over this one, so it is already
  // waiting on return, where onEnter blocks the list again.
  set_state_by_fight_back(&reply, m_lastIndex);
  // The report is copied to the heap, so what DataContainer receives does not depend on the
  // payload staying alive.
  DataContainer::getInstance()->setBattleReport(new game::BattleReport(reply.battle().report()), rank);
  FightScene* fight = FightScene::create();
  fight->setFightData(&reply.battle(), false, true, false);
  SceneMgr::GetSingletonPtr()->PushState(fight);
}

void sc_experience::on_recv_pskill_compound(const game::m_skills_create* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  LoadingLayer::close();
  // The renown layer is given 18, one under the compound popup's 19, so the popup is in front when
  // both are shown.
  if (DataContainer::getInstance()->getRenown()) PresentLayer::create()->setData(kRenownZOrder);
  // The used fragments have changed the groups; the answer reaches on_recv_to_list, which rebuilds
  // the pages.
  Client::getInstance()->request_fragment_list();
  auto* popup = new ResultLayer(false);
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  // Each gift is both shown in the popup and booked to the player's record, so leaving out either
  // half would make the two disagree.
  for (const game::Gift& gift : reply.gifts()) {
    popup->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
    player->addToRecord(gift);
  }
  addChild(popup, kCompoundZOrder);
  guide()->close(44);
  AnimationHelper::getInstance()->playCanshuAnimation();
}

void sc_experience::on_recv_to_list(const game::m_fragments_index*) {
  m_data = pskill_data::instance();
  // Detaches the shared crusade layer while its old page still exists, so that addSkill_Item can
  // put it on the new one.
  if (m_crusadePage) m_crusadePage->removeAllChildrenWithCleanup(true);
  m_crusadePage = nullptr;
  // Read before the rebuild, which replaces the page view and starts at the first page.
  const int page = m_pageView ? m_pageView->getCurPageIndex() : 0;
  addSkill_Item();
  if (m_pageView) {
    // The old page may be gone: page 3 with 3 pages left becomes 2, and with no pages at all the
    // target is 0.
    m_pageView->jumpToPage(std::min(page, std::max(0, m_pageView->getPageCount() - 1)));
    m_pageView->setPositionY(m_pageView->getPositionY() + ViewHelper::getExtraHeight() / 2);
  }
}

void sc_experience::onRecvNeedGold(const game::m_combats_need* payload) {
  if (!payload) return;
  const auto& offer = *payload;
  // The count has reached its maximum, so a toast replaces the purchase dialog.
  if (offer.count() == offer.max_count()) {
    ToastLayer::show(text("A505"), false);
    return;
  }
  BuyTiZhanlayer* dialog = BuyTiZhanlayer::create();
  dialog->setDataZhanLi(payload);
  addChild(dialog, 10);
}
