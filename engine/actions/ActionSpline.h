#pragma once
// Moves along a cardinal spline through control points over the duration. "To" points are positions;
// "By" points are offsets from the position at start. Catmull-Rom is the cardinal spline with
// tension 0.5. The time is split evenly between the segments.

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class CardinalSplineTo : public ActionInterval {
 public:
  static CardinalSplineTo* create(double d, const std::vector<Point>& points, float tension);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  CardinalSplineTo* clone() const override { return create(duration_, points_, tension_); }
  std::string kind() const override { return "CardinalSplineTo"; }
  const std::vector<Point>& getPoints() const { return points_; }
  // The spline point at progress t (in the points' own space).
  Point pointAt(double t) const;

 protected:
  virtual Point origin() const { return Point(); }
  std::vector<Point> points_;
  float tension_ = 0;
};

class CardinalSplineBy : public CardinalSplineTo {
 public:
  static CardinalSplineBy* create(double d, const std::vector<Point>& points, float tension);
  void startWithTarget(Node* target) override;
  CardinalSplineBy* clone() const override { return create(duration_, points_, tension_); }
  std::string kind() const override { return "CardinalSplineBy"; }

 protected:
  Point origin() const override { return start_; }
  Point start_;
};

class CatmullRomTo : public CardinalSplineTo {
 public:
  static CatmullRomTo* create(double d, const std::vector<Point>& points);
  std::string kind() const override { return "CatmullRomTo"; }
};

class CatmullRomBy : public CardinalSplineBy {
 public:
  static CatmullRomBy* create(double d, const std::vector<Point>& points);
  std::string kind() const override { return "CatmullRomBy"; }
};

// Turns the node's camera about its centre: radius, z angle and x angle move from the start values by
// the deltas over the duration (degrees). Only the node's camera state changes; hit tests ignore it.
class OrbitCamera : public ActionInterval {
 public:
  static OrbitCamera* create(double d, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                             float angleX, float deltaAngleX);
  void update(double t) override;
  OrbitCamera* clone() const override {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
  }
  std::string kind() const override { return "OrbitCamera"; }

 private:
  float radius_ = 1, deltaRadius_ = 0, angleZ_ = 0, deltaAngleZ_ = 0, angleX_ = 0, deltaAngleX_ = 0;
};

}  // namespace engine
