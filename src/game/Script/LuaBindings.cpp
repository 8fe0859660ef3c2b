/*
 * Gives Lua scripts a small set of engine calls for building pages, and starts the registration of
 * the whole script API. Each binding checks its arguments first and returns no values when they do
 * not match; otherwise it acts on the object or pushes a new one. In method calls the object, or
 * the class table for create, is argument 1, so a script's own arguments start at 2. Touch
 * handlers outlive the call that sets them, so they hold a registry reference and test the Lua
 * state before using it.
 */
#include "game/Script/LuaBindings.h"

extern "C" {
#include <lauxlib.h>
}

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/script/LuaEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "game/Script/LuaBindingSupport.h"

using namespace script_api;
namespace lua = engine::lua;

namespace {

constexpr const char* kPageFont = "res/hkktl_W9.ttf";
// Applies to buttons only; a label widget keeps its default size unless the script passes one.
constexpr float kPageTitleSize = 25;

// sprite:initWithFile(path)
int spriteInitWithFile(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Sprite"), lua::string()})) return 0;
  auto* sprite = lua::toObject<engine::Sprite>(L, 1);
  if (sprite) sprite->initWithFile(lua::toString(L, 2));
  return 0;
}

// One colour channel of a table {r = , g = , b = } or {r, g, b}; -1 when missing.
int channel(lua_State* L, int table, const char* name, int position) {
  // The named field is tried first, then the position: for {10, 20, 30}, g is not found by name
  // and position 2 gives 20. The table index must be absolute, since a negative one would shift
  // with each push.
  lua_getfield(L, table, name);
  if (lua_type(L, -1) != LUA_TNUMBER) {
    lua_pop(L, 1);
    lua_rawgeti(L, table, position);
  }
  // Fractions are cut off, so 254.9 becomes 254. Whichever way the value was found, exactly one is
  // left on the stack for the pop below.
  const int value = lua_type(L, -1) == LUA_TNUMBER ? static_cast<int>(lua_tonumber(L, -1)) : -1;
  lua_pop(L, 1);
  return value;
}

// label:setColor(colour)
int labelSetColor(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Label"), lua::table()})) return 0;
  auto* label = lua::toObject<engine::Label>(L, 1);
  const int r = channel(L, 2, "r", 1), g = channel(L, 2, "g", 2), b = channel(L, 2, "b", 3);
  // One missing or out-of-range channel drops the whole colour. The check has to come before the
  // casts, as 256 would wrap to 0 in a uint8_t.
  if (!label || r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255) return 0;
  label->setColor(engine::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
  return 0;
}

// ---- pages built by scripts: a widget layer, buttons, labels and pictures on the running scene ----

// The engine's Lua state is still the one a function was kept in.
bool stateAlive(lua_State* L) {
  // Callbacks hold on to a bare lua_State pointer, and using one after it is closed is undefined
  // behaviour. No engine, a closed engine or a different state all count as not alive.
  engine::LuaEngine* lua = engine::LuaEngine::current();
  return lua && !lua->isClosed() && lua->getLuaState() == L;
}

// getRunningScene()
int runningScene(lua_State* L) {
  if (!lua::matches(L, {})) return 0;
  lua::pushRef(L, engine::Director::getInstance()->getRunningScene(), "Scene");
  return 1;
}

// UILayer:create()
int uiLayerCreate(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("UILayer")})) return 0;
  lua::pushRef(L, engine::UILayer::create(), "UILayer");
  return 1;
}

// layer:addWidget(widget); a widget that has a parent already stays where it is.
int uiLayerAddWidget(lua_State* L) {
  if (!lua::matches(L, {lua::userType("UILayer"), lua::userType("Widget")})) return 0;
  auto* layer = lua::toObject<engine::UILayer>(L, 1);
  auto* widget = lua::toObject<engine::Widget>(L, 2);
  if (layer && widget && !widget->getParent()) layer->addWidget(widget);
  return 0;
}

