#pragma once
// Shows part of a sprite: a percentage of a bar (filling from the midpoint along the change rate) or
// of a radial sweep. The content size is the sprite's.

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
 public:
  enum class Type { Radial, Bar };
  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;
  bool initWithSprite(Sprite* sprite);
  std::string getDescription() const override { return "ProgressTimer"; }
  std::string dumpDetails() const override;

  Sprite* getSprite() const { return sprite_; }
  void setType(Type t) { type_ = t; }
  Type getType() const { return type_; }
  // Clamped to [0, 100].
  void setPercentage(float p);
  float getPercentage() const { return percentage_; }
  void setMidpoint(const Point& p) { midpoint_ = p; }
  const Point& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Point& p) { barChangeRate_ = p; }
  const Point& getBarChangeRate() const { return barChangeRate_; }
  void setReverseDirection(bool r) { reverse_ = r; }
  bool isReverseDirection() const { return reverse_; }

 private:
  Sprite* sprite_ = nullptr;
  Type type_ = Type::Radial;
  float percentage_ = 0;
  Point midpoint_{0.5f, 0.5f};
  Point barChangeRate_{1, 1};
  bool reverse_ = false;
};

}  // namespace engine
