#pragma once
// The world chat (scene state 34): every player's lines, asked for every 3 seconds once a line has
// come, and the player's own lines, each costing one horn (without a horn the chat button offers to
// buy some). A sender above VIP level 3 carries the mark "(V<level>)" after the name and the line
// takes that level's colour.

#include <string>
#include <vector>

#include "core/Record/chat_item.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/EditBox.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_chats_create;
class m_chats_index;
class m_stores_create;
}  // namespace game

class LayerBase;
namespace engine {
class LabelWidget;
class Ref;
class ScrollView;
class TextField;
}  // namespace engine

class sc_chat : public SceneBase, public engine::EditBoxDelegate {
 public:
  static constexpr size_t kMaxLines = 50;
  static constexpr float kPollSeconds = 3.0f;
  static constexpr int kHorn = 6074;
  static constexpr int kHornPrice = 10;

  static sc_chat* create();
  sc_chat();
  sceneState_t GetSceneState() override { return SS_Chat; }
  void UpdateScene(float dt) override;
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "sc_chat"; }

  void editBoxReturn(engine::EditBox*) override {}
  void editBoxEditingDidEnd(engine::EditBox* box) override;

  void push_chat(const char* sender, const char* text);
  void ShowChatList();
  void UpDateChatNumber();
  static int GetContendLen(const char* text, int length);
  // The colour of a line by the VIP mark in its sender's name.
  static engine::Color3B vipColour(const std::string& sender);
  // The level in a sender's "(V<level>)" mark, 0 without one.
  static int vipLevelOf(const std::string& sender);

  void on_touch_chat(engine::Ref*);
  void on_touch_cancle(engine::Ref*);
  void on_touch_send(engine::Ref*);
  void on_touch_buy(engine::Ref*);

  const std::vector<chat_item>& getLines() const { return m_lines; }
  int getLastId() const { return m_lastId; }
  int getTextUnits() const { return m_textUnits; }
  engine::ScrollView* getList() const { return m_list; }

 private:
  void on_recv_get_list(const game::m_chats_index* payload);
  void on_recv_chat(const game::m_chats_create* payload);
  void on_recv_buy_item(const game::m_stores_create* payload);
  void closeInput();
  static int unitsOf(const char* text);

  engine::RefPtr<LayerBase> m_chatLayer;
  engine::RefPtr<LayerBase> m_inputLayer;
  engine::ScrollView* m_list = nullptr;
  engine::TextField* m_field = nullptr;
  engine::EditBox* m_box = nullptr;
  engine::LabelWidget* m_hornLabel = nullptr;
  std::vector<chat_item> m_lines;
  int m_lineCount = 0;
  int m_textUnits = 0;
  int m_lastId = 0;
  float m_pollClock = 0;
};
