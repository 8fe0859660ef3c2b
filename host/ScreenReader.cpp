/*
 * Flattens the node tree of a scene into parts, the screen first and then its pop-ups, each with
 * the texts, controls and fields it shows and the nodes behind them. The recursive walk opens a
 * new part at each pop-up it meets, so a pop-up's content is not mixed with what lies behind it.
 * From these parts the view numbers repeated names, prints itself, or prints what differs from an
 * earlier view. Names and nodes sit in parallel lists that must be filled together, since controls
 * are paired by index.
 */
#include "host/ScreenReader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/CharMapLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "game/Scene/SCUpdateResource.h"
#include "game/Scene/SceneBase.h"

namespace host {

namespace {

constexpr int kPopupZ = 100;

// __cxa_demangle allocates its result with malloc, so the pointer is released with std::free.
// "N6engine5LayerE" becomes "engine::Layer"; on failure the raw name is returned.
std::string demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// Escaping line breaks keeps each list on one output line, which formatChanges() relies on when it
// compares line by line.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else
      out += c;
  }
  return out + "\"";
}

// The first text shown by a label anywhere under `node`.
std::string labelTextUnder(engine::Node* node) {
  std::string found;
  forEachNode(node, [&](engine::Node* n) {
    // An empty label does not end the search; the first text that is not empty wins, parents
    // before children.
    if (!found.empty()) return;
    if (auto* l = dynamic_cast<engine::Label*>(n)) found = l->getString();
    else if (auto* c = dynamic_cast<engine::CharMapLabel*>(n)) found = c->getString();
  });
  return found;
}

// A label that draws the text of a widget or an edit box; that owner lists the text.
bool drawsOwnersText(const engine::Label* label) {
  engine::Node* parent = label->getParent();
  if (!parent) return false;
  if (auto* box = dynamic_cast<engine::EditBox*>(parent)) return box->getTextLabel() == label;
  // A widget's drawing nodes live under its renderer node.
  auto* owner = dynamic_cast<engine::Widget*>(parent->getParent());
  return owner && owner->getVirtualRenderer() == label;
}

// A widget other than a button that a touch reaches and something answers.
bool isTouchControl(engine::Widget* w) {
  return !w->getName().empty() && w->isTouchEnabled() && w->hasTouchListener();
}

void collect(engine::Node* node, ScreenPart& part, std::vector<ScreenPart>& popups, bool top) {
  if (!isShown(node)) return;
  // `top` marks the node a part starts from. Without it, the call below on the same pop-up would
  // find a pop-up again and never end.
  if (!top && isPopup(node)) {
    ScreenPart popup;
    popup.kind = kindOf(node);
    popup.title = node->getName().empty() ? popup.kind : popup.kind + " " + node->getName();
    popup.root = node;
    // Nested pop-ups are held back until their owner is stored: if A contains B and C follows A,
    // the order is A, B, C.
    std::vector<ScreenPart> nested;
    collect(node, popup, nested, true);
    popups.push_back(std::move(popup));
    for (ScreenPart& p : nested) popups.push_back(std::move(p));
    return;
  }
  auto text = [&](const std::string& s) {
    if (!s.empty()) part.texts.push_back(s);
  };
  // Both lists grow together, as controls() takes buttonNodes[b] for buttons[b]; the same holds
  // for the two field lists.
  auto control = [&](const std::string& name) {
    part.buttons.push_back(name);
    part.buttonNodes.push_back(node);
  };
  auto field = [&](const std::string& shown) {
    part.fields.push_back(node->getName() + "=" + quoted(shown));
    part.fieldNodes.push_back(node);
  };
  // Specific kinds come before the general Widget branch, which would otherwise take a LabelWidget
  // and lose its text. A button is listed whether or not it takes touches, under its name, else
  // its title, else its kind.
  if (auto* b = dynamic_cast<engine::Button*>(node)) {
    text(b->getTitleText());
    control(!b->getName().empty() ? b->getName() : !b->getTitleText().empty() ? b->getTitleText() : kindOf(b));
  } else if (auto* l = dynamic_cast<engine::LabelWidget*>(node)) {
    text(l->getStringValue());
    if (isTouchControl(l)) control(l->getName());
  } else if (auto* a = dynamic_cast<engine::AtlasLabel*>(node)) {
    text(a->getStringValue());
  } else if (auto* t = dynamic_cast<engine::TextField*>(node)) {
    text(t->getDisplayedText());
    // An empty field is listed as "" even if it displays something, which then appears among the
    // texts only. A filled one is listed with its displayed text, not the stored one.
    field(t->getStringValue().empty() ? std::string() : t->getDisplayedText());
  } else if (auto* e = dynamic_cast<engine::EditBox*>(node)) {
    text(e->getDisplayedText());
    field(e->getText().empty() ? std::string() : e->getDisplayedText());
  } else if (auto* r = dynamic_cast<engine::RichLabel*>(node)) {
    text(r->getPlainText());
  } else if (auto* lab = dynamic_cast<engine::Label*>(node)) {
    if (!drawsOwnersText(lab)) text(lab->getString());
  } else if (auto* c = dynamic_cast<engine::CharMapLabel*>(node)) {
    text(c->getString());
  } else if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
    // A disabled item is no control, but the labels under it are still collected as texts by the
    // walk over the children below.
    if (item->isEnabled()) {
      std::string name = !item->getName().empty() ? item->getName() : labelTextUnder(item);
      control(name.empty() ? kindOf(item) : name);
    }
  } else if (auto* w = dynamic_cast<engine::Widget*>(node)) {
    if (isTouchControl(w)) control(w->getName());
  }
  for (engine::Node* child : node->getChildren()) collect(child, part, popups, false);
}

}  // namespace

