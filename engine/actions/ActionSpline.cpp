/*
 * Moves a node along a smooth curve through control points, and separately sweeps a node's camera
 * values linearly. Each spline update turns progress into a segment plus a local position, blends
 * the four points around it and adds origin(), which is zero for absolute paths and the captured
 * start position for relative ones. The factories refuse an empty point list, and the evaluation
 * relies on that.
 */
#include "engine/actions/ActionSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Blends four points into the curve between p1 and p2; p0 and p3 only shape the tangents. At t = 0
// the weights are 0, 1, 0, 0 and at t = 1 they are 0, 0, 1, 0, so neighbouring segments meet
// exactly at the control points. A tension of 1 makes s zero and removes the outer points' pull.
Point cardinal(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float tension, float t) {
  const float t2 = t * t, t3 = t2 * t;
  const float s = (1 - tension) / 2;
  const float b1 = s * ((-t3 + (2 * t2)) - t);
  const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
  const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
  const float b4 = s * (t3 - t2);
  return Point(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

}  // namespace

CardinalSplineTo* CardinalSplineTo::create(double d, const std::vector<Point>& points, float tension) {
  if (points.empty()) return nullptr;
  return createWith<CardinalSplineTo>([&](CardinalSplineTo* a) {
    a->points_ = points;
    a->tension_ = tension;
    return a->initWithDuration(d);
  });
}

void CardinalSplineTo::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

Point CardinalSplineTo::pointAt(double t) const {
  const size_t n = points_.size();
  // A single point has no segment, and n - 2 below would wrap around as an unsigned value.
  if (n == 1 || t <= 0) return points_.front();
  if (t >= 1) return points_.back();
  const double segments = static_cast<double>(n - 1);
  size_t i = static_cast<size_t>(std::floor(t * segments));
  // Rounding can lift t * segments to n - 1 for t just under 1; stepping back keeps a valid
  // segment, with local at its end. With 4 points, t = 0.5 gives 1.5: segment 1, local 0.5.
  if (i >= n - 1) i = n - 2;
  const float local = static_cast<float>(t * segments - static_cast<double>(i));
  // The end segments lack an outer neighbour, so the end point stands in for it. The index is
  // signed because k - 1 is -1 in the first segment.
  auto at = [&](long k) { return points_[static_cast<size_t>(std::clamp<long>(k, 0, static_cast<long>(n) - 1))]; };
  const long k = static_cast<long>(i);
  return cardinal(at(k - 1), at(k), at(k + 1), at(k + 2), tension_, local);
}

void CardinalSplineTo::update(double t) {
  if (target_) target_->setPosition(origin() + pointAt(t));
}

CardinalSplineBy* CardinalSplineBy::create(double d, const std::vector<Point>& points, float tension) {
  if (points.empty()) return nullptr;
  return createWith<CardinalSplineBy>([&](CardinalSplineBy* a) {
    a->points_ = points;
    a->tension_ = tension;
    return a->initWithDuration(d);
  });
}

void CardinalSplineBy::startWithTarget(Node* target) {
  CardinalSplineTo::startWithTarget(target);
  // Captured at every start, so a repeated run continues from where the node is then.
  start_ = target->getPosition();
}

CatmullRomTo* CatmullRomTo::create(double d, const std::vector<Point>& points) {
  if (points.empty()) return nullptr;
  return createWith<CatmullRomTo>([&](CatmullRomTo* a) {
    a->points_ = points;
    a->tension_ = 0.5f;
    return a->initWithDuration(d);
  });
}

CatmullRomBy* CatmullRomBy::create(double d, const std::vector<Point>& points) {
  if (points.empty()) return nullptr;
  return createWith<CatmullRomBy>([&](CatmullRomBy* a) {
    a->points_ = points;
    a->tension_ = 0.5f;
    return a->initWithDuration(d);
  });
}

OrbitCamera* OrbitCamera::create(double d, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
  return createWith<OrbitCamera>([&](OrbitCamera* a) {
    a->radius_ = radius;
    a->deltaRadius_ = deltaRadius;
    a->angleZ_ = angleZ;
    a->deltaAngleZ_ = deltaAngleZ;
    a->angleX_ = angleX;
    a->deltaAngleX_ = deltaAngleX;
    return a->initWithDuration(d);
  });
}

void OrbitCamera::update(double t) {
  if (!target_) return;
  Node::Camera c;
  c.radius = static_cast<float>(radius_ + deltaRadius_ * t);
  c.angleZ = static_cast<float>(angleZ_ + deltaAngleZ_ * t);
  c.angleX = static_cast<float>(angleX_ + deltaAngleX_ * t);
  target_->setCamera(c);
}

}  // namespace engine
