#pragma once
// Instant actions: they run once, on their first step (inside a sequence: when the sequence reaches them).

#include <functional>

#include "engine/scene/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(double t) override;
  Show* clone() const override { return create(); }
  FiniteTimeAction* reverse() const override;
  std::string kind() const override { return "Show"; }
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(double t) override;
  Hide* clone() const override { return create(); }
  FiniteTimeAction* reverse() const override { return Show::create(); }
  std::string kind() const override { return "Hide"; }
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  void update(double t) override;
  ToggleVisibility* clone() const override { return create(); }
  std::string kind() const override { return "ToggleVisibility"; }
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(double t) override;
  RemoveSelf* clone() const override { return create(cleanup_); }
  std::string kind() const override { return "RemoveSelf"; }

 private:
  bool cleanup_ = true;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Point& p);
  void update(double t) override;
  Place* clone() const override { return create(point_); }
  std::string kind() const override { return "Place"; }

 private:
  Point point_;
};

// Calls a function. The optional owner (the object whose member is called) is retained by the action
// and kept alive during the call.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn, Ref* owner = nullptr);
  template <typename T>
  static CallFunc* create(T* target, void (T::*method)()) {
    return create([target, method] { (target->*method)(); }, target);
  }
  ~CallFunc() override;
  void update(double t) override;
  CallFunc* clone() const override { return create(fn_, owner_); }
  std::string kind() const override { return "CallFunc"; }

 protected:
  std::function<void()> fn_;
  Ref* owner_ = nullptr;
};

// Calls a function with the node that runs the action (and, with a payload, a data pointer that the
// callee owns).
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn, Ref* owner = nullptr);
  template <typename T, typename Arg>
  static CallFuncN* create(T* target, void (T::*method)(Arg*)) {
    return create([target, method](Node* n) { (target->*method)(n); }, target);
  }
  template <typename T, typename Arg>
  static CallFuncN* create(T* target, void (T::*method)(Arg*, void*), void* data) {
    return create([target, method, data](Node* n) { (target->*method)(n, data); }, target);
  }
  ~CallFuncN() override;
  void update(double t) override;
  CallFuncN* clone() const override { return create(fn_, owner_); }
  std::string kind() const override { return "CallFuncN"; }

 protected:
  std::function<void(Node*)> fn_;
  Ref* owner_ = nullptr;
};

}  // namespace engine
