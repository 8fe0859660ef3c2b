#pragma once
// A UI layer built from one layout file. Screens and pop-ups create one for a layout (or derive from
// it), find its widgets by name and bind their touch phases to member functions.
//
// Created with a plain constructor call: the constructor initialises the layer and hands it to the
// automatic release, so whoever adds it to a parent keeps it alive. With the retain flag the layer
// also holds one extra reference to itself, which its creator gives up with release().
//
// Its subscriptions on the message hub go with it: the destructor removes every one left.
//
// A layout the reader cannot load leaves the layer empty (no root, size 0 x 0): every look-up then
// gives null and every binding returns false.

#include <string>

#include "engine/ui/Panel.h"
#include "engine/ui/UILayer.h"

class LayerBase : public engine::UILayer {
 public:
  // layoutFile: a path from ResManager::GetJsonPath, or null / empty for a layer without a layout.
  explicit LayerBase(const char* layoutFile, bool retainFlag = false);
  LayerBase(const std::string& layoutFile, bool retainFlag = false);
  ~LayerBase() override;
  std::string getDescription() const override { return "LayerBase"; }

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  // The widget of that name anywhere in the layer's widget tree, or null.
  engine::Widget* GetUIWidget(const std::string& name) const;
  // The root panel of the layout (null without one).
  engine::Panel* get_base_layout() const { return m_base_layout; }
  // Why the layout named at construction did not load ("layout <path>: <reason>"); empty when it
  // loaded or none was named.
  const std::string& GetLayoutError() const { return m_layout_error; }

  // Bind a phase of the named widget to a member function of this layer (or, for release, of
  // another target). False, changing nothing, when the widget is absent.
  bool MapPush(const std::string& name, engine::SEL_WidgetEvent selector);
  bool MapMove(const std::string& name, engine::SEL_WidgetEvent selector);
  bool MapRelease(const std::string& name, engine::SEL_WidgetEvent selector);
  bool MapRelease(const std::string& name, engine::SEL_WidgetEvent selector, engine::Ref* target);
  bool MapCancel(const std::string& name, engine::SEL_WidgetEvent selector);

  bool GetVisible() const { return m_visible; }
  // When the flag changes: stores it and sets both the layer's visibility and its touch enabling.
  void SetVisible(bool visible);

  bool IsRetained() const { return m_retain; }

 protected:
  engine::Panel* m_base_layout = nullptr;
  bool m_retain = false;
  bool m_visible = true;
  std::string m_layout_error;

 private:
  void Build(const char* layoutFile, bool retainFlag);
};
