/*
 * Supplies the small value types for 2D layout and colour, with their arithmetic defined inline.
 * Points and sizes combine into rectangles, and AffineTransform maps points directly and
 * rectangles by way of their corners. Operations return new values, apart from the in-place += of
 * Point. Equality compares floats exactly, so values that were computed along different routes may
 * differ by rounding.
 */
#pragma once
// Plain value types of the engine: points, sizes, rectangles, colours and the 2D affine transform.
// Coordinates are design points, origin bottom-left, y up. Rotation is in degrees, clockwise positive.

#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
  float x = 0;
  float y = 0;
  Point() = default;
  Point(float x_, float y_) : x(x_), y(y_) {}
  Point operator+(const Point& o) const { return Point(x + o.x, y + o.y); }
  Point operator-(const Point& o) const { return Point(x - o.x, y - o.y); }
  Point operator*(float s) const { return Point(x * s, y * s); }
  Point operator-() const { return Point(-x, -y); }
  Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Point& o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Point& o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0;
  float height = 0;
  Size() = default;
  Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
};

// Assumes a size that is not negative. With width -5, getMaxX() lies below getMinX() and
// containsPoint() is false for every point.
struct Rect {
  Point origin;
  Size size;
  Rect() = default;
  Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  Rect(const Point& o, const Size& s) : origin(o), size(s) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height / 2; }
  // Edges included.
  bool containsPoint(const Point& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Tests for a gap on either axis and negates it. The comparisons are strict, so touching edges
  // count: x ranges 0 to 10 and 10 to 20 intersect.
  bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  Color3B() = default;
  Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }
  static Color3B white() { return Color3B(255, 255, 255); }
  static Color3B black() { return Color3B(0, 0, 0); }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  Color4B() = default;
  Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Channels are floats with 1 as the default, and nothing here clamps them to a range.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  Color4F() = default;
  Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static AffineTransform identity() { return AffineTransform(); }
  Point apply(const Point& p) const { return Point(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
  // this after other: (this * other)(p) = this(other(p))
  AffineTransform concat(const AffineTransform& o) const {
    // Order matters. With this scaling by 2 and o moving x by 3, tx becomes 2 * 3 = 6, so x = 1
    // maps to 2 * 1 + 6 = 8, the same as moving to 4 and then doubling.
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The offset of o passes through this transform's linear part before this one's own offset is
    // added.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    AffineTransform r;
    // A zero determinant means the plane collapses onto a line or point and has no inverse; the
    // caller gets the identity, with no sign of failure.
    if (det == 0) return r;
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the offset in the inverted axes. For scale 2 and tx 6, det is 4 and tx becomes (0 - 2
    // * 6) / 4 = -3, so x = 8 maps back to 0.5 * 8 - 3 = 1.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
  }
  Rect applyToRect(const Rect& rc) const;
};

// Gives the upright box around the transformed corners, which is larger than the shape itself when
// the rotation is not a multiple of 90 degrees. All four corners are needed, since any of them can
// become the extreme one. With a = 0, b = 1, c = -1, d = 0, the rectangle (0, 0, 4, 2) has corners
// at x 0 or -2 and y 0 or 4, giving (-2, 0, 2, 4).
inline Rect AffineTransform::applyToRect(const Rect& rc) const {
  Point p[4] = {apply(Point(rc.getMinX(), rc.getMinY())), apply(Point(rc.getMaxX(), rc.getMinY())),
                apply(Point(rc.getMinX(), rc.getMaxY())), apply(Point(rc.getMaxX(), rc.getMaxY()))};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (auto& q : p) {
    minX = std::fmin(minX, q.x);
    maxX = std::fmax(maxX, q.x);
    minY = std::fmin(minY, q.y);
    maxY = std::fmax(maxY, q.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
