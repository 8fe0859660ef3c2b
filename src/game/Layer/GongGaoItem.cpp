/*
 * Builds one announcement row at run time: setData creates the labels and, for a non-zero type,
 * the button, then sizes the row from their heights and stacks them around its centre. The type it
 * stores is read later by onGo, which picks the scene through destinationOf. setData is meant to
 * run once per item, since it adds new children on each call.
 */
#include "game/Layer/GongGaoItem.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/StringManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

GongGaoItem* GongGaoItem::create() {
  GongGaoItem* item = engine::createAutoreleased<GongGaoItem>();
  if (item) {
    item->loadTexture("Gy62.png");
    item->setScale9Enabled(true);
  }
  return item;
}

// Both ends of 100-199 belong to the range, while 200 and 300 must match exactly: 201 gives -1,
// and onGo then stays where it is.
int GongGaoItem::destinationOf(int type) {
  if (type >= 100 && type <= 199) return SS_FuLi;
  if (type == 200) return SS_Experience;
  if (type == 300) return SS_ShiJing;
  return -1;
}

void GongGaoItem::setData(const game::Alert* alert) {
  if (!alert) return;
  m_type = alert->type();
  m_title = engine::LabelWidget::create();
  m_title->setName("title");
  m_title->setFontName("res/minijian.ttf");
  m_title->setFontSize(28);
  m_title->setText(alert->title());
  addChild(m_title);

  m_content = engine::LabelWidget::create();
  m_content->setName("content");
  m_content->setFontName("res/minijian.ttf");
  m_content->setFontSize(24);
  m_content->setTextHorizontalAlignment(engine::text_renderer::HAlign::Left);
  m_content->setTextVerticalAlignment(engine::text_renderer::VAlign::Top);
  m_content->setColor(engine::Color3B(255, 255, 0));
  // One line of 26 per full 40 bytes plus one more, in whole-number division: 100 bytes give 2 *
  // 26 + 26 = 78.
  const float contentHeight = static_cast<float>(alert->content().size() / 40 * 26 + 26);
  m_content->setTextAreaSize(engine::Size(500, contentHeight));
  m_content->setText(alert->content());
  addChild(m_content);

  const float titleHeight = m_title->getSize().height;
  float h = contentHeight + titleHeight + 5 + 20;
  if (m_type != 0) {
    m_go = engine::Button::create();
    m_go->setName("btn_go");
    m_go->loadTextures("Gy124.png", "Gy128.png");
    m_go->setScale9Enabled(true);
    m_go->setSize(engine::Size(166, 64));
    m_go->setTitleText(StringManager::GetSingletonPtr()->GetString("A50"));
    m_go->setTitleFontSize(28);
    m_go->setTouchEnabled(true);
    m_go->addReleaseEvent(this, widget_selector(GongGaoItem::onGo));
    addChild(m_go);
    h += m_go->getSize().height + 10;
  }
  setSize(engine::Size(540, h));
  // Positions count from the row's centre, so its top edge is h / 2. With content 78, title 30 and
  // no button, h is 133, the title lies at 46.5 and the content at -12.5.
  const float titleY = h / 2 - 5 - titleHeight / 2;
  m_title->setPosition(engine::Point(0, titleY));
  const float contentY = titleY - titleHeight / 2 - 5 - contentHeight / 2;
  m_content->setPosition(engine::Point(0, contentY));
  if (m_go) m_go->setPosition(engine::Point(0, contentY - contentHeight / 2 - 5 - m_go->getSize().height / 2));
}

void GongGaoItem::onGo(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  const int destination = destinationOf(m_type);
  if (destination < 0) return;
  SceneMgr* scenes = SceneMgr::GetSingletonPtr();
  scenes->PopToRoot();
  scenes->changeSceneTo(destination, false);
}
