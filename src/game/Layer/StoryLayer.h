#pragma once
// The story script: numbered steps written into the program. The opening story of a new player
// (steps 0 to 12: pictures, dialogues, the two scripted fights, the hero choice and the way to the
// main city) and the chapter-end dialogues (steps 10001 to 12101 by 100). A step sets up a picture on
// the layer's background, adds a dialogue box with its lines, plays a scripted fight, changes the
// role-creation layer or leaves for the main city; each finished dialogue runs the next step.
//
// m_index is the number of the next step to run; it lives as long as the process, so a player who
// comes back to role creation in the same process resumes the opening where it stopped.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/UILayer.h"

namespace engine {
class Armature;
class ImageView;
class Node;
class Touch;
}  // namespace engine

namespace game {
class Battle;
}

class TalkLayer;
struct talk_data_t;

// The role creation screen as its layers see it (the naming, the first-hero choice, this story, and
// the login that sends a new player there): which of its layers shows, and the first hero chosen.
// The screen implements it; `get()` is its one instance, made when none lives.
class RoleCreation {
 public:
  // 1 the first-hero choice, 2 the opening video and the naming, 3 the opening story.
  enum LayerType { kLayerNone = 0, kLayerSelectRole = 1, kLayerCreateName = 2, kLayerStory = 3 };
  // The starting generals by hero id.
  enum GeneralType { kGeneralHcy = 244, kGeneralHg = 168, kGeneralLi = 97, kGeneralGp = 28 };

  static RoleCreation* get();
  static bool isGeneral(int heroId);

  // Shows the layer of that type; nothing when the type is already set.
  virtual void setLayerType(int type) = 0;
  virtual void setChosenGeneral(int heroId) = 0;
  virtual int getChosenGeneral() const = 0;

 protected:
  ~RoleCreation() = default;
};

class StoryLayer : public engine::UILayer {
 public:
  // The step number: 0-12 for the opening, 10001, 10101, ..., 12101 for the chapter ends.
  typedef int StoryType;

  static constexpr int kTouchPriority = -229;
  static constexpr int kFirstChapterEnd = 10001;
  static constexpr int kLastChapterEnd = 12101;

  static StoryType m_index;

  static StoryLayer* getInstance();
  static StoryLayer* peekInstance() { return m_instance; }
  ~StoryLayer() override;
  bool init() override;

  // Sets the next step and runs it.
  void setStoryProgress(StoryType step);
  // Runs step m_index, then moves m_index on by one, whatever the step did.
  void onStoryProgress();
  // The delayed continuation after a scripted fight.
  void onNextProgress();

  // The falling petals and the butterflies of the opening's garden, on `node`.
  void playStory1Animation(engine::Node* node);
  // Registers the armature files "<fileBase><i>.png/.plist" (i below fileCount) and
  // "<fileBase>.ExportJson" of the animation folder, creates the armature, plays the movement at
  // `animationIndex` and adds it to `parent`; null without a parent.
  engine::Armature* playAnimation(engine::Node* parent, const std::string& fileBase, const std::string& armatureName,
                                  int fileCount, int animationIndex, bool loop, bool flipX,
                                  const engine::Point& position);

  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "StoryLayer"; }

  engine::ImageView* getBackground() const { return m_bg; }
  TalkLayer* getTalkLayer() const { return m_talk; }
  engine::Armature* getXinshouArmature() const { return m_xinshou; }
  engine::Armature* getZm5Armature() const { return m_zm5; }

 // One scripted line: speaker, lower box or not, the text key and the name key ("" for none).
  struct Line {
    int speaker;
    bool low;
    const char* text;
    const char* name;
  };

 private:

  void runStep(StoryType step);
  // The end of a dialogue script: the layer leaves and the tutorial's first step is offered.
  void endStory();
  void clearBackground();
  void setBackground(const char* picture);
  void addBottomStrip();
  void addPopIn(const char* picture, float rotation, const engine::Point& position, float delay);
  void addArmatures();
  void removeArmatures();
  void addCentreImage();
  engine::Node* addWindowColour(uint8_t r, uint8_t g, uint8_t b, uint8_t opacity);
  void showDialogue(StoryType step, const std::vector<Line>& lines);
  void playFight(const char* file, bool a, bool b, bool c, float delay);
  void pushFight(const game::Battle& battle, bool a, bool b, bool c);
  bool playChapterEnd(StoryType step);

  engine::Armature* m_xinshou = nullptr;
  engine::Armature* m_zm5 = nullptr;
  engine::ImageView* m_bg = nullptr;
  TalkLayer* m_talk = nullptr;

  static StoryLayer* m_instance;
};
