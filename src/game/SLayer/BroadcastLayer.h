#pragma once
// The broadcast bar at the top of the window (shared overlay 102): server notices (a player's name
// and what that player won) scroll from right to left one after another, mixed with built-in tips.
// When the queue runs dry the bar asks the server for newer notices. The bar has no layout: a
// background strip and a frame, plus the text label made on first use.

#include <functional>
#include <string>
#include <vector>

#include "game/SLayer/ShareLayer.h"

namespace game {
class m_notices_index;
}  // namespace game

namespace engine {
class Label;
}
class SceneBase;

class BroadcastLayer : public ShareLayer {
 public:
  // A text enters at this x and leaves once its right end has passed kEndX.
  static constexpr float kStartX = 630.0f;
  static constexpr float kEndX = 50.0f;
  static constexpr int kTipCount = 14;
  // The longest notice line shown, in bytes (cut on a character boundary).
  static constexpr size_t kMaxNoticeBytes = 255;

  static BroadcastLayer* create() { return new BroadcastLayer(); }

  void SetCurrentSceneBase(SceneBase* scene) { m_scene = scene; }
  SceneBase* GetCurrentSceneBase() const { return m_scene; }

  // Queues a copy of `text`; into an empty queue it shows at once at the current x.
  void PushContent(const char* text);
  // One frame of scrolling (driven by the overlay manager from the running screen's update).
  void messUpdate();
  // Formats one notice (see noticeText) and queues it.
  void getStrTo(int type, const char* name, std::vector<int> items);
  // Key 1702: the notices the server returned.
  void onRecNotice(const game::m_notices_index* payload);
  void onEnter() override;

  // The text of a notice of `type` for player `name` with its item numbers; empty for an unknown
  // type or too few items.
  static std::string noticeText(int type, const std::string& name, const std::vector<int>& items);
  // The key of built-in tip i (0-13).
  static const char* tipKey(int index);

  // Draws the 0-99 number that decides whether a tip follows a notice. Null restores the default
  // (the C generator, seeded with the time on each reply).
  static void setDrawForTest(std::function<int()> draw);

  const std::vector<std::string>& getQueue() const { return m_queue; }
  engine::Label* getLabel() const { return m_label; }
  float getTextX() const { return m_x; }
  float getTextY() const { return m_y; }
  int getTipIndex() const { return m_tipIndex; }
  std::string getDescription() const override { return "BroadcastLayer"; }

 private:
  BroadcastLayer();

  SceneBase* m_scene = nullptr;
  std::vector<std::string> m_queue;
  engine::Label* m_label = nullptr;
  float m_x = kStartX;
  float m_y = 0;
  int m_tipIndex = 0;
};
