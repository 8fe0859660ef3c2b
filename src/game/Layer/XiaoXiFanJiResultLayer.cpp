/*
 * Shows how a counter-attack ended, using one of two layouts. Callers run setResult first, which
 * picks and loads the layout and records in m_prize which one it was; setData then fills the
 * widgets that layout has. The prize path looks up the fragment, its skill and the player's
 * holdings in the data tables, while the other path only chooses a message. Closing removes the
 * layer from its parent.
 */
#include "game/Layer/XiaoXiFanJiResultLayer.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/CDataManager.h"
#include "core/Record/pskill_data.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "protobuf/game.pb.h"

// layout-check: fight_pskill_result_get.json fight_pskill_result_failed.json

namespace {
using screen::click;
using screen::text;
}  // namespace

// Written only when setData fills the prize layout, so a later result without a gift leaves the
// earlier name in place.
std::string canpian_name;

XiaoXiFanJiResultLayer* XiaoXiFanJiResultLayer::create() {
  return engine::createAutoreleased<XiaoXiFanJiResultLayer>();
}

bool XiaoXiFanJiResultLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// A win whose reply carries no gift gets the failed layout too. The first call decides: later
// calls return at once, and setData follows the m_prize stored here rather than its own arguments.
void XiaoXiFanJiResultLayer::setResult(const game::m_fragments_create& reply, bool won) {
  if (m_layout) return;  // chosen once
  m_prize = won && reply.has_gift();
  ResManager* res = ResManager::GetSingletonPtr();
  m_layout = new LayerBase(res->GetJsonPath(m_prize ? "fight_pskill_result_get.json" : "fight_pskill_result_failed.json"));
  m_layout->MapRelease("close_btn", widget_selector(XiaoXiFanJiResultLayer::onClose), this);
  if (m_prize) {
    if (auto* share = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("share_btn"))) {
      share->setTitleFontName("res/hkktl_W9.ttf");
      share->setTitleFontSize(30);
      share->setTitleText(text("A58"));
      if (share->getTitleRenderer()) ViewHelper::addTextBorder(share->getTitleRenderer());
    }
    m_layout->MapRelease("share_btn", widget_selector(XiaoXiFanJiResultLayer::onClose), this);
  } else if (engine::Widget* again = m_layout->GetUIWidget("re_fight_btn")) {
    // The failed layout's re_fight_btn is hidden and also made untouchable.
    again->setVisible(false);
    again->setTouchEnabled(false);
  }
  setTouchEnabled(true);
  setTouchPriority(kTouchPriority);
  m_layout->setTouchPriority(kLayoutPriority);
  addChild(m_layout);
}

// A widget that is absent from the loaded layout, or is not a label, is skipped.
void XiaoXiFanJiResultLayer::setText(const char* widget, const std::string& value, const char* font) {
  if (!m_layout) return;
  if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(widget))) {
    label->setFontName(font);
    label->setText(value);
  }
}

// Does nothing until setResult has loaded a layout.
void XiaoXiFanJiResultLayer::setData(const game::m_fragments_create& reply, bool won) {
  if (!m_layout) return;
  if (m_prize) {
    CDataManager* data = CDataManager::Instance();
    const int fragment = reply.gift().gift_type();
    // The fragment's table row links it to its skill and holds the number needed. Without a row
    // the skill is 0, so the skill's name and description stay empty and the number shows as 0.
    const auto* row = data ? dynamic_cast<const cPartSkillItem*>(data->PartSkillTable().GetItem(fragment)) : nullptr;
    const int skill = row ? row->skillId : 0;
    const std::string fragmentName = data ? data->GetNameByID(fragment) : std::string();
    const std::string skillName = data && skill ? data->GetNameByID(skill) : std::string();
    canpian_name = fragmentName;
    // The arguments follow the order of the D117 text: the fragment's name twice, the skill's
    // name, then the number needed.
    setText("info", TextFormat::format(text("D117"), {fragmentName, fragmentName, skillName,
                                                      row ? static_cast<int>(row->needNum) : 0}));
    setText("pskill_name", skillName);
    setText("pskill_des", data && skill ? data->GetDesByID(skill) : std::string());
    const int held = pskill_data::instance() ? pskill_data::instance()->getItemNumBySkillID(skill) : 0;
    setText("pskill_own", TextFormat::format(text("D124"), {held}));
    if (auto* picture = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("pskill_img")))
      if (data) picture->loadTexture(data->GetImageSById(fragment));
    return;
  }
  if (auto* title = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("title"))) title->loadTexture("CZ23.png");
  const char* key = won ? "D115" : "D147";
  // An exist field that is present and false overrides the choice by outcome. If the field is
  // unset, a win without a gift shows D115 and a loss D147.
  if (reply.has_exist() && !reply.exist()) key = "D146";
  setText("info_text_area", text(key));
}

void XiaoXiFanJiResultLayer::onClose(engine::Ref*) {
  click();
  // Holds the layer until the button's callback has returned, as removeFromParent may drop the
  // last other reference.
  engine::RefPtr<XiaoXiFanJiResultLayer> keep(this);
  removeFromParent();
  keep.resetLater();
}
