#pragma once
// Menu items: a node with a callback that runs when a touch that began on it ends on it.
// Anchor (0.5, 0.5). A disabled item takes no touch.

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;
  static MenuItem* create(Callback cb = nullptr);
  ~MenuItem() override;
  bool initWithCallback(Callback cb);
  std::string getDescription() const override { return "MenuItem"; }

  // Member callback on a target; the target is retained by the item.
  template <typename T, typename S>
  void setTarget(T* target, void (T::*method)(S*)) {
    setCallback([target, method](Ref* sender) { (target->*method)(static_cast<S*>(sender)); }, target);
  }
  void setCallback(Callback cb, Ref* owner = nullptr);
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  // The item's rectangle in its parent's space.
  Rect rect() const { return boundingBox(); }

 protected:
  Callback callback_;
  Ref* owner_ = nullptr;
  bool selected_ = false;
  bool enabled_ = true;
};

// An item shown by up to three nodes (normal, selected, disabled); its size is the normal node's.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback cb = nullptr);
  template <typename T, typename S>
  static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (T::*method)(S*)) {
    MenuItemSprite* item = create(normal, selected, nullptr, nullptr);
    if (item) item->setTarget(target, method);
    return item;
  }
  bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback cb);
  std::string getDescription() const override { return "MenuItemSprite"; }
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selectedImage_; }
  Node* getDisabledImage() const { return disabled_; }
  void selected() override;
  void unselected() override;
  void setEnabled(bool e) override;

 private:
  void updateImages();
  Node* normal_ = nullptr;
  Node* selectedImage_ = nullptr;
  Node* disabled_ = nullptr;
};

// An item made of picture files; null when the normal picture does not exist.
class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback cb = nullptr);
  std::string getDescription() const override { return "MenuItemImage"; }
};

// An item shown by a label (or any node); its size is the label's.
class MenuItemLabel : public MenuItem {
 public:
  static MenuItemLabel* create(Node* label, Callback cb = nullptr);
  bool initWithLabel(Node* label, Callback cb);
  std::string getDescription() const override { return "MenuItemLabel"; }
  Node* getLabel() const { return label_; }

 private:
  Node* label_ = nullptr;
};

}  // namespace engine
