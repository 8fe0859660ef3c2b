/*
 * Appends each drawing call as a value to one list, which keeps call order and grows until clear()
 * is called.
 */
#include "engine/scene/DrawNode.h"

namespace engine {

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::drawDot(const Point& pos, float radius, const Color4F& color) {
  Primitive p;
  p.kind = Kind::Dot;
  // A dot stores a single point, a segment two, and a polygon its whole vertex list; only polygons
  // set a border colour.
  p.points = {pos};
  p.radius = radius;
  p.fill = color;
  primitives_.push_back(p);
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
  Primitive p;
  p.kind = Kind::Segment;
  p.points = {from, to};
  p.radius = radius;
  p.fill = color;
  primitives_.push_back(p);
}

void DrawNode::drawPolygon(const std::vector<Point>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
  Primitive p;
  p.kind = Kind::Polygon;
  // The vertices are copied, so the caller may reuse its vector.
  p.points = points;
  p.radius = borderWidth;
  p.fill = fill;
  p.border = border;
  primitives_.push_back(p);
}

}  // namespace engine
