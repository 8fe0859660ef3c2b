#pragma once
// Acts on the running screen the way a finger and a keyboard would: taps a control or field found by
// name (or a button or menu item by its shown title), and types into an edit box or text field.
// Every touch goes through the director's touch dispatcher at the centre of the target, so a
// covered target is refused, not reached.
//
// Where a name repeats (the same button in every row, two stacked pop-ups with "btn_close"), the
// pick chooses: a number N (or the name written "NAME#N", as the screen lists it) takes the N-th of
// that name in listing order; a text takes the one that text is shown nearest to (the smallest
// part of the tree holding both), or the one inside the row of that name ("task_30001"); no pick
// takes the topmost: the front-most pop-up first, and in it
// the first in listing order that a touch reaches.

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace host {

class ScreenDriver {
 public:
  // "" on success, else why nothing was tapped. `touched`, when given, receives what was touched
  // ("btn_get#2 in pop-up DailyActivity").
  std::string tap(engine::Scene* scene, const std::string& nameOrTitle, const std::string& pick = "",
                  std::string* touched = nullptr);
  // Replaces the field's text by `text` as typed (the field's input rules apply) and presses
  // return. "" on success, else why. `done`, when given, receives what was done: the field and what
  // it holds now (its length only for a password field).
  std::string type(engine::Scene* scene, const std::string& name, const std::string& text,
                   std::string* done = nullptr);
  // Touch down on the named target, `seconds` later touch up (the caller runs the frames between).
  std::string pressDown(engine::Scene* scene, const std::string& nameOrTitle, const std::string& pick = "",
                        std::string* touched = nullptr);
  // Touch down for a drag: as pressDown, but the touch may land on any widget inside the named one
  // (a list's rows), since the list takes the touch over once the finger moves.
  std::string pressDownToDrag(engine::Scene* scene, const std::string& name, std::string* touched = nullptr);
  // A touch at a point of the design (640 wide), down and up: what a finger does where no control is
  // named (a tutorial step that any touch closes, a spotlight's centre). `touched` receives what took
  // the touch ("bt_chuangguan", "GuideLayer", "no one"). "" on success, else why nothing was touched.
  std::string touchAt(float x, float y, std::string* touched = nullptr);
  // Lifts the finger where it is now.
  std::string release();
  // Moves the finger that is down by (dx, dy) points from where it is. "" on success, else why.
  std::string moveBy(float dx, float dy);

 private:
  // The target the name and pick choose that a touch at its centre may reach, or the reason none
  // does. `fieldsOnly` looks among the input fields alone.
  engine::Node* findTarget(engine::Scene* scene, const std::string& nameOrTitle, const std::string& pick,
                           bool fieldsOnly, std::string& why, std::string& touched);
  std::string touchDown(engine::Node* target, bool insideCounts = false);

  static constexpr int kFinger = 0;
  bool down_ = false;
  float downX_ = 0, downY_ = 0;  // where the finger went down
  float atX_ = 0, atY_ = 0;      // where it is now
};

}  // namespace host
