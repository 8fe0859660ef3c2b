/*
 * Turns a JSON layout into a tree of widgets and such a tree back into JSON. Both directions walk
 * one table of properties, so a key is read and written by the same entry. Reading goes from file
 * to bytes to parsed document to validateLayout(), and then build() creates the widgets
 * recursively, relying on that check for the shape of the values. Writing goes through describe(),
 * which leaves out what equals a new widget of the same type. A failed read returns null and
 * leaves its reason in a string kept per thread.
 */
#include "engine/ui/LayoutReader.h"

#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutSchema.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {

using nlohmann::json;

namespace {

// Pairs share this form, so a size of 3 x 4 is [3, 4]. The floats widen to double inside the JSON:
// 1.1f is written as about 1.1000000238 and reads back as the same float.
json vec2(float a, float b) { return json::array({a, b}); }
json color(const Color3B& c) { return json::array({c.r, c.g, c.b}); }
// The order x, y, width, height is the one toRect() reads; the two must change together.
json rect(const Rect& r) { return json::array({r.origin.x, r.origin.y, r.size.width, r.size.height}); }
// The converters index by position without looking at the length, and reading past the end of a
// const JSON array is undefined. The value must therefore have passed validateLayout() before it
// gets here.
Point toPoint(const json& v) { return Point(v[0].get<float>(), v[1].get<float>()); }
Size toSize(const json& v) { return Size(v[0].get<float>(), v[1].get<float>()); }
// Channels must already lie in 0 to 255, as get<uint8_t>() converts without a range check: 300
// would come out as 44.
Color3B toColor(const json& v) {
  return Color3B(v[0].get<uint8_t>(), v[1].get<uint8_t>(), v[2].get<uint8_t>());
}
Rect toRect(const json& v) { return Rect(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()); }

// The position of a name is the numeric value of its enum constant, both when reading and when
// writing. Reordering the array or text_renderer::HAlign alone would change the meaning of saved
// layouts.
const char* kHAlign[] = {"left", "center", "right"};
const char* kVAlign[] = {"top", "center", "bottom"};
// Tied to the values of ScrollDirection in the same way. The "direction" entry passes the count 4
// by hand, so a new name needs a new count there.
const char* kDirections[] = {"none", "vertical", "horizontal", "both"};

// Finds a name's index and casts it to the enum: "center" in kHAlign is index 1. A name that is
// not in the array gives value 0, which is "left", "top" or "none" depending on the array.
template <typename E>
E fromName(const json& v, const char* const* names, int count) {
  for (int i = 0; i < count; ++i) {
    if (v.get<std::string>() == names[i]) return static_cast<E>(i);
  }
  return static_cast<E>(0);
}

// One layout key: how to read it into a widget and how to write it from one. Keys are applied in
// table order (pictures before an explicit size, the size before the scroll view's inner size).
struct Property {
  // Not unique in the table: "scale9" has separate entries for ImageView, LoadingBar, Button and
  // Panel, and applies tells them apart.
  const char* key;
  // Must have answered true for a widget before set or get is called with it, because those two
  // cast without checking.
  std::function<bool(Widget*)> applies;
  std::function<void(Widget*, const json&)> set;
  // A null result means there is nothing to write for this widget.
  std::function<json(Widget*)> get;
};

// Holds for derived classes as well, so an entry for Widget covers the special widgets too.
template <typename T>
bool is(Widget* w) {
  return dynamic_cast<T*>(w) != nullptr;
}

// Hides the widget type T behind plain Widget* callbacks, so entries for different types fit in
// one vector. The static_cast is sound because applies tests for the same T, and build() and
// describe() ask it first.
template <typename T>
Property prop(const char* key, std::function<void(T*, const json&)> set, std::function<json(T*)> get) {
  return Property{key, is<T>, [set](Widget* w, const json& v) { set(static_cast<T*>(w), v); },
                  [get](Widget* w) { return get(static_cast<T*>(w)); }};
}

// Built at the first call and shared from then on. Setting a picture or a text can resize the
// widget, so "size" stands after them to have the last word: a 64 x 64 picture with "size" [200,
// 50] asks for 200 x 50 at the end. "scale9" stands before the pictures because it decides whether
// loading one touches the size. A new key has to be placed with these effects in mind.
const std::vector<Property>& properties() {
  static const std::vector<Property> table = {
      prop<Widget>("name", [](Widget* w, const json& v) { w->setName(v.get<std::string>()); },
                   [](Widget* w) { return json(w->getName()); }),
      prop<Widget>("tag", [](Widget* w, const json& v) { w->setTag(v.get<int>()); },
                   [](Widget* w) { return json(w->getTag()); }),
      // Pictures and texts first: they give the widget its natural size.
      prop<ImageView>("scale9", [](ImageView* w, const json& v) { w->setScale9Enabled(v.get<bool>()); },
                      [](ImageView* w) { return json(w->isScale9Enabled()); }),
      prop<ImageView>("capInsets", [](ImageView* w, const json& v) { w->setCapInsets(toRect(v)); },
                      [](ImageView* w) { return rect(w->getCapInsets()); }),
      prop<ImageView>("texture", [](ImageView* w, const json& v) { w->loadTexture(v.get<std::string>()); },
                      [](ImageView* w) { return json(w->getTextureFile()); }),
      prop<LoadingBar>("scale9", [](LoadingBar* w, const json& v) { w->setScale9Enabled(v.get<bool>()); },
                       [](LoadingBar* w) { return json(w->isScale9Enabled()); }),
      prop<LoadingBar>("capInsets", [](LoadingBar* w, const json& v) { w->setCapInsets(toRect(v)); },
                       [](LoadingBar* w) { return rect(w->getCapInsets()); }),
      prop<LoadingBar>("texture", [](LoadingBar* w, const json& v) { w->loadTexture(v.get<std::string>()); },
                       [](LoadingBar* w) { return json(w->getTextureFile()); }),
      prop<LoadingBar>("percent", [](LoadingBar* w, const json& v) { w->setPercent(v.get<int>()); },
                       [](LoadingBar* w) { return json(w->getPercent()); }),
      prop<LoadingBar>(
          "direction",
          [](LoadingBar* w, const json& v) {
            // Any word other than "right" means left, and the getter writes one of the same two
            // words.
            w->setDirection(v.get<std::string>() == "right" ? LoadingBarDirection::Right : LoadingBarDirection::Left);
          },
          [](LoadingBar* w) { return json(w->getDirection() == LoadingBarDirection::Right ? "right" : "left"); }),
      prop<Button>("scale9", [](Button* w, const json& v) { w->setScale9Enabled(v.get<bool>()); },
                   [](Button* w) { return json(w->isScale9Enabled()); }),
      prop<Button>("capInsets", [](Button* w, const json& v) { w->setCapInsets(toRect(v)); },
                   [](Button* w) { return rect(w->getCapInsets()); }),
      prop<Button>("normal", [](Button* w, const json& v) { w->loadTextureNormal(v.get<std::string>()); },
                   [](Button* w) { return json(w->getNormalTexture()); }),
      prop<Button>("pressed", [](Button* w, const json& v) { w->loadTexturePressed(v.get<std::string>()); },
                   [](Button* w) { return json(w->getPressedTexture()); }),
      prop<Button>("disabled", [](Button* w, const json& v) { w->loadTextureDisabled(v.get<std::string>()); },
                   [](Button* w) { return json(w->getDisabledTexture()); }),
      prop<Button>("titleFont", [](Button* w, const json& v) { w->setTitleFontName(v.get<std::string>()); },
                   [](Button* w) { return json(w->getTitleFontName()); }),
      prop<Button>("titleFontSize", [](Button* w, const json& v) { w->setTitleFontSize(v.get<float>()); },
                   [](Button* w) { return json(w->getTitleFontSize()); }),
      prop<Button>("titleColor", [](Button* w, const json& v) { w->setTitleColor(toColor(v)); },
                   [](Button* w) { return color(w->getTitleColor()); }),
      prop<Button>("title", [](Button* w, const json& v) { w->setTitleText(v.get<std::string>()); },
                   [](Button* w) { return json(w->getTitleText()); }),
      prop<Button>("pressedAction", [](Button* w, const json& v) { w->setPressedActionEnabled(v.get<bool>()); },
                   [](Button* w) { return json(w->isPressedActionEnabled()); }),
      prop<LabelWidget>("font", [](LabelWidget* w, const json& v) { w->setFontName(v.get<std::string>()); },
                        [](LabelWidget* w) { return json(w->getFontName()); }),
      prop<LabelWidget>("fontSize", [](LabelWidget* w, const json& v) { w->setFontSize(v.get<float>()); },
                        [](LabelWidget* w) { return json(w->getFontSize()); }),
      prop<LabelWidget>("area", [](LabelWidget* w, const json& v) { w->setTextAreaSize(toSize(v)); },
                        [](LabelWidget* w) { return vec2(w->getTextAreaSize().width, w->getTextAreaSize().height); }),
      prop<LabelWidget>(
          "hAlign",
          [](LabelWidget* w, const json& v) { w->setTextHorizontalAlignment(fromName<text_renderer::HAlign>(v, kHAlign, 3)); },
          [](LabelWidget* w) { return json(kHAlign[static_cast<int>(w->getTextHorizontalAlignment())]); }),
      prop<LabelWidget>(
          "vAlign",
          [](LabelWidget* w, const json& v) { w->setTextVerticalAlignment(fromName<text_renderer::VAlign>(v, kVAlign, 3)); },
          [](LabelWidget* w) { return json(kVAlign[static_cast<int>(w->getTextVerticalAlignment())]); }),
      prop<LabelWidget>("text", [](LabelWidget* w, const json& v) { w->setText(v.get<std::string>()); },
                        [](LabelWidget* w) { return json(w->getStringValue()); }),
      prop<AtlasLabel>("charMap",
                       [](AtlasLabel* w, const json& v) {
                         // setProperty() takes the settings together, so each of these entries
                         // passes the current values back in around the one it changes. The
                         // getters return references to the label's own strings, which means a
                         // string may be assigned to itself; std::string allows that.
                         w->setProperty(w->getStringValue(), v.get<std::string>(), w->getItemWidth(), w->getItemHeight(),
                                        std::string(1, w->getStartChar()));
                       },
                       [](AtlasLabel* w) { return json(w->getCharMapFile()); }),
      prop<AtlasLabel>("itemWidth",
                       [](AtlasLabel* w, const json& v) {
                         // Each key works alone or with the others: from a new label, itemWidth 20
                         // gives cells of 20 x 0, and itemHeight 30 then makes them 20 x 30.
                         w->setProperty(w->getStringValue(), w->getCharMapFile(), v.get<float>(), w->getItemHeight(),
                                        std::string(1, w->getStartChar()));
                       },
                       [](AtlasLabel* w) { return json(w->getItemWidth()); }),
      prop<AtlasLabel>("itemHeight",
                       [](AtlasLabel* w, const json& v) {
                         w->setProperty(w->getStringValue(), w->getCharMapFile(), w->getItemWidth(), v.get<float>(),
                                        std::string(1, w->getStartChar()));
                       },
                       [](AtlasLabel* w) { return json(w->getItemHeight()); }),
      prop<AtlasLabel>("startChar",
                       [](AtlasLabel* w, const json& v) {
                         // The label keeps one byte of this string, or '0' when it is empty, so
                         // the getter writes a string of length one.
                         w->setProperty(w->getStringValue(), w->getCharMapFile(), w->getItemWidth(), w->getItemHeight(),
                                        v.get<std::string>());
                       },
                       [](AtlasLabel* w) { return json(std::string(1, w->getStartChar())); }),
      prop<AtlasLabel>("text", [](AtlasLabel* w, const json& v) { w->setStringValue(v.get<std::string>()); },
                       [](AtlasLabel* w) { return json(w->getStringValue()); }),
      prop<TextField>("font", [](TextField* w, const json& v) { w->setFontName(v.get<std::string>()); },
                      [](TextField* w) { return json(w->getFontName()); }),
      prop<TextField>("fontSize", [](TextField* w, const json& v) { w->setFontSize(v.get<float>()); },
                      [](TextField* w) { return json(w->getFontSize()); }),
      prop<TextField>("placeholder", [](TextField* w, const json& v) { w->setPlaceHolder(v.get<std::string>()); },
                      [](TextField* w) { return json(w->getPlaceHolder()); }),
      prop<TextField>("passwordMode", [](TextField* w, const json& v) { w->setPasswordEnabled(v.get<bool>()); },
                      [](TextField* w) { return json(w->isPasswordEnabled()); }),
      prop<TextField>("maxLength",
                      [](TextField* w, const json& v) {
                        // One key drives two settings: 12 stores the limit and turns it on, while
                        // 0 turns it off. The getter folds them back and writes 0 for a limit that
                        // is off, so the number kept behind a disabled limit is not saved. The key
                        // stands before "text" so that the limit is known when the text arrives.
                        w->setMaxLength(v.get<int>());
                        w->setMaxLengthEnabled(v.get<int>() > 0);
                      },
                      [](TextField* w) { return json(w->isMaxLengthEnabled() ? w->getMaxLength() : 0); }),
      prop<TextField>("text", [](TextField* w, const json& v) { w->setText(v.get<std::string>()); },
                      [](TextField* w) { return json(w->getStringValue()); }),
      prop<Panel>("backgroundColor", [](Panel* w, const json& v) { w->setBackGroundColor(toColor(v)); },
                  [](Panel* w) {
                    // Null makes describe() skip the key, so a panel without a solid colour is not
                    // saved with one. It also helps the comparison with a new widget: a solid
                    // colour differs from null even when its numbers equal the stored default.
                    return w->getBackGroundColorType() == BackgroundColorType::Solid ? color(w->getBackGroundColor())
                                                                                      : json();
                  }),
      prop<Panel>("backgroundOpacity", [](Panel* w, const json& v) { w->setBackGroundColorOpacity(v.get<uint8_t>()); },
                  [](Panel* w) { return json(w->getBackGroundColorOpacity()); }),
      prop<Panel>("scale9", [](Panel* w, const json& v) { w->setBackGroundImageScale9Enabled(v.get<bool>()); },
                  [](Panel* w) { return json(w->isBackGroundImageScale9Enabled()); }),
      prop<Panel>("capInsets", [](Panel* w, const json& v) { w->setBackGroundImageCapInsets(toRect(v)); },
                  [](Panel* w) { return rect(w->getBackGroundImageCapInsets()); }),
      prop<Panel>("backgroundImage", [](Panel* w, const json& v) { w->setBackGroundImage(v.get<std::string>()); },
                  [](Panel* w) { return json(w->getBackGroundImage()); }),
      prop<Panel>("clipping", [](Panel* w, const json& v) { w->setClippingEnabled(v.get<bool>()); },
                  [](Panel* w) { return json(w->isClippingEnabled()); }),
      // Geometry and states.
      prop<Widget>("size", [](Widget* w, const json& v) { w->setSize(toSize(v)); },
                   [](Widget* w) { return vec2(w->getSize().width, w->getSize().height); }),
      prop<ScrollView>("direction",
                       [](ScrollView* w, const json& v) { w->setDirection(fromName<ScrollDirection>(v, kDirections, 4)); },
                       [](ScrollView* w) { return json(kDirections[static_cast<int>(w->getDirection())]); }),
      prop<ScrollView>("bounce", [](ScrollView* w, const json& v) { w->setBounceEnabled(v.get<bool>()); },
                       [](ScrollView* w) { return json(w->isBounceEnabled()); }),
      prop<ScrollView>("innerSize", [](ScrollView* w, const json& v) { w->setInnerContainerSize(toSize(v)); },
                       [](ScrollView* w) {
                         return vec2(w->getInnerContainerSize().width, w->getInnerContainerSize().height);
                       }),
      prop<Widget>("position", [](Widget* w, const json& v) { w->setPosition(toPoint(v)); },
                   [](Widget* w) { return vec2(w->getPositionX(), w->getPositionY()); }),
      prop<Widget>("anchor", [](Widget* w, const json& v) { w->setAnchorPoint(toPoint(v)); },
                   [](Widget* w) { return vec2(w->getAnchorPoint().x, w->getAnchorPoint().y); }),
      prop<Widget>("z", [](Widget* w, const json& v) { w->setZOrder(v.get<int>()); },
                   [](Widget* w) { return json(w->getZOrder()); }),
      prop<Widget>("visible", [](Widget* w, const json& v) { w->setVisible(v.get<bool>()); },
                   [](Widget* w) { return json(w->isVisible()); }),
      prop<Widget>("touchEnabled", [](Widget* w, const json& v) { w->setTouchEnabled(v.get<bool>()); },
                   [](Widget* w) { return json(w->isTouchEnabled()); }),
      prop<Widget>("enabled", [](Widget* w, const json& v) { w->setEnabled(v.get<bool>()); },
                   [](Widget* w) { return json(w->isEnabled()); }),
      prop<Widget>("bright", [](Widget* w, const json& v) { w->setBright(v.get<bool>()); },
                   [](Widget* w) { return json(w->isBright()); }),
      prop<Widget>("scale",
                   [](Widget* w, const json& v) {
                     // Two forms are accepted: 1.5 scales both axes, and [1.5, 2] gives x and y
                     // separately.
                     if (v.is_number()) {
                       w->setScale(v.get<float>());
                     } else {
                       w->setScaleX(v[0].get<float>());
                       w->setScaleY(v[1].get<float>());
                     }
                   },
                   [](Widget* w) {
                     // Writes the shorter form when it loses nothing: 2 and 2 give 2, while 2 and
                     // 3 give [2, 3].
                     return w->getScaleX() == w->getScaleY() ? json(w->getScaleX()) : vec2(w->getScaleX(), w->getScaleY());
                   }),
      prop<Widget>("rotation", [](Widget* w, const json& v) { w->setRotation(v.get<float>()); },
                   [](Widget* w) { return json(w->getRotation()); }),
      prop<Widget>("opacity", [](Widget* w, const json& v) { w->setOpacity(v.get<uint8_t>()); },
                   [](Widget* w) { return json(w->getOpacity()); }),
      prop<Widget>("color", [](Widget* w, const json& v) { w->setColor(toColor(v)); },
                   [](Widget* w) { return color(w->getColor()); }),
      prop<Widget>("flipX", [](Widget* w, const json& v) { w->setFlipX(v.get<bool>()); },
                   [](Widget* w) { return json(w->isFlipX()); }),
      prop<Widget>("flipY", [](Widget* w, const json& v) { w->setFlipY(v.get<bool>()); },
                   [](Widget* w) { return json(w->isFlipY()); }),
  };
  return table;
}

// Reads children back from where build() put them: pages for a PageView, items for a ScrollView,
// widget children otherwise. A new container with its own way of adding children needs a branch
// here and one in build(). The vector is the caller's own copy.
std::vector<Widget*> layoutChildren(Widget* w) {
  if (auto* page = dynamic_cast<PageView*>(w)) return std::vector<Widget*>(page->getPages().begin(), page->getPages().end());
  if (auto* scroll = dynamic_cast<ScrollView*>(w)) return scroll->getItems();
  return w->getWidgetChildren();
}

// Creates one widget, applies its properties, then builds and attaches its children. An unknown
// type returns null before the children are looked at, so the whole branch below it is dropped.
Widget* build(const json& desc) {
  Widget* w = LayoutReader::createWidget(desc["type"].get<std::string>());
  if (!w) return nullptr;
  // The loop follows the table and not the document, so a layout may list its keys in any order.
  // Keys without an entry for this type are passed over.
  for (const Property& p : properties()) {
    auto it = desc.find(p.key);
    // For a button with "scale9" the four entries of that name each find the value, but just the
    // Button entry applies and sets it.
    if (it != desc.end() && p.applies(w)) p.set(w, *it);
  }
  // By now the parent has its size and other settings, so children are added to a finished parent.
  if (auto children = desc.find("children"); children != desc.end()) {
    for (const json& c : *children) {
      Widget* child = build(c);
      // A child that could not be created is left out, and its siblings are still built.
      if (!child) continue;
      if (auto* pages = dynamic_cast<PageView*>(w)) {
        // addPage() takes a Panel and the cast does not check, so each child of a PageView must be
        // a Panel or derived from it.
        pages->addPage(static_cast<Panel*>(child));
      } else {
        // The child's own build() has already applied "z"; handing it on attaches the child at
        // that order, so a child with "z" 5 is added at 5.
        w->addChild(child, child->getZOrder());
      }
    }
  }
  return w;
}

// The reverse of build(): the type, then the properties that differ from a new widget, then the
// children in order. build() leaves a missing key alone, which is why a default needs no entry.
json describe(Widget* w) {
  // A subclass that has no name of its own is written under its nearest listed base, so a class
  // derived from Button is saved as "Button".
  const std::string type = LayoutReader::typeOf(w);
  json out = json::object();
  out["type"] = type;
  Widget* fresh = LayoutReader::createWidget(type);
  // The guard holds the comparison widget while its getters run in the loop. One is made for each
  // widget described, so the cost grows with the tree.
  RefGuard keep(fresh);
  for (const Property& p : properties()) {
    // Keeps one value per key should two entries of the same name both apply: the first in the
    // table wins.
    if (!p.applies(w) || out.contains(p.key)) continue;
    json value = p.get(w);
    if (value.is_null()) continue;
    // A new AtlasLabel has item width 0 and start character '0', so a label with width 20 and the
    // same start character writes "itemWidth" and omits "startChar". Without a comparison widget
    // the non-null values are written in full.
    if (fresh && p.applies(fresh) && p.get(fresh) == value) continue;
    out[p.key] = value;
  }
  json children = json::array();
  for (Widget* c : layoutChildren(w)) children.push_back(describe(c));
  // A widget without children gets no "children" key, which build() treats like an empty list.
  if (!children.empty()) out["children"] = children;
  return out;
}

}  // namespace