// Generic descriptions say nothing about a subclass, so these four are replaced by the name of the
// node's actual class, namespace included.
std::string kindOf(const engine::Node* node) {
  if (!node) return "";
  std::string d = node->getDescription();
  if (d == "Node" || d == "Scene" || d == "Layer" || d == "UILayer") return demangle(typeid(*node).name());
  return d;
}

// One invisible ancestor hides the whole branch. A disabled widget counts as hidden as well, along
// with everything under it.
bool isShown(const engine::Node* node) {
  for (const engine::Node* p = node; p; p = p->getParent()) {
    if (!p->isVisible()) return false;
    auto* w = dynamic_cast<const engine::Widget*>(p);
    if (w && !w->isEnabled()) return false;
  }
  return true;
}

// -1 stands for a scene without a state; outline() and heading() leave negative states out.
int sceneStateOf(engine::Scene* scene) {
  if (auto* s = dynamic_cast<SceneBase*>(scene)) return s->GetSceneState();
  if (auto* u = dynamic_cast<SCUpdateResource*>(scene)) return u->GetSceneState();
  return -1;
}

// Visits a node before its children and offers no way to stop, so callers after the first match
// keep a flag of their own.
void forEachNode(engine::Node* root, const std::function<void(engine::Node*)>& fn) {
  if (!root) return;
  fn(root);
  for (engine::Node* c : root->getChildren()) forEachNode(c, fn);
}

bool isPopup(const engine::Node* node) {
  auto* layer = dynamic_cast<const engine::Layer*>(node);
  // A menu is a control of whatever holds it, whatever its touch priority.
  if (!layer || dynamic_cast<const engine::Menu*>(node)) return false;
  const engine::Node* parent = node->getParent();
  // A direct child of the scene is a pop-up from z-order 100 on, so 99 is not enough. A layer
  // anywhere else, or lower, still counts if it is registered for touches with a negative
  // priority.
  if (parent && dynamic_cast<const engine::Scene*>(parent) && node->getZOrder() >= kPopupZ) return true;
  return layer->isRegisteredForTouches() && layer->getTouchPriority() < 0;
}

std::vector<ScreenControl> ScreenView::controls() const {
  std::vector<ScreenControl> out;
  std::map<std::string, int> count;
  for (size_t i = 0; i < partCount(); ++i) {
    const ScreenPart& p = part(i);
    // Within a part the buttons come first, then the fields in stored order; partLines() depends
    // on that order.
    for (size_t b = 0; b < p.buttons.size(); ++b) out.push_back({p.buttons[b], 0, i, false, p.buttonNodes[b]});
    for (size_t f = 0; f < p.fields.size(); ++f)
      out.push_back({p.fields[f].substr(0, p.fields[f].find('=')), 0, i, true, p.fieldNodes[f]});
  }
  // Counting comes first because a name gets numbers only if it repeats. They run across parts:
  // "btn_close" on the screen and in a pop-up become 1 and 2, while a single one stays 0.
  for (const ScreenControl& c : out) ++count[c.name];
  std::map<std::string, int> seen;
  for (ScreenControl& c : out)
    if (count[c.name] > 1) c.number = ++seen[c.name];
  return out;
}

std::string ScreenView::outline() const {
  if (scene.empty()) return "(no screen)";
  std::string s = scene;
  if (state >= 0) s += " state " + std::to_string(state);
  for (const ScreenPart& p : popups) s += " + " + p.title;
  return s;
}

