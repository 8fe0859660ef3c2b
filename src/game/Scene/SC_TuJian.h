#pragma once
// The old catalogue screen (scene state 8): the player board over the layout "TuJian.json". It binds
// no button and lists nothing.

#include <string>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

class LayerBase;

class SC_TuJian : public SceneBase {
 public:
  static SC_TuJian* create();
  SC_TuJian();
  ~SC_TuJian() override;
  sceneState_t GetSceneState() override { return SS_TuJian; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  std::string getDescription() const override { return "SC_TuJian"; }

  LayerBase* getLayer() const { return m_layer.get(); }

 private:
  engine::RefPtr<LayerBase> m_layer;
};