// The match is exact and case-sensitive. Each name that typeOf() returns is known here, and a new
// widget type has to be added to both, or saved layouts would not load as the same type. Note that
// "Label" stands for LabelWidget.
Widget* LayoutReader::createWidget(const std::string& type) {
  if (type == "Widget") return Widget::create();
  if (type == "Panel") return Panel::create();
  if (type == "Button") return Button::create();
  if (type == "Label") return LabelWidget::create();
  if (type == "AtlasLabel") return AtlasLabel::create();
  if (type == "ImageView") return ImageView::create();
  if (type == "LoadingBar") return LoadingBar::create();
  if (type == "ScrollView") return ScrollView::create();
  if (type == "PageView") return PageView::create();
  if (type == "TextField") return TextField::create();
  return nullptr;
}

// dynamic_cast accepts derived classes too, so a derived type must be tested before its base, or
// it would be saved under the base's name. What matches no test, a null pointer included, is
// called "Widget".
std::string LayoutReader::typeOf(const Widget* w) {
  if (dynamic_cast<const PageView*>(w)) return "PageView";
  if (dynamic_cast<const ScrollView*>(w)) return "ScrollView";
  if (dynamic_cast<const Panel*>(w)) return "Panel";
  if (dynamic_cast<const Button*>(w)) return "Button";
  if (dynamic_cast<const LabelWidget*>(w)) return "Label";
  if (dynamic_cast<const AtlasLabel*>(w)) return "AtlasLabel";
  if (dynamic_cast<const ImageView*>(w)) return "ImageView";
  if (dynamic_cast<const LoadingBar*>(w)) return "LoadingBar";
  if (dynamic_cast<const TextField*>(w)) return "TextField";
  return "Widget";
}

