#pragma once
// Acts on the running screen the way a finger and a keyboard would: taps a button, widget, menu
// item or edit box found by name (or a button or menu item by its shown title), and types into an
// edit box or text field. Every touch goes through the director's touch dispatcher at the centre
// of the target, so a covered target is refused, not reached.

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace host {

class ScreenDriver {
 public:
  // "" on success, else why nothing was tapped.
  std::string tap(engine::Scene* scene, const std::string& nameOrTitle);
  // Replaces the field's text by `text` as typed (the field's input rules apply) and presses
  // return. "" on success, else why.
  std::string type(engine::Scene* scene, const std::string& name, const std::string& text);
  // Touch down on the named target, `seconds` later touch up (the caller runs the frames between).
  std::string pressDown(engine::Scene* scene, const std::string& nameOrTitle);
  std::string release();

 private:
  // The front-most shown target of that name or title that a touch at its centre reaches, or the
  // reason none does.
  engine::Node* findTarget(engine::Scene* scene, const std::string& nameOrTitle, std::string& why);
  std::string touchDown(engine::Node* target);

  static constexpr int kFinger = 0;
  bool down_ = false;
  float downX_ = 0, downY_ = 0;
};

}  // namespace host