// Button:create(normalPicture[, pressedPicture]): the title in the game's title font.
int buttonCreate(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("Button"), lua::string(), lua::optional(lua::string())})) return 0;
  engine::Button* button = engine::Button::create();
  // Without a second picture, an empty name is passed for the pressed state.
  button->loadTextures(lua::toString(L, 2), lua_gettop(L) >= 3 ? lua::toString(L, 3) : std::string());
  button->setTitleFontName(kPageFont);
  button->setTitleFontSize(kPageTitleSize);
  lua::pushRef(L, button, "Button");
  return 1;
}

// button:setTitleText(text)
int buttonSetTitleText(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Button"), lua::string()})) return 0;
  if (auto* button = lua::toObject<engine::Button>(L, 1)) button->setTitleText(lua::toString(L, 2));
  return 0;
}

// LabelWidget:create(text[, size])
int labelWidgetCreate(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("LabelWidget"), lua::string(), lua::optional(lua::number())})) return 0;
  engine::LabelWidget* label = engine::LabelWidget::create();
  label->setFontName(kPageFont);
  if (lua_gettop(L) >= 3) label->setFontSize(static_cast<float>(lua::toNumber(L, 3)));
  label->setText(lua::toString(L, 2));
  lua::pushRef(L, label, "LabelWidget");
  return 1;
}

// label:setText(text)
int labelWidgetSetText(lua_State* L) {
  if (!lua::matches(L, {lua::userType("LabelWidget"), lua::string()})) return 0;
  if (auto* label = lua::toObject<engine::LabelWidget>(L, 1)) label->setText(lua::toString(L, 2));
  return 0;
}

// ImageView:create(picture)
int imageViewCreate(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("ImageView"), lua::string()})) return 0;
  lua::pushRef(L, engine::ImageView::create(lua::toString(L, 2)), "ImageView");
  return 1;
}

// node:addChild(child[, z]); a child that has a parent already stays where it is.
int nodeAddChild(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Node"), lua::userType("Node"), lua::optional(lua::number())})) return 0;
  auto* parent = lua::toObject<engine::Node>(L, 1);
  auto* child = lua::toObject<engine::Node>(L, 2);
  // A node without a parent would pass the parent test against itself, so adding a node to itself
  // is refused separately.
  if (!parent || !child || child->getParent() || child == parent) return 0;
  // The order is optional and is cut to a whole number: 2.7 becomes 2.
  if (lua_gettop(L) >= 3)
    parent->addChild(child, toInt(L, 3));
  else
    parent->addChild(child);
  return 0;
}

// node:setPosition(x, y)
int nodeSetPosition(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Node"), lua::number(), lua::number()})) return 0;
  if (auto* node = lua::toObject<engine::Node>(L, 1))
    node->setPosition(engine::Point(static_cast<float>(lua::toNumber(L, 2)), static_cast<float>(lua::toNumber(L, 3))));
  return 0;
}

// node:setName(name)
int nodeSetName(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Node"), lua::string()})) return 0;
  if (auto* node = lua::toObject<engine::Node>(L, 1)) node->setName(lua::toString(L, 2));
  return 0;
}

// node:setVisible(shown)
int nodeSetVisible(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Node"), lua::boolean()})) return 0;
  if (auto* node = lua::toObject<engine::Node>(L, 1)) node->setVisible(lua_toboolean(L, 2) != 0);
  return 0;
}

