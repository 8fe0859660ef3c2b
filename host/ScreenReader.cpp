#include "host/ScreenReader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Game/Scene/SCUpdateResource.h"
#include "Game/Scene/SceneBase.h"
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

namespace host {

namespace {

constexpr int kPopupZ = 100;

std::string demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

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

void collect(engine::Node* node, ScreenPart& part, std::vector<ScreenPart>& popups, bool top) {
  if (!isShown(node)) return;
  if (!top && isPopup(node)) {
    ScreenPart popup;
    popup.title = kindOf(node);
    std::vector<ScreenPart> nested;
    collect(node, popup, nested, true);
    popups.push_back(std::move(popup));
    for (ScreenPart& p : nested) popups.push_back(std::move(p));
    return;
  }
  auto text = [&](const std::string& s) {
    if (!s.empty()) part.texts.push_back(s);
  };
  if (auto* b = dynamic_cast<engine::Button*>(node)) {
    text(b->getTitleText());
    part.buttons.push_back(!b->getName().empty() ? b->getName() : b->getTitleText());
  } else if (auto* l = dynamic_cast<engine::LabelWidget*>(node)) {
    text(l->getStringValue());
  } else if (auto* a = dynamic_cast<engine::AtlasLabel*>(node)) {
    text(a->getStringValue());
  } else if (auto* t = dynamic_cast<engine::TextField*>(node)) {
    text(t->getDisplayedText());
    part.fields.push_back(t->getName() + "=" + quoted(t->getStringValue().empty() ? std::string() : t->getDisplayedText()));
  } else if (auto* e = dynamic_cast<engine::EditBox*>(node)) {
    text(e->getDisplayedText());
    std::string shown = e->getText().empty() ? std::string() : e->getDisplayedText();
    part.fields.push_back(e->getName() + "=" + quoted(shown));
  } else if (auto* r = dynamic_cast<engine::RichLabel*>(node)) {
    text(r->getPlainText());
  } else if (auto* lab = dynamic_cast<engine::Label*>(node)) {
    if (!drawsOwnersText(lab)) text(lab->getString());
  } else if (auto* c = dynamic_cast<engine::CharMapLabel*>(node)) {
    text(c->getString());
  } else if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
    if (item->isEnabled()) {
      std::string name = !item->getName().empty() ? item->getName() : labelTextUnder(item);
      part.buttons.push_back(name.empty() ? kindOf(item) : name);
    }
  }
  for (engine::Node* child : node->getChildren()) collect(child, part, popups, false);
}

}  // namespace

std::string kindOf(const engine::Node* node) {
  if (!node) return "";
  std::string d = node->getDescription();
  if (d == "Node" || d == "Scene" || d == "Layer" || d == "UILayer") return demangle(typeid(*node).name());
  return d;
}

bool isShown(const engine::Node* node) {
  for (const engine::Node* p = node; p; p = p->getParent()) {
    if (!p->isVisible()) return false;
    auto* w = dynamic_cast<const engine::Widget*>(p);
    if (w && !w->isEnabled()) return false;
  }
  return true;
}

int sceneStateOf(engine::Scene* scene) {
  if (auto* s = dynamic_cast<SceneBase*>(scene)) return s->GetSceneState();
  if (auto* u = dynamic_cast<SCUpdateResource*>(scene)) return u->GetSceneState();
  return -1;
}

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
  if (parent && dynamic_cast<const engine::Scene*>(parent) && node->getZOrder() >= kPopupZ) return true;
  return layer->isRegisteredForTouches() && layer->getTouchPriority() < 0;
}

std::string ScreenView::outline() const {
  if (scene.empty()) return "(no screen)";
  std::string s = scene;
  if (state >= 0) s += " state " + std::to_string(state);
  for (const ScreenPart& p : popups) s += " + " + p.title;
  return s;
}

bool ScreenView::shows(const std::string& text) const {
  auto in = [&](const ScreenPart& p) {
    for (const std::string& t : p.texts)
      if (t == text) return true;
    for (const std::string& b : p.buttons)
      if (b == text) return true;
    for (const std::string& f : p.fields)
      if (f.compare(0, f.find('='), text) == 0) return true;
    return false;
  };
  if (in(screen)) return true;
  for (const ScreenPart& p : popups)
    if (in(p)) return true;
  return false;
}

std::string ScreenView::format() const {
  std::string out = "screen " + (scene.empty() ? std::string("(none)") : scene);
  if (state >= 0) out += " state " + std::to_string(state);
  out += "\n";
  auto part = [&](const ScreenPart& p, const std::string& indent) {
    auto list = [&](const char* label, const std::vector<std::string>& items, bool quote) {
      if (items.empty()) return;
      out += indent + label + ":";
      for (const std::string& i : items) out += " " + (quote ? quoted(i) : i);
      out += "\n";
    };
    list("texts", p.texts, true);
    list("buttons", p.buttons, false);
    list("fields", p.fields, false);
  };
  part(screen, "  ");
  for (const ScreenPart& p : popups) {
    out += "  pop-up " + p.title + "\n";
    part(p, "    ");
  }
  return out;
}

ScreenView readScreen(engine::Scene* scene) {
  ScreenView view;
  if (!scene) return view;
  view.scene = kindOf(scene);
  view.state = sceneStateOf(scene);
  collect(scene, view.screen, view.popups, true);
  return view;
}

}  // namespace host
