/*
 * Loads a reward line from its layout, keeps pointers to the picture, name, count and frame, and
 * fills them from the data tables when an item is set. init has to run first, which create takes
 * care of.
 */
#include "game/Layer/BGItem.h"

#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/CDataManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/Layer/ZhaomuResultLayer.h"

BGItem* BGItem::create() { return engine::createAutoreleased<BGItem>(); }

bool BGItem::init() {
  if (!engine::Widget::init()) return false;
  m_root = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_reward_item.json"));
  // A missing layout still counts as success: the pointers stay null and setBgItem skips each of
  // them.
  if (!m_root) return true;
  addChild(m_root);
  // Takes over the layout's size so that a parent can measure this line.
  setSize(m_root->getSize());
  m_image = dynamic_cast<engine::ImageView*>(engine::Widget::findWidget(m_root, "img_item"));
  m_name = dynamic_cast<engine::LabelWidget*>(engine::Widget::findWidget(m_root, "txt_name"));
  m_num = dynamic_cast<engine::LabelWidget*>(engine::Widget::findWidget(m_root, "txt_num"));
  m_back = dynamic_cast<engine::ImageView*>(engine::Widget::findWidget(m_root, "img_icon_back"));
  return true;
}

void BGItem::setBgItem(int item, int count) {
  CDataManager* data = CDataManager::Instance();
  if (!data) return;
  if (m_image) {
    m_image->loadTexture(data->GetImageSById(item));
    // Pictures of identifiers up to 1999 are shown at 80 percent; 2000 keeps its scale.
    if (item <= 1999) m_image->setScale(0.8f);
  }
  if (m_name) {
    m_name->setFontName("res/minijian.ttf");
    m_name->setFontSize(24);
    m_name->setText(data->GetNameByID(item));
  }
  if (m_num) {
    m_num->setFontName("res/minijian.ttf");
    m_num->setFontSize(24);
    m_num->setText(TextFormat::format(StringManager::GetSingletonPtr()->GetString("A827"), {count}));
  }
  if (m_back) m_back->loadTexture(ZhaomuResultLayer::heroFrame(data->GetStartById(item)));
}
