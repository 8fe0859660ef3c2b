/*
 * Wraps a node class so that its stage hooks append "name.hook" entries to a journal and then
 * forward to the base class. Recording before forwarding puts a parent's entry ahead of its
 * children's. The journal belongs to the test, is set by create() and must outlive the objects.
 */
#pragma once
// Nodes and scenes that record their stage hooks into a shared journal.

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace probe {

using Journal = std::vector<std::string>;

template <typename Base>
class Recording : public Base {
 public:
  static Recording* create(Journal* j, const std::string& name) {
    auto* n = engine::createAutoreleased<Recording>();
    n->journal = j;
    n->setName(name);
    return n;
  }
  // One count per instantiation: nodes, scenes and layers are counted apart.
  static int alive;
  Recording() { ++alive; }
  // This body runs before the base destructor lets the children go, so the parent's entry comes
  // first.
  ~Recording() override {
    --alive;
    if (journal) journal->push_back(this->getName() + ".destroyed");
  }
  void onEnter() override {
    journal->push_back(this->getName() + ".enter");
    Base::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    journal->push_back(this->getName() + ".finish");
    Base::onEnterTransitionDidFinish();
  }
  void onExit() override {
    journal->push_back(this->getName() + ".exit");
    Base::onExit();
  }
  void cleanup() override {
    journal->push_back(this->getName() + ".cleanup");
    Base::cleanup();
  }
  Journal* journal = nullptr;
};
template <typename Base>
int Recording<Base>::alive = 0;

using Node = Recording<engine::Node>;
using Scene = Recording<engine::Scene>;
using Layer = Recording<engine::Layer>;

}  // namespace probe
