#pragma once
// Records drawing primitives (dots, segments, polygons) for inspection; nothing is rasterised.

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
 public:
  enum class Kind { Dot, Segment, Polygon };
  struct Primitive {
    Kind kind = Kind::Dot;
    std::vector<Point> points;
    float radius = 0;  // dot radius, segment half width, polygon border width
    Color4F fill;
    Color4F border;
  };

  static DrawNode* create();
  std::string getDescription() const override { return "DrawNode"; }

  void drawDot(const Point& pos, float radius, const Color4F& color);
  void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
  void drawPolygon(const std::vector<Point>& points, const Color4F& fill, float borderWidth, const Color4F& border);
  void clear() { primitives_.clear(); }
  const std::vector<Primitive>& getPrimitives() const { return primitives_; }

 private:
  std::vector<Primitive> primitives_;
};

}  // namespace engine
