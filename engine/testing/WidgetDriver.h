#pragma once
// Widget-level driving of the running scene for tests and the desktop host: tap, drag or long-press
// a widget by name, type into edit boxes and text fields, list what the screen shows, and see which
// armature movements were played.
//
// A tap checks the widget first and fails with the reason when it cannot be tapped: no such widget,
// hidden (itself or an ancestor), disabled, of no size on the window (zero width or height, or scaled
// to nothing), not touch enabled, or covered (the touch at its centre
// was claimed by another delegate or went to another widget).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Armature.h"
#include "engine/base/Geometry.h"

namespace engine {

class EditBox;
class MenuItem;
class Node;
class TextField;
class Widget;

namespace testing {

class Harness;

class WidgetDriver {
 public:
  explicit WidgetDriver(Harness& harness) : h_(harness) {}

  // First widget of that name in the running scene (any layer, nested ones included).
  Widget* find(const std::string& name) const;
  // Why the widget cannot take a tap at its centre now ("" when it can).
  std::string whyNotTappable(Widget* widget) const;

  // Whether a finger put on the widget's centre now reaches it (nothing of any layer lies over it),
  // without a tap: the touch is pressed and then cancelled, so no handler runs but `Began`/`Canceled`.
  ::testing::AssertionResult reaches(const std::string& name);

  // By name: the first widget of that name, else the first menu item (an alert's buttons).
  ::testing::AssertionResult tap(const std::string& name);
  ::testing::AssertionResult tap(Widget* widget);
  // Touch down on the item's centre, which its menu must take for that item, and lift.
  ::testing::AssertionResult tap(MenuItem* item);
  // Touch down on the widget's centre, move by `delta` in `steps` steps, lift.
  ::testing::AssertionResult drag(const std::string& name, const Point& delta, int steps = 8);
  // Touch down on the widget, hold for `seconds` of frames, lift.
  ::testing::AssertionResult longPress(const std::string& name, double seconds);

  // Types into an edit box (found by node name) or a text field (found by widget name); with
  // `finish` the edit box's return key is pressed (a text field is detached).
  ::testing::AssertionResult typeInto(const std::string& name, const std::string& text, bool finish = true);
  ::testing::AssertionResult typeInto(EditBox* box, const std::string& text, bool finish = true);

  // Texts shown in the running scene, in tree order: label widgets, button titles, atlas labels,
  // text fields and edit boxes (their displayed text), rich labels (plain text), and text labels
  // and character-map labels placed as nodes. Empty ones skipped.
  std::vector<std::string> visibleTexts() const;
  // Names of the buttons shown (visible and enabled, ancestors too), in tree order.
  std::vector<std::string> visibleButtons() const;
  // Every armature movement played since the last clear.
  const std::vector<ArmaturePlayRecord>& armatureMovements() const;
  void clearArmatureMovements();

 private:
  ::testing::AssertionResult press(Widget* widget, Point& at);
  Harness& h_;
};

}  // namespace testing
}  // namespace engine
