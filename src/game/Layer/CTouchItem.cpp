/*
 * Builds a frame button with a picture on it and turns a tap into a detail card. A subclass setter
 * calls showThing, which binds onClick; onClick then asks the subclass, through fillDetail, to
 * fill the card. The children are made in init, so the setters need an initialised item.
 */
#include "game/Layer/CTouchItem.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/Layer/ItemDetailLayer.h"

CTouchItem* CTouchItem::create() { return engine::createAutoreleased<CTouchItem>(); }

bool CTouchItem::init() {
  if (!engine::Widget::init()) return false;
  setSize(engine::Size(kWidth, kHeight));
  const engine::Point centre(kWidth / 2, kHeight / 2);
  m_back = engine::Button::create();
  m_back->loadTextures("S_wk1.png", "S_wk6.png");
  m_back->setPosition(centre);
  m_back->setTouchEnabled(true);
  addChild(m_back, 0);
  m_item = engine::ImageView::create();
  m_item->setPosition(centre);
  m_item->setScale(0.9f);
  addChild(m_item, 1);
  return true;
}

void CTouchItem::addReleaseEvent(engine::Ref* target, engine::SEL_WidgetEvent selector) {
  m_back->addReleaseEvent(target, selector);
}

void CTouchItem::setBackImage(const std::string& file) { m_back->loadTextureNormal(file); }

void CTouchItem::setItemImage(const std::string& file) { m_item->loadTexture(file); }

std::string CTouchItem::FrameForStar(int star) {
  // The picture number is the star plus 5: star 2 gives S_wk7.png and star 6 gives S_wk11.png.
  if (star < 2 || star > 6) return std::string();
  return "S_wk" + std::to_string(star + 5) + ".png";
}

void CTouchItem::showThing(int star, const std::string& picture, float pictureScale) {
  addReleaseEvent(this, widget_selector(CTouchItem::onClick));
  const std::string frame = FrameForStar(star);
  if (!frame.empty()) setBackImage(frame);
  setItemImage(picture);
  // Replaces the 0.9 set in init, as each kind has its own scale.
  m_item->setScale(pictureScale);
}

void CTouchItem::onClick(engine::Ref*) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Tested before the card is made, so that no card is left without a parent.
  if (!scene) return;
  ItemDetailLayer* card = new ItemDetailLayer();
  // The card gets its content before UseBtnEvent runs and before it enters the scene.
  fillDetail(card);
  card->m_keep = false;
  card->UseBtnEvent();
  scene->addChild(card, kDetailZOrder, kDetailTag);
}
