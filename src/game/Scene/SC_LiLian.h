#pragma once
// The trials screen: a strip of two icons at the top and a page view of two pages below. Tapping an
// icon turns the view to its page; turning a page marks its icon as the selected one.

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

class LayerBase;
#include "engine/ui/PageView.h"

class SC_LiLian : public SceneBase {
 public:
  static constexpr int kFirstIconTag = 9;
  static constexpr int kIconCount = 2;

  static SC_LiLian* create();
  SC_LiLian();
  sceneState_t GetSceneState() override { return SS_LiLian; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_LiLian"; }

  int getSelectedTag() const { return m_selected; }
  engine::PageView* getPageView() const { return m_pages; }
  engine::Widget* getIcon(int tag) const;

  void OnTouchUpIcon(engine::Ref* sender);
  void pageViewEvent(engine::Ref* sender, engine::PageViewEventType type);

 private:
  void InitFrame();

  engine::RefPtr<LayerBase> m_panel;
  int m_selected = kFirstIconTag;
  engine::Widget* m_strip = nullptr;
  engine::PageView* m_pages = nullptr;
};
