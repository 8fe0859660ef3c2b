#pragma once
// Adapts layouts drawn for the 640 x 960 design screen to taller windows (fixed-width policy): moves
// nodes and widgets up by the extra height (kept at the top) or by half of it (kept centred),
// stretches panels to fill it, and draws a dark outline behind text labels.

namespace engine {
class Node;
class Widget;
class LabelWidget;
}  // namespace engine

class ViewHelper {
 public:
  enum ViewAttachType { kAttachToTop = 0, kAttachToCenter = 1 };
  static constexpr float kDesignHeight = 960.0f;

  // Window height minus 960 (0 on a 640 x 960 window or with the exact-fit policy).
  static float getExtraHeight();

  // Type 0 moves up by the extra height, type 1 by half of it; other types and null do nothing.
  static void attachTo(engine::Node* node, int type);
  static void attachTo(engine::Widget* widget, int type);
  // The node's content size grows by the extra height.
  static void resetSize(engine::Node* node);
  // The widget's size grows by the extra height and it moves down by as much (keeps its top).
  static void resetSize(engine::Widget* widget);
  // Four black copies of a text label's texture behind it (earlier copies are replaced). Nothing for
  // a node that is not a text label.
  static void addTextBorder(engine::Node* node);
  // The same on the text label that draws the widget.
  static void addTextBorder(engine::LabelWidget* widget);

 private:
  static float attachOffset(int type);
};
