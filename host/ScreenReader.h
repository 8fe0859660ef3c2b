#pragma once
// What the running screen shows, read generically from the engine's scene tree: the scene (its
// class and the game's scene-state number), the texts, buttons and input fields of the screen, and
// the pop-ups over it, each with its own texts, buttons and fields.
//
// A pop-up is a layer in front of the screen: a direct child of the scene at z 100 or more (toasts,
// the busy cover, message boxes), or any layer that takes touches at a negative priority, before
// everything of the screen (alerts, modal layers); a menu is never one by itself. What lies inside a pop-up is
// listed with the pop-up, not with the screen.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace host {

struct ScreenPart {
  std::string title;                 // the pop-up's class ("" for the screen itself)
  std::vector<std::string> texts;    // shown texts in tree order, empty ones skipped
  std::vector<std::string> buttons;  // shown buttons and menu items: their name, else their title
  std::vector<std::string> fields;   // input fields as name=shown text
  bool operator==(const ScreenPart& o) const {
    return title == o.title && texts == o.texts && buttons == o.buttons && fields == o.fields;
  }
};

struct ScreenView {
  std::string scene;  // the running scene's class; empty when nothing runs
  int state = -1;     // the game's scene-state number, -1 when the scene has none
  ScreenPart screen;
  std::vector<ScreenPart> popups;  // back to front

  // The scene and its pop-ups' classes: what changes when the player sees another screen.
  std::string outline() const;
  // Any text, button or field name equal to `text`.
  bool shows(const std::string& text) const;
  // Several indented lines, ending in a newline.
  std::string format() const;
};

ScreenView readScreen(engine::Scene* scene);

// The class name a node is shown by: the engine's description, or the C++ class when the
// description is only the engine's kind ("Scene", "Layer", ...).
std::string kindOf(const engine::Node* node);
// Drawn: visible with every ancestor, and no widget on the way disabled.
bool isShown(const engine::Node* node);
// The scene-state number of a game scene, -1 for another.
int sceneStateOf(engine::Scene* scene);
// Calls `fn` on every node under `root` (root first, depth first, children in order).
void forEachNode(engine::Node* root, const std::function<void(engine::Node*)>& fn);
// True for a layer that the reader lists as a pop-up (see above).
bool isPopup(const engine::Node* node);

}  // namespace host
