#pragma once
// What the running screen shows, read generically from the engine's scene tree: the scene (its
// class and the game's scene-state number), the texts, controls and input fields of the screen, and
// the pop-ups over it, each with its own texts, controls and fields.
//
// A pop-up is a layer in front of the screen: a direct child of the scene at z 100 or more (toasts,
// the busy cover, message boxes), or any layer that takes touches at a negative priority, before
// everything of the screen (alerts, modal layers); a menu is never one by itself. What lies inside a pop-up is
// listed with the pop-up, not with the screen.
//
// Controls are what a finger can touch: buttons (by name, else by title), enabled menu items (by
// name, else by their label's text) and any other touch-enabled widget that answers a touch and has
// a name. Fields are edit boxes and text fields. A name that occurs more than once on the whole
// view is written with its number, "btn_get#2", counted over the screen, then the pop-ups from back
// to front: exactly what a script types to pick that one.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace host {

struct ScreenPart {
  std::string kind;                  // the pop-up's class ("" for the screen itself)
  std::string title;                 // its class, and its name when it has one
  std::vector<std::string> texts;    // shown texts in tree order, empty ones skipped
  std::vector<std::string> buttons;  // controls: their name, else their title
  std::vector<std::string> fields;   // input fields as name=shown text
  // The nodes behind `buttons` and `fields`, in the same order (not compared).
  std::vector<engine::Node*> buttonNodes;
  std::vector<engine::Node*> fieldNodes;
  engine::Node* root = nullptr;  // the pop-up's layer, or the scene
  bool operator==(const ScreenPart& o) const {
    return title == o.title && texts == o.texts && buttons == o.buttons && fields == o.fields;
  }
  bool operator!=(const ScreenPart& o) const { return !(*this == o); }
};

// One control or field of a view, as a script names it.
struct ScreenControl {
  std::string name;    // as listed ("" never: unnamed controls are listed by title or kind)
  int number = 0;      // 1.. among the controls of that name on the whole view; 0 when the name is unique
  size_t part = 0;     // 0 the screen, 1.. the pop-ups from back to front
  bool field = false;  // an edit box or a text field
  engine::Node* node = nullptr;
  // The name as listed: "btn_get#2" for a repeated name.
  std::string label() const { return number > 0 ? name + "#" + std::to_string(number) : name; }
};

struct ScreenView {
  std::string scene;  // the running scene's class; empty when nothing runs
  int state = -1;     // the game's scene-state number, -1 when the scene has none
  ScreenPart screen;
  std::vector<ScreenPart> popups;  // back to front

  // The screen itself and then its pop-ups, back to front.
  const ScreenPart& part(size_t i) const { return i == 0 ? screen : popups[i - 1]; }
  size_t partCount() const { return popups.size() + 1; }
  // Every control and field in listing order, numbered where a name repeats.
  std::vector<ScreenControl> controls() const;

  // The scene and its pop-ups' classes: what changes when the player sees another screen.
  std::string outline() const;
  // Any text, control or field name (plain or numbered) equal to `text`.
  bool shows(const std::string& text) const;
  // Several indented lines, ending in a newline.
  std::string format() const;
  // What differs from `before` on the same outline: the heading "screen <class> state <n> changed",
  // then only the lines that differ (under their pop-up's line); "" when nothing differs.
  std::string formatChanges(const ScreenView& before) const;
  bool operator==(const ScreenView& o) const {
    return scene == o.scene && state == o.state && screen == o.screen && popups == o.popups;
  }
  bool operator!=(const ScreenView& o) const { return !(*this == o); }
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
// The texts a node and its shown subtree show, as the reader lists them (pop-ups inside left out).
std::vector<std::string> textsUnder(engine::Node* node);
// True for the pop-up that reports a failure to the player (the shared message box).
bool isErrorPopup(const ScreenPart& part);

}  // namespace host
