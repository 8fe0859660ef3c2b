#pragma once
// The altar: four team-wide attributes (life, defence, power, attack), each with its own experience
// and level. The player picks an attribute, then offers reserve heroes and hero souls; each offering
// adds experience by star, previewed at once; confirming sends the whole batch, after which the
// offered heroes and souls leave the player record and the attribute keeps its new experience. An
// attribute's level never passes the player's level, and each opens at a player level of its own.

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_teams_upgrade;
}  // namespace game

class LayerBase;
namespace engine {
class Armature;
class ImageView;
class LabelWidget;
class Widget;
}  // namespace engine

typedef int KouJue_Type;
enum : KouJue_Type { KouJue_Ming = 0, KouJue_Fang = 1, KouJue_Qi = 2, KouJue_Gong = 3 };

// One piece that can be offered: a reserve hero or a stack of souls.
struct S_Piece_Info {
  bool active = true;
  int count = 1;
  engine::ImageView* background = nullptr;
  engine::ImageView* head = nullptr;
  engine::ImageView* frame = nullptr;
  engine::ImageView* badge = nullptr;
  engine::LabelWidget* countLabel = nullptr;
  engine::LabelWidget* name = nullptr;
  std::string uniqueId;
  int star = 0;
  void Gray();
};

class SC_KouJue : public SceneBase {
 public:
  // Experience of one offering by star 2 to 6.
  static int heroValue(int star);
  static int soulValue(int star);

  static SC_KouJue* create();
  SC_KouJue();
  ~SC_KouJue() override;
  sceneState_t GetSceneState() override { return SS_KouJue; }
  void UpdateScene(float) override {}
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_KouJue"; }

  int getMode() const { return m_mode; }
  int getSelected() const { return m_selected; }
  int getPreviewExp() const { return m_previewExp; }
  int getPreviewLevel() const { return m_previewLevel; }
  const std::vector<std::string>& getOfferedHeroes() const { return m_heroes; }
  const std::map<std::string, int>& getOfferedSouls() const { return m_souls; }
  const std::vector<S_Piece_Info>& getHeroPieces() const { return m_heroPieces; }
  const std::vector<S_Piece_Info>& getSoulPieces() const { return m_soulPieces; }
  static std::string heroPieceName(int k);
  static std::string soulPieceName(int k);

 private:
  struct Attribute;
  static const Attribute& attribute(int index);
  static int experienceOf(int index);
  static void setExperienceOf(int index, int exp);
  void _updateShowLabel(int index);
  void _updateSelectState();
  void _onTouchFourBeast(engine::Ref* sender);
  void SelectLayer(bool on);
  void UpdateLayer(bool on);
  void ChangeLayer(int n);
  void _updateLabel();
  void updateUI();
  void ResetPiece();
  void addPiece(engine::Widget* panel, std::vector<S_Piece_Info>& pieces, int id, const std::string& name, int star,
                const std::string& uniqueId, int count, bool soul, float height);
  void open(int index);
  void OnTouchMing(engine::Ref*);
  void OnTouchFang(engine::Ref*) { open(KouJue_Fang); }
  void OnTouchQi(engine::Ref*) { open(KouJue_Qi); }
  void OnTouchGong(engine::Ref*) { open(KouJue_Gong); }
  void OnTouchDragLeft(engine::Ref* sender);
  void OnTouchDragRight(engine::Ref* sender);
  void _OntouchDragRight(int k);
  void OnTouchSure(engine::Ref*);
  void OnTouchAlertOk();
  void OnTouchAlertCancel() {}
  void OnTouchExit(engine::Ref*);
  void Hint(bool on);
  void HintSure(engine::Ref*);
  void HintExit(engine::Ref*);
  void HideAnimal();
  void onRecvJitanUpdate(const game::m_teams_upgrade*);
  bool wouldPassPlayer(int gain) const;

  int m_mode = 1;
  int m_selected = -1;
  int m_highlighted = 0;
  engine::RefPtr<LayerBase> m_layout;
  std::vector<std::string> m_heroes;
  std::map<std::string, int> m_souls;
  std::vector<S_Piece_Info> m_heroPieces;
  std::vector<S_Piece_Info> m_soulPieces;
  int m_previewExp = 0;
  int m_previewLevel = 0;
  engine::LabelWidget* m_offerLabels[3] = {};
  engine::LabelWidget* m_bonusCaption = nullptr;
  engine::Widget* m_success = nullptr;
  engine::Armature* m_stars = nullptr;
  static bool s_valuable;
};
