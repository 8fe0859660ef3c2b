/*
 * Remembers where a finger started, where it is and where it was before its latest move.
 */
#pragma once
// One finger on the screen, in design points (origin bottom-left).

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
 public:
  Touch() = default;
  Touch(int id, const Point& p) : id_(id), location_(p), previous_(p), start_(p) {}

  int getId() const { return id_; }
  Point getLocation() const { return location_; }
  Point getPreviousLocation() const { return previous_; }
  Point getStartLocation() const { return start_; }
  Point getDelta() const { return location_ - previous_; }

  // Moving from (10, 10) to (13, 14) makes getDelta() (3, 4); a further move to the same point
  // makes it zero.
  void moveTo(const Point& p) {
    previous_ = location_;
    location_ = p;
  }

 private:
  int id_ = 0;
  Point location_;
  Point previous_;
  Point start_;
};

}  // namespace engine
