/*
 * Builds menu items and runs their callbacks. The create functions go through an init step that
 * stores the callback and centres the anchor; sprite and label items then adopt the given nodes as
 * children, pinned to the bottom-left corner, and copy one node's size. Selection and enabling
 * change flags in the base class first, and the sprite kind then derives from them which picture
 * is visible.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItem* MenuItem::create(Callback cb) {
  return createWith<MenuItem>([&](MenuItem* m) { return m->initWithCallback(std::move(cb)); });
}

MenuItem::~MenuItem() {
  if (owner_) owner_->release();
}

bool MenuItem::initWithCallback(Callback cb) {
  setAnchorPoint(Point(0.5f, 0.5f));
  callback_ = std::move(cb);
  return true;
}

void MenuItem::setCallback(Callback cb, Ref* owner) {
  // The new owner is retained before the old one is released, so passing the same owner again
  // can't destroy it in between.
  if (owner) owner->retain();
  if (owner_) owner_->release();
  owner_ = owner;
  callback_ = std::move(cb);
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove this item or replace its callback, so the item, the owner and a copy
  // of the callback are held until the call returns.
  RefGuard self(this);
  RefGuard owner(owner_);
  Callback cb = callback_;
  cb(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
  return createWith<MenuItemSprite>(
      [&](MenuItemSprite* m) { return m->initWithNodes(normal, selected, disabled, std::move(cb)); });
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled, Callback cb) {
  if (!normal) return false;
  initWithCallback(std::move(cb));
  normal_ = normal;
  selectedImage_ = selected;
  disabled_ = disabled;
  // addChild checks that a child has no parent, so the nodes given must be distinct and
  // unattached.
  for (Node* n : {normal, selected, disabled})
    if (n) {
      n->setAnchorPoint(Point(0, 0));
      n->setPosition(Point(0, 0));
      addChild(n);
    }
  setContentSize(normal->getContentSize());
  updateImages();
  return true;
}

void MenuItemSprite::updateImages() {
  // At most one special picture applies, and the normal one fills every gap: a disabled item with
  // no disabled node makes both flags false, so normal_ shows.
  const bool useDisabled = !enabled_ && disabled_;
  const bool useSelected = enabled_ && selected_ && selectedImage_;
  normal_->setVisible(!useDisabled && !useSelected);
  if (selectedImage_) selectedImage_->setVisible(useSelected);
  if (disabled_) disabled_->setVisible(useDisabled);
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImages();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImages();
}

void MenuItemSprite::setEnabled(bool e) {
  MenuItem::setEnabled(e);
  updateImages();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback cb) {
  Sprite* n = Sprite::create(normal);
  if (!n) return nullptr;
  Sprite* s = selected.empty() ? nullptr : Sprite::create(selected);
  return createWith<MenuItemImage>([&](MenuItemImage* m) { return m->initWithNodes(n, s, nullptr, std::move(cb)); });
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback cb) {
  return createWith<MenuItemLabel>([&](MenuItemLabel* m) { return m->initWithLabel(label, std::move(cb)); });
}

bool MenuItemLabel::initWithLabel(Node* label, Callback cb) {
  if (!label) return false;
  initWithCallback(std::move(cb));
  label_ = label;
  label->setAnchorPoint(Point(0, 0));
  label->setPosition(Point(0, 0));
  addChild(label);
  // The size is copied once; resizing the label later doesn't change the item's rectangle.
  setContentSize(label->getContentSize());
  return true;
}

}  // namespace engine
