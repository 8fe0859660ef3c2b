/*
 * Steps actions grouped by target: elements_ holds one entry per target, and index_ finds that
 * entry by node pointer. Removal has two stages because it can happen in the middle of update():
 * detach() empties a slot and queues the reference, then compact() erases empty slots and entries
 * and releases what was queued. Outside a pass the removing method calls compact() itself; during
 * one, update() does so at the end.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  removeAllActions();
  flushReleases();
}

ActionManager::Element* ActionManager::find(Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  ENGINE_CHECK(action && target, "action and target must not be null");
  Element* el = find(target);
  if (!el) {
    auto owned = std::make_unique<Element>();
    el = owned.get();
    el->target = target;
    // The paused argument counts only for a new entry; a target that already has one keeps its
    // current state.
    el->paused = paused;
    target->retain();
    elements_.push_back(std::move(owned));
    index_[target] = el;
  }
  ENGINE_CHECK(std::find(el->actions.begin(), el->actions.end(), action) == el->actions.end(),
               "action already running");
  action->retain();
  // An action added while frame_ is 5 is skipped by the pass for frame 5 and first stepped in
  // frame 6.
  action->setStartFrame(frame_);
  el->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::detach(Element* el, size_t i) {
  Action* a = el->actions[i];
  if (!a) return;
  // Nulling the slot instead of erasing it keeps the indices of a running update() valid. The
  // manager's reference moves to pendingReleases_, so the action is not released in the middle of
  // its own step.
  el->actions[i] = nullptr;
  a->setCancelled(true);
  needsCompact_ = true;
  pendingReleases_.push_back(a);
}

void ActionManager::removeAllActions() {
  for (auto& el : elements_)
    for (size_t i = 0; i < el->actions.size(); ++i) detach(el.get(), i);
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* el = find(target);
  if (!el) return;
  for (size_t i = 0; i < el->actions.size(); ++i) detach(el, i);
  if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  // stop() clears the target but leaves the original target, so the lookup goes through the
  // latter.
  Element* el = find(action->getOriginalTarget());
  if (!el) return;
  for (size_t i = 0; i < el->actions.size(); ++i)
    if (el->actions[i] == action) detach(el, i);
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* el = find(target);
  if (!el) return;
  for (size_t i = 0; i < el->actions.size(); ++i)
    if (el->actions[i] && el->actions[i]->getTag() == tag) {
      detach(el, i);
      break;
    }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* el = find(target);
  if (!el) return;
  for (size_t i = 0; i < el->actions.size(); ++i)
    if (el->actions[i] && el->actions[i]->getTag() == tag) detach(el, i);
  if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  Element* el = find(target);
  if (!el) return nullptr;
  for (Action* a : el->actions)
    if (a && a->getTag() == tag) return a;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
  Element* el = find(target);
  if (!el) return 0;
  return static_cast<size_t>(
      std::count_if(el->actions.begin(), el->actions.end(), [](Action* a) { return a; }));
}

std::vector<Action*> ActionManager::getActionsForTarget(Node* target) const {
  std::vector<Action*> out;
  if (Element* el = find(target))
    for (Action* a : el->actions)
      if (a) out.push_back(a);
  return out;
}

size_t ActionManager::totalActionCount() const {
  size_t n = 0;
  for (auto& el : elements_) n += getNumberOfRunningActionsInTarget(el->target);
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* el = find(target)) el->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* el = find(target)) el->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
  Element* el = find(target);
  return el && el->paused;
}

void ActionManager::compact() {
  if (needsCompact_) {
    needsCompact_ = false;
    for (auto& el : elements_)
      el->actions.erase(std::remove(el->actions.begin(), el->actions.end(), nullptr), el->actions.end());
    // The partition must be stable, or the remaining targets would change their stepping order.
    auto it = std::stable_partition(elements_.begin(), elements_.end(),
                                    [](const std::unique_ptr<Element>& el) { return !el->actions.empty(); });
    for (auto j = it; j != elements_.end(); ++j) {
      index_.erase((*j)->target);
      // Only queued here: releasing a node can run code that calls back into the manager while
      // elements_ is still being rearranged.
      pendingReleases_.push_back((*j)->target);
    }
    elements_.erase(it, elements_.end());
  }
  flushReleases();
}

void ActionManager::flushReleases() {
  // A release can queue further references, so each batch is swapped out before it is walked, and
  // the loop repeats until nothing new has been added.
  while (!pendingReleases_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(pendingReleases_);
    for (Ref* r : batch) r->release();  // may run destructors that remove more actions
  }
}

void ActionManager::beginFrame() {
  ++frame_;
  frameOpen_ = true;
}

void ActionManager::update(double dt) {
  // Without a preceding beginFrame(), the pass opens its own frame, so frame_ still advances for
  // each update.
  if (!frameOpen_) beginFrame();
  frameOpen_ = false;
  const uint64_t frame = frame_;
  RefGuard selfGuard(this);
  updating_ = true;
  // Loops by index because a step may add targets and reallocate elements_; el stays valid, as the
  // entries are held by pointer and none is erased during the pass.
  for (size_t e = 0; e < elements_.size(); ++e) {
    Element* el = elements_[e].get();
    if (el->paused) continue;
    RefGuard targetGuard(el->target);
    for (size_t i = 0; i < el->actions.size(); ++i) {
      Action* a = el->actions[i];
      if (!a || a->getStartFrame() >= frame) continue;
      RefGuard actionGuard(a);
      a->step(dt);
      // The step may have removed the action and emptied its slot; then stop() is not called here.
      // The slot is tested again below because stop() can remove it too.
      if (el->actions[i] == a && a->isDone()) {
        a->stop();
        if (el->actions[i] == a) {
          detach(el, i);
          a->setCancelled(false);  // finished, not cancelled
        }
      }
      // A step that pauses its own target holds back the target's remaining actions in this same
      // pass.
      if (el->paused) break;
    }
  }
  updating_ = false;
  compact();
}

}  // namespace engine