// widget:onRelease(function): the function runs when a touch that began on the widget lifts on it.
// It is kept for as long as the widget keeps the listener; an error inside it is logged.
int widgetOnRelease(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Widget"), lua::function()})) return 0;
  auto* widget = lua::toObject<engine::Widget>(L, 1);
  // Leaving before the reference is made matters: without a listener, nothing would release it.
  if (!widget) return 0;
  // luaL_ref pops the value it stores, so it is given a copy of the argument. The registry entry
  // keeps the function from being collected once the script drops it.
  lua_pushvalue(L, 2);
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  // Copies of the listener share this one number, so the registry entry is released once, when the
  // last copy goes. If the state is gone by then, only the number is freed.
  std::shared_ptr<int> kept(new int(ref), [L](int* r) {
    if (stateAlive(L)) luaL_unref(L, LUA_REGISTRYINDEX, *r);
    delete r;
  });
  widget->setPhaseListener(engine::TouchEventType::Ended, [L, kept](engine::Widget*) {
    // The widget may outlive the script state; a touch after that does nothing.
    if (!stateAlive(L)) return;
    lua_rawgeti(L, LUA_REGISTRYINDEX, *kept);
    // The function gets no arguments, not even the widget, and its results are discarded. The
    // protected call keeps a script error from unwinding through the engine's touch code, and the
    // message must be popped to leave the stack as it was.
    if (lua_pcall(L, 0, 0, 0) != 0) {
      engine::log("script error in a touch handler: %s", lua_tostring(L, -1));
      lua_pop(L, 1);
    }
  });
  return 0;
}

}  // namespace

// Declares the types first, then opens the global module and fills in the class tables. Sprite,
// Label, Node, Widget and UILayer only get functions added here, so their class tables must exist
// already.
int register_engine_additions(lua_State* L) {
  tolua_open(L);
  lua::declareEngineTypes(L);
  for (const char* type : {"Button", "LabelWidget", "ImageView"}) tolua_usertype(L, type);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  // The counts passed to registerFunctions are written by hand and must follow these arrays: an
  // entry added without raising the count is not registered, and too high a count reads past the
  // end.
  static const Function kSprite[] = {{"initWithFile", spriteInitWithFile}};
  static const Function kLabel[] = {{"setColor", labelSetColor}};
  registerFunctions(L, "Sprite", kSprite, 1);
  registerFunctions(L, "Label", kLabel, 1);

  // Pages that scripts build: widgets on a widget layer on the running scene.
  static const Function kNode[] = {
      {"addChild", nodeAddChild}, {"setPosition", nodeSetPosition}, {"setName", nodeSetName}, {"setVisible", nodeSetVisible}};
  static const Function kWidget[] = {{"onRelease", widgetOnRelease}};
  static const Function kLayer[] = {{"create", uiLayerCreate}, {"addWidget", uiLayerAddWidget}};
  static const Function kButton[] = {{"create", buttonCreate}, {"setTitleText", buttonSetTitleText}};
  static const Function kText[] = {{"create", labelWidgetCreate}, {"setText", labelWidgetSetText}};
  static const Function kImage[] = {{"create", imageViewCreate}};
  registerFunctions(L, "Node", kNode, 4);
  registerFunctions(L, "Widget", kWidget, 1);
  registerFunctions(L, "UILayer", kLayer, 2);
  // These three classes are new to the scripts. Each must be registered before its functions,
  // because registerFunctions opens the class table by name.
  lua::registerRefClass(L, "Button", "Widget");
  lua::registerRefClass(L, "LabelWidget", "Widget");
  lua::registerRefClass(L, "ImageView", "Widget");
  registerFunctions(L, "Button", kButton, 2);
  registerFunctions(L, "LabelWidget", kText, 2);
  registerFunctions(L, "ImageView", kImage, 1);
  // Registered with the global module open, so scripts call it as a plain function and it expects
  // no arguments.
  tolua_function(L, "getRunningScene", runningScene);
  tolua_endmodule(L);
  return 1;
}

// The engine types and widget classes are registered first, and the game's own modules follow on
// the same state.
void register_script_api(lua_State* L) {
  register_engine_additions(L);
  tolua_Client_open(L);
  tolua_DataManager_open(L);
  tolua_PlayerRecord_open(L);
  tolua_common_open(L);
  tolua_LuaLayer_open(L);
}
