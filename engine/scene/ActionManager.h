#pragma once
// Runs the actions of every node. The director steps it once per frame after the scheduler's timers.
//
// A target is retained while it has actions; actions are retained while they run. Actions of a
// paused target (a node off stage) do not advance. Removing actions, or the target itself, from inside
// an action's step (a call action that stops everything or removes its node) is safe: the running
// action and its target stay alive until the step returns. Targets are stepped in the order in which
// they first received an action, and each target's actions in the order they were run.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
 public:
  ActionManager();
  ~ActionManager() override;

  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  Action* getActionByTag(int tag, Node* target) const;
  size_t getNumberOfRunningActionsInTarget(Node* target) const;
  std::vector<Action*> getActionsForTarget(Node* target) const;
  size_t totalActionCount() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(Node* target) const;

  void beginFrame();
  void update(double dt);
  uint64_t currentFrame() const { return frame_; }

 private:
  struct Element {
    Node* target = nullptr;
    bool paused = false;
    std::vector<Action*> actions;  // null slots are removed after the pass
  };
  Element* find(Node* target) const;
  void detach(Element* el, size_t index);
  void compact();
  void flushReleases();

  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<Node*, Element*> index_;
  std::vector<Ref*> pendingReleases_;
  uint64_t frame_ = 0;
  bool frameOpen_ = false;
  bool updating_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
