#pragma once
// The dialogue box of the story: a box with the speaker's portrait in a frame, the speaker's name, the
// line's text and a bobbing arrow. Each allowed touch shows the next line; touches are locked for 1.0 s
// after creation and 0.5 s after each line. After the last line the box removes itself, lets the story
// run its next step and publishes the next key of the session container's deferred-key queue, so the
// pop-ups waiting behind a dialogue follow it.

#include <string>
#include <vector>

#include "engine/ui/UILayer.h"
#include "game/Layer/StoryLayer.h"

namespace engine {
class ImageView;
class LabelWidget;
class Touch;
}  // namespace engine

// One line of dialogue.
struct talk_data_t {
  // 1-999 a hero, 1000-7999 nobody the story knows, 8000 and above a non-player fighter, 0 the
  // player, -1 the player's first line-up hero, -2 and below no portrait.
  int speaker = 0;
  bool isLow = true;   // true: the box sits low; false: it sits high
  std::string text;    // already looked up in the string table
  std::string name;    // already looked up; shown for speakers above 0

  talk_data_t() = default;
  talk_data_t(int who, bool low, std::string line, std::string speakerName)
      : speaker(who), isLow(low), text(std::move(line)), name(std::move(speakerName)) {}
};

class TalkLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -230;
  static constexpr float kFirstLock = 1.0f;
  static constexpr float kLineLock = 0.5f;

  static TalkLayer* create();
  bool init() override;

  // Stores a copy of the lines and the dialogue's story type; an empty list hides the layer,
  // otherwise line 0 shows and the next line is 1.
  void setData(std::vector<talk_data_t> lines, StoryLayer::StoryType type);
  // Shows the next line, or ends the dialogue after the last one.
  void onBtnContinueClick(engine::Ref* sender);
  void onTimeCanTouch(float dt);

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  std::string getDescription() const override { return "TalkLayer"; }

  bool canTouch() const { return m_canTouch; }
  int getNextIndex() const { return m_index; }
  StoryLayer::StoryType getStoryType() const { return m_type; }
  engine::ImageView* getBox() const { return m_box; }
  engine::ImageView* getFrame() const { return m_frame; }
  engine::ImageView* getPortrait() const { return m_portrait; }
  engine::LabelWidget* getNameLabel() const { return m_name; }
  engine::LabelWidget* getTextLabel() const { return m_text; }

 private:
  void updateTalkUI(const talk_data_t& line);

  engine::ImageView* m_box = nullptr;
  engine::ImageView* m_frame = nullptr;
  engine::ImageView* m_portrait = nullptr;
  engine::LabelWidget* m_name = nullptr;
  engine::LabelWidget* m_text = nullptr;
  engine::ImageView* m_marker = nullptr;
  std::vector<talk_data_t> m_lines;
  int m_index = 0;
  bool m_canTouch = false;
  StoryLayer::StoryType m_type = -1;
};
