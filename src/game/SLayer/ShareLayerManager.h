#pragma once
// Owns the nine overlay layers that full screens borrow (tags 100 to 108), moves them between
// screens, shows the shared message box, drives the broadcast bar once a frame and regenerates
// strength and combat points once a second.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}
class SceneBase;
class ShareLayer;
class BroadcastLayer;
class MessageBoxObserver;
typedef int messageBoxType_t;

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

  static ShareLayerManager* GetSingletonPtr();
  static ShareLayerManager* peekInstance() { return m_ptr; }
  // Deletes the manager (and its layers) and clears the pointer.
  static void destroyInstance();

  // Moves layer `tag` from its current parent (if any) onto `parent` at `pos` and z-order `z`.
  void AddLayer(engine::Node* parent, shareLayer_t tag, const engine::Point& pos, int z);
  // Detaches layer `tag`, or every layer for -1, from `parent`; layers on other nodes stay.
  void RemoveChild(engine::Node* parent, shareLayer_t tag);
  ShareLayer* GetLayer(shareLayer_t tag) const;

  // Moves the broadcast bar onto `scene` when it shows elsewhere; queues `text` when given.
  void UpdateBroadcast(SceneBase* scene, const char* text);
  // The broadcast bar's per-frame step.
  void messUpdate();
  // Once-a-second regeneration of strength and combat points.
  void upDateTime();

  // Shows the shared message box on `parent` with the text and type; presses go to `observer`.
  void PopupMessage(const engine::Node* parent, const char* text, MessageBoxObserver* observer,
                    messageBoxType_t type);
  // Hides the message box; it stays on its node.
  void HideMessageBox();

  // Selects the first hero of the hero strip and binds the strip to the hero info panel.
  void setHeroInfo();
  // Refreshes the player info board.
  void setSelfInfo();

  // Turns touch off on every layer sitting on `parent`, then detaches them all from it.
  void UnRegisterTouchDispatch(engine::Node* parent);
  bool PushState(engine::Node* parent);
  bool PopState(engine::Node* parent);

  bool isTouchReady() const { return m_touchReady; }
  // True from the moment the overlays were moved onto a screen until they take touches again.
  bool isTouchPending() const;
  void setTouchEanbled(float dt);
  const engine::Node* getBroadcastScene() const;
  int getMessUpdateCount() const { return m_messUpdates; }
  const std::vector<std::string>& getBroadcastQueue() const;
  BroadcastLayer* getBroadcastLayer() const { return m_broadcast; }

  ~ShareLayerManager() override;

 private:
  ShareLayerManager();

  std::vector<engine::RefPtr<ShareLayer>> m_layers;  // creation order; each one's lasting reference
  BroadcastLayer* m_broadcast = nullptr;
  bool m_touchReady = false;
  int m_messUpdates = 0;
  static ShareLayerManager* m_ptr;
};
