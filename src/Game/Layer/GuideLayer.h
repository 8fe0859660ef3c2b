#pragma once
// The tutorial overlay and the keeper of its 88 steps. Screens call close(k) when the player has done
// step k and startGuide(k + 1) to offer the next; a step shows only when it is the current one and no
// step is showing, so a screen may offer several steps on entry and only the due one shows. A showing
// step darkens the screen except a round spotlight on the control to touch, shows a hint box with a
// character and a text, and points an animated arrow at the spotlight.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Armature;
class ClippingNode;
class ColorLayer;
class DrawNode;
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

// One tutorial step.
struct guide_data_t {
  int id = 0;
  std::string text;      // looked up in the string table when the list is built
  engine::Point point;   // spotlight centre on the 640 x 960 design
  int anchoring = 0;     // 0 none, 1 up by half the extra window height, 2 up by all of it
  int arrow = 0;         // 0 above (pointing down), 1 below, 2 left, 3 right
};

class GuideLayer : public engine::Layer {
 public:
  static constexpr int kStepCount = 88;
  static constexpr int kTutorialOver = 85;
  static constexpr int kTouchPriority = -230;
  static constexpr int kZOrder = 201;
  static constexpr float kSpotRadius = 50.0f;

  // What the guide asks of the main city, which registers them at start-up (the guide names no
  // screen): `moveCity` when a step points at buildings off the city's first view (steps 22, 27
  // and 47; the city moves only when it is the running screen), `allowNotice` when the tutorial
  // lets the city's notice board show again (from step 67, and after step 84), `offerSteps` when
  // the menu bar's main-city button is pressed on the main city itself (no new entry offers the
  // city's steps then: step 66, which key 188 shows there, would leave step 67 waiting unseen).
  struct CityHooks {
    std::function<void(const engine::Point& position)> moveCity;
    std::function<void()> allowNotice;
    std::function<void()> offerSteps;
  };
  static void setCityHooks(CityHooks hooks);
  // The running main city offers the steps that begin on it, as on its entry.
  static void offerCitySteps();

  // The step that may show next.
  static int m_current_index;
  static std::vector<guide_data_t> m_guide_list;

  // The overlay, created and retained on first use (and again after a close or forceClose).
  static GuideLayer* getInstance();
  static GuideLayer* peekInstance() { return m_instance; }
  // Releases the overlay (teardown and logout).
  static void purge();

  // The text key, hint-box height and whether closing raises the newbie stage, per step.
  static const char* stepKey(int n);
  static float stepBoxY(int n);
  static bool stepRaisesNewbie(int n);

  bool init() override;
  // Shows step n when no step is showing, n is the current step and n is below 88.
  void startGuide(int n);
  // Ends step n when it is the current one (and releases the overlay).
  void close(int n);
  // Shows step n whatever the current step.
  void forceStartGuide(int n);
  void forceClose();

  bool isShowing() const { return m_showing; }
  // The step on show (a forced one too), -1 when none is.
  int getShowingStep() const { return m_showing ? m_step : -1; }
  bool isForced() const { return m_forced; }
  size_t stepCount() const { return m_guide_list.size(); }
  // Where the spotlight of the showing step sits, after its anchoring.
  const engine::Point& getSpotPosition() const { return m_spot; }
  engine::Sprite* getArrow() const { return m_arrow; }
  engine::NineSliceSprite* getHintBox() const { return m_box; }
  engine::Label* getTextLabel() const { return m_label; }
  engine::Armature* getCharacter() const { return m_character; }

  bool onTouchBegan(engine::Touch* touch) override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "GuideLayer"; }

  ~GuideLayer() override;

 private:
  static void buildList();
  static engine::Point anchored(const engine::Point& p, int anchoring);
  void showGuide(int n, float boxY);
  void clearShown();
  void addCharacter(int n);
  void swapToNiu(float dt);
  void attachToRunningScene();
  void detach();

  engine::ClippingNode* m_clip = nullptr;
  engine::NineSliceSprite* m_box = nullptr;
  engine::Label* m_label = nullptr;
  engine::Sprite* m_arrow = nullptr;
  engine::Armature* m_character = nullptr;
  engine::Point m_spot;
  int m_step = -1;
  bool m_showing = false;
  bool m_forced = false;
  float m_radius = kSpotRadius;
  static GuideLayer* m_instance;
};