// Texts must match as a whole, not in part; a control matches by its plain name or by its numbered
// label.
bool ScreenView::shows(const std::string& text) const {
  for (size_t i = 0; i < partCount(); ++i)
    for (const std::string& t : part(i).texts)
      if (t == text) return true;
  for (const ScreenControl& c : controls())
    if (c.name == text || c.label() == text) return true;
  return false;
}

namespace {

// The lines of one part: "texts: ...", "buttons: ...", "fields: ..." (the empty ones left out).
std::vector<std::string> partLines(const ScreenPart& p, const std::vector<ScreenControl>& controls, size_t index) {
  std::vector<std::string> lines;
  auto list = [&](const char* label, const std::vector<std::string>& items) {
    if (items.empty()) return;
    std::string line = std::string(label) + ":";
    for (const std::string& i : items) line += " " + i;
    lines.push_back(line);
  };
  std::vector<std::string> texts, buttons, fields;
  for (const std::string& t : p.texts) texts.push_back(quoted(t));
  // Steps through p.fields in time with the field controls of this part, joining the numbered
  // label to the stored value from "=" on.
  size_t field = 0;
  for (const ScreenControl& c : controls) {
    if (c.part != index) continue;
    if (c.field) {
      const std::string& f = p.fields[field++];
      fields.push_back(c.label() + f.substr(f.find('=')));
    } else {
      buttons.push_back(c.label());
    }
  }
  list("texts", texts);
  list("buttons", buttons);
  list("fields", fields);
  return lines;
}

std::string heading(const ScreenView& v) {
  std::string out = "screen " + (v.scene.empty() ? std::string("(none)") : v.scene);
  if (v.state >= 0) out += " state " + std::to_string(v.state);
  return out;
}

}  // namespace

std::string ScreenView::format() const {
  std::vector<ScreenControl> all = controls();
  std::string out = heading(*this) + "\n";
  for (size_t i = 0; i < partCount(); ++i) {
    std::string indent = "  ";
    if (i > 0) {
      out += "  pop-up " + part(i).title + "\n";
      indent = "    ";
    }
    for (const std::string& line : partLines(part(i), all, i)) out += indent + line + "\n";
  }
  return out;
}

std::string ScreenView::formatChanges(const ScreenView& before) const {
  std::vector<ScreenControl> now = controls(), then = before.controls();
  std::string body;
  // Parts are matched by their position. One beyond the end of the earlier view is compared with
  // nothing, so all its lines are printed.
  for (size_t i = 0; i < partCount(); ++i) {
    std::vector<std::string> lines = partLines(part(i), now, i);
    std::vector<std::string> old;
    if (i < before.partCount()) old = partLines(before.part(i), then, i);
    std::string changed;
    const std::string indent = i == 0 ? "  " : "    ";
    for (const char* label : {"texts:", "buttons:", "fields:"}) {
      auto find = [&](const std::vector<std::string>& ls) {
        for (const std::string& l : ls)
          if (l.rfind(label, 0) == 0) return l;
        return std::string();
      };
      std::string a = find(old), b = find(lines);
      if (a == b) continue;
      // partLines() leaves empty lists out, so a line that was there before and is gone now is
      // printed as, for example, "buttons: (none)".
      changed += indent + (b.empty() ? std::string(label) + " (none)" : b) + "\n";
    }
    if (changed.empty()) continue;
    if (i > 0) body += "  pop-up " + part(i).title + "\n";
    body += changed;
  }
  if (body.empty()) return "";
  return heading(*this) + " changed\n" + body;
}

// Starting as `top`, the node may itself be a pop-up. Texts inside pop-ups further down are
// dropped, so they do not count as belonging to this node.
std::vector<std::string> textsUnder(engine::Node* node) {
  ScreenPart part;
  std::vector<ScreenPart> popups;
  collect(node, part, popups, true);
  return part.texts;
}

// Compares with the result of kindOf(), so a changed description or class name would end the
// match.
bool isErrorPopup(const ScreenPart& part) { return part.kind == "MessageLayer"; }

ScreenView readScreen(engine::Scene* scene) {
  ScreenView view;
  // Without a scene the view keeps its defaults, and an empty scene name is what outline() prints
  // as "(no screen)".
  if (!scene) return view;
  view.scene = kindOf(scene);
  view.state = sceneStateOf(scene);
  view.screen.root = scene;
  collect(scene, view.screen, view.popups, true);
  return view;
}

}  // namespace host
