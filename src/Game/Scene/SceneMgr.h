#pragma once
// The scene manager singleton: switches full screens by their scene-state number and keeps the stack
// of covered screens. This is its lifecycle core (creation on first use, deletion at teardown); the
// screen switching is added with the screens.

#include "engine/base/Ref.h"

class SceneMgr : public engine::Ref {
 public:
  static SceneMgr* GetSingletonPtr();
  static bool HasSingleton() { return s_instance != nullptr; }
  // Deletes the singleton through its virtual destructor and clears the pointer.
  static void DestroySingleton();

  // The recorded state of the current screen; -1 before the first switch.
  int getState() const { return m_state; }

  ~SceneMgr() override;

 protected:
  SceneMgr() = default;

 private:
  int m_state = -1;
  static SceneMgr* s_instance;
};
