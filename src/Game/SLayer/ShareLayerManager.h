#pragma once
// Owns the nine overlay layers that full screens borrow (tags 100 to 108), moves them between
// screens, drives the broadcast ticker once a frame and regenerates strength and combat points once
// a second.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class SceneBase;
class ShareLayer;

typedef int shareLayer_t;

class ShareLayerManager : public engine::Ref {
 public:
  enum : shareLayer_t {
    kMainLabel = 100,
    kHeroList = 101,
    kBroadcast = 102,
    kMessageBox = 103,
    kHeroInfo = 104,
    kSelfInfoBoard = 105,
    kLevelUp = 106,
    kRecharge = 107,
    kPlayerInfo = 108,
  };
  // Regeneration: one point per this many seconds, up to the caps.
  static constexpr int kRegenSeconds = 1800;
  static constexpr int kStrengthCap = 30;
  static constexpr int kCombatCap = 12;
  // Published for each point gained.
  static constexpr int kPointGainedKey = 177;

  static ShareLayerManager* GetSingletonPtr();
  static bool HasSingleton() { return m_ptr != nullptr; }
  // Deletes the manager (and its layers) and clears the pointer.
  static void DestroySingleton();

  // Moves layer `tag` from its current parent (if any) onto `parent` at `pos` and z-order `z`.
  void AddLayer(engine::Node* parent, shareLayer_t tag, const engine::Point& pos, int z);
  // Detaches layer `tag`, or every layer for -1, from `parent`; layers on other nodes stay.
  void RemoveChild(engine::Node* parent, shareLayer_t tag);
  ShareLayer* GetLayer(shareLayer_t tag) const;

  // Moves the broadcast ticker onto `scene` when it shows elsewhere; queues `text` when given.
  void UpdateBroadcast(SceneBase* scene, const char* text);
  // The broadcast ticker's per-frame step.
  void messUpdate();
  // Once-a-second regeneration of strength and combat points.
  void upDateTime();

  bool isTouchReady() const { return m_touchReady; }
  void setTouchEanbled(float dt);
  const engine::Node* getBroadcastScene() const { return m_broadcastScene; }
  int getMessUpdateCount() const { return m_messUpdates; }
  const std::vector<std::string>& getBroadcastQueue() const { return m_broadcastQueue; }

  ~ShareLayerManager() override;

 private:
  ShareLayerManager();

  std::vector<ShareLayer*> m_layers;  // creation order; each holds the manager's reference
  engine::Node* m_broadcastScene = nullptr;
  bool m_touchReady = false;
  int m_messUpdates = 0;
  std::vector<std::string> m_broadcastQueue;
  static ShareLayerManager* m_ptr;
};
