#pragma once
// The effect animations several screens share: the effect of each skill in a battle (with its
// sound), the celebrations of an equipment upgrade and of a fragment combination, hint marks on
// buttons, lightning and the entry explosion in battle, and builders of shake and flash sequences.
// Every file lies under "res/anim/". Sheets and armature files stay loaded after use (except the
// lightning sheet).

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Armature;
class Node;
class Sequence;
class Widget;
}  // namespace engine

class AnimationHelper : public engine::Ref {
 public:
  static constexpr int kEffectZOrder = 99;
  static constexpr int kHintTag = 20;

  // The process-wide instance (a static object, never deleted before exit).
  static AnimationHelper* getInstance();

  // [pause of delay when > 0] then `times` x (move by (dx, dy), move back), each half a period.
  static engine::Sequence* getShakeAnimation(float delay, int times, float period, float dx, float dy);
  // [pause of delay when > 0] then `times` x (fade to opacity, fade out), each half a period.
  static engine::Sequence* getFlashAnimation(float delay, int times, float period, int opacity);

  // The skill's effect on node (nothing for a skill without one), then the skill's sound.
  void playSkillAnimation(engine::Node* node, int skillId, bool flip, const engine::Point& position);
  // The equipment upgrade celebration; levels: the levels the upgrade gained.
  void playEquipUpdateAnimation(int levels);
  // The celebration of combined skill fragments.
  void playCanshuAnimation();
  void addAnimationForTishi(engine::Widget* widget);
  void addAnimationForJunji(engine::Widget* widget);
  void playLightningAnimation(engine::Node* node, float delay);
  // Only for an enemy fighter; anything else is left alone.
  void playEnterBomb(engine::Node* fighter, float delay);
  // The armature `armatureName` of "<file>.ExportJson" as a renderer of the widget (null widget: null).
  engine::Armature* playAnimation(engine::Widget* widget, const std::string& file, const std::string& armatureName,
                                  int ignored, int index, bool loop, bool flipX, const engine::Point& position);

  bool getFlip() const { return m_flip; }
  const engine::Point& getEffectPosition() const { return m_position; }

  // "res/anim/X.ExportJson" registered, armature X created and its animation 0 played (looping when
  // asked, else as exported); null when the armature cannot be made.
  static engine::Armature* createArmature(const std::string& name, bool loop = false);

 private:
  AnimationHelper();
  void playSkillEffect(engine::Node* node, int skillId);
  void addHintMark(engine::Widget* widget, const engine::Point& position, float scaleX, float scaleY);

  bool m_flip = false;
  engine::Point m_position;
};
