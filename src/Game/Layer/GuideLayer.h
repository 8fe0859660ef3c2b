#pragma once
// The tutorial overlay singleton. Screens call close(k) when the player has done step k and
// startGuide(k + 1) to offer the next; a step shows only when it is the current one and no step is
// showing. This is its lifecycle core (creation on first use, purge at teardown and logout) with an
// empty step list; the steps, their texts and their spotlights come with the tutorial.

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

class GuideLayer : public engine::Layer {
 public:
  struct Step {
    std::string text;
  };

  // The step that may show next.
  static int m_current_index;

  // The overlay, created and retained on first call.
  static GuideLayer* getInstance();
  static bool hasInstance() { return s_instance != nullptr; }
  // Releases the overlay (teardown and logout).
  static void purge();

  bool init() override;
  // Shows step n when no step is showing, n is the current step and n is a known step.
  void startGuide(int n);
  // Ends step n when it is the current one.
  void close(int n);
  bool isShowing() const { return m_showing >= 0; }
  size_t stepCount() const { return m_guide_list.size(); }

  ~GuideLayer() override;

 private:
  std::vector<Step> m_guide_list;
  int m_showing = -1;
  static GuideLayer* s_instance;
};