namespace {

// Kept per thread, so loads on two threads do not overwrite each other's reason. lastError() must
// be called on the thread that did the loading.
thread_local std::string t_lastError;

// Returns a null Panel* so that a caller can record the reason and leave in one statement. For a
// source named a.json the text reads "layout a.json: not valid JSON".
Panel* fail(const std::string& source, const std::string& reason) {
  t_lastError = "layout " + source + ": " + reason;
  // The text goes through "%s" because a path or reason may contain a percent sign, which must not
  // be taken as a format.
  log("%s", t_lastError.c_str());
  return nullptr;
}

}  // namespace

// Returns a copy, which stays as it is when a later load changes the stored text. It is empty once
// a document has passed validation.
std::string LayoutReader::lastError() { return t_lastError; }

// The path also serves as the source name in error messages.
Panel* LayoutReader::widgetFromFile(const std::string& path) {
  std::string bytes;
  if (!FileUtils::instance().readFile(path, bytes)) return fail(path, "cannot be read");
  return widgetFromBytes(bytes, path);
}

Panel* LayoutReader::widgetFromBytes(const std::string& bytes, const std::string& source) {
  // With exceptions off, a syntax error gives a discarded value instead of a throw, so that has to
  // be tested before the document is used. The null argument means no parser callback.
  json doc = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail(source, "not valid JSON");
  std::string error;
  // Must come before build(), which looks up "type" and indexes into arrays without testing that
  // they are there.
  if (!validateLayout(doc, error)) return fail(source, error);
  // Clears the reason of an earlier failure, so that it is not mistaken for a result of this load.
  t_lastError.clear();
  // The cast relies on the root being a Panel or derived from it. A null from build() stays null.
  return static_cast<Panel*>(build(doc["root"]));
}

// Accepts any widget as root, but not null, since describe() goes on to ask it for its children.
json LayoutReader::toJson(Widget* root) {
  json doc = json::object();
  doc["version"] = LayoutLimits::kVersion;
  doc["root"] = describe(root);
  return doc;
}

// Indents by two spaces. nlohmann's default json type keeps object keys sorted, so the text lists
// them alphabetically and not in table order; loading does not mind, as build() follows the table.
std::string LayoutReader::toText(Widget* root) { return toJson(root).dump(2); }

bool LayoutReader::saveToFile(Widget* root, const std::string& path) {
  // Loading returns a Panel, so another kind of root is refused here. The cast also gives null for
  // a null root, which stops it before toText() would use it.
  if (!dynamic_cast<Panel*>(root)) return false;
  // The added newline ends the last line of the file, and the JSON parser skips it as white space
  // when loading.
  return FileUtils::writeFileAtomically(path, toText(root) + "\n");
}

}  // namespace engine
