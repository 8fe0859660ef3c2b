#pragma once
// Helpers for hand-written tolua++ bindings.
//
// The rule of the bindings: a call whose argument count or types do not match does nothing and
// returns no result (it never raises). A binding therefore starts with
//
//   if (!lua::matches(L, {lua::userTable("MessageLayer"), lua::string()})) return 0;
//
// which checks the exact count (optional trailing arguments may be absent) and every type.
//
// Engine objects (engine::Ref) go to scripts through pushRef: the script holds a reference until
// its value is collected, so an object a script can reach is never freed under it. Their classes are
// declared with registerRefClass, whose collector gives that reference back (tolua++'s default
// collector would free() the object).

#include <initializer_list>
#include <string>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

namespace engine {
class Ref;

namespace lua {

struct ArgSpec {
  enum class Kind { Number, String, Boolean, Table, UserType, UserTable, Function, Any };
  Kind kind;
  const char* type = nullptr;  // for UserType / UserTable
  bool optional = false;
};

inline ArgSpec number() { return {ArgSpec::Kind::Number}; }
inline ArgSpec string() { return {ArgSpec::Kind::String}; }
inline ArgSpec boolean() { return {ArgSpec::Kind::Boolean}; }
inline ArgSpec table() { return {ArgSpec::Kind::Table}; }
inline ArgSpec function() { return {ArgSpec::Kind::Function}; }
inline ArgSpec any() { return {ArgSpec::Kind::Any}; }
// An instance of the type or of a type derived from it.
inline ArgSpec userType(const char* type) { return {ArgSpec::Kind::UserType, type}; }
// The class table itself (class functions are called with the class first: Class:fn(...)).
inline ArgSpec userTable(const char* type) { return {ArgSpec::Kind::UserTable, type}; }
inline ArgSpec optional(ArgSpec want) {
  want.optional = true;
  return want;
}

// True when the stack holds the listed arguments and nothing more.
bool matches(lua_State* L, std::initializer_list<ArgSpec> wanted);

// The bytes of a string argument (zero bytes kept); empty when it is not a string.
std::string toString(lua_State* L, int index);
double toNumber(lua_State* L, int index, double fallback = 0);

// The object behind a user-type argument, or null.
template <typename T>
T* toObject(lua_State* L, int index) {
  return static_cast<T*>(tolua_tousertype(L, index, nullptr));
}

// Pushes an engine object as the given type (nil for null). The script keeps it alive until its
// value is collected.
void pushRef(lua_State* L, Ref* object, const char* type);

// Declares a class of engine objects in the current module (between tolua_module/tolua_beginmodule
// and tolua_endmodule) with the collector that pairs with pushRef. The type must be declared first
// with tolua_usertype (declareEngineTypes does it for the engine's own classes).
void registerRefClass(lua_State* L, const char* name, const char* base);

// Declares the engine's own classes, with their bases, so that game bindings can derive from them
// and scripts can pass them around: Ref, Node, Scene, Layer, ColorLayer, UILayer, Sprite, Label,
// Widget, Armature. Call once, after tolua_open, before the game's registrations.
void declareEngineTypes(lua_State* L);

}  // namespace lua
}  // namespace engine
