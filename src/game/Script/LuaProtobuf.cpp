/*
 * Turns Lua tables into protocol bytes and back by walking message descriptors at run time, so no
 * message type is named in the code. Decoding creates a message by name and lets MessageCodec
 * parse it, then pushMessage and pushValue call each other to build the table. Encoding runs the
 * other way: fillMessage looks up each field in the table and setValue checks and stores it,
 * recursing for embedded messages. Both walks carry a depth bounded by kMaxDepth, for which the
 * entry points reserve stack room first.
 */
#include "game/Script/LuaProtobuf.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "protobuf/MessageCodec.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::Reflection;

constexpr int kMaxDepth = 64;
// Stack room for a walk of kMaxDepth levels: each level holds its table, a repeated field's array
// and one value. Reserved before the walk starts, since a Lua error must not unwind C++ frames.
constexpr int kStackRoom = 4 * (kMaxDepth + 2);

// A script number as an integer field's value: truncated toward zero, refused when it is not a
// number or lies outside the field's range (the conversion would be undefined).
template <typename T>
bool toInteger(lua_Number n, T& out) {
  if (!std::isfinite(n)) return false;
  const lua_Number t = std::trunc(n);
  // The bounds as doubles: the lower one is exact, the upper one is 2^k, one past the largest value.
  const lua_Number low = static_cast<lua_Number>(std::numeric_limits<T>::min());
  // For int32_t, digits is 31 and high is 2147483648: 2147483647.9 truncates to 2147483647 and
  // passes, 2147483648 is refused. For unsigned types low is 0, yet -0.5 passes, because it
  // truncates to zero before the comparison.
  const lua_Number high = std::ldexp(1.0, std::numeric_limits<T>::digits);
  if (t < low || t >= high) return false;
  out = static_cast<T>(t);
  return true;
}

// Looks only among message types compiled into the program; an unknown full name gives null. The
// prototype belongs to the factory, while the new message belongs to the caller.
std::unique_ptr<Message> newMessage(const char* name) {
  const Descriptor* d = DescriptorPool::generated_pool()->FindMessageTypeByName(name);
  if (!d) return nullptr;
  const Message* prototype = MessageFactory::generated_factory()->GetPrototype(d);
  return prototype ? std::unique_ptr<Message>(prototype->New()) : nullptr;
}

void pushMessage(lua_State* L, const Message& m, int depth);

// Pushes exactly one value, which pushMessage relies on when it stores the top of the stack. index
// counts only for repeated fields; singular ones ignore it.
void pushValue(lua_State* L, const Message& m, const FieldDescriptor* f, int index, int depth) {
  const Reflection* r = m.GetReflection();
  bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      lua_pushnumber(L, rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f));
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      lua_pushnumber(L, static_cast<lua_Number>(rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f)));
      break;
    case FieldDescriptor::CPPTYPE_UINT32:
      lua_pushnumber(L, rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f));
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      lua_pushnumber(L, static_cast<lua_Number>(rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f)));
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      lua_pushnumber(L, rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f));
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      lua_pushnumber(L, rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f));
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      lua_pushboolean(L, rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f));
      break;
    case FieldDescriptor::CPPTYPE_ENUM:
      lua_pushnumber(L, rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f));
      break;
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string s = rep ? r->GetRepeatedString(m, f, index) : r->GetString(m, f);
      lua_pushlstring(L, s.data(), s.size());
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      pushMessage(L, rep ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f), depth + 1);
      break;
  }
}

void pushMessage(lua_State* L, const Message& m, int depth) {
  lua_newtable(L);
  // The table is already on the stack here, so a message past the depth limit still gives its
  // caller one value, an empty table, and the walk stays within the reserved room.
  if (depth > kMaxDepth) return;
  std::vector<const FieldDescriptor*> fields;
  // ListFields gives only fields that are set and repeated fields with elements, so an unset field
  // or an empty array leaves no member, and defaults are not filled in.
  m.GetReflection()->ListFields(m, &fields);
  for (const FieldDescriptor* f : fields) {
    if (f->is_repeated()) {
      lua_newtable(L);
      int n = m.GetReflection()->FieldSize(m, f);
      for (int i = 0; i < n; ++i) {
        pushValue(L, m, f, i, depth);
        // Pops the value into the array below it; protobuf counts from 0 and Lua from 1, so
        // elements 0, 1, 2 land at 1, 2, 3.
        lua_rawseti(L, -2, i + 1);
      }
    } else {
      pushValue(L, m, f, 0, depth);
    }
    lua_setfield(L, -2, f->name().c_str());
  }
}

bool fillMessage(lua_State* L, int idx, Message& m, int depth, std::string& error);

// Sets (or adds, for repeated fields) the value at the top of the stack; pops nothing.
bool setValue(lua_State* L, Message& m, const FieldDescriptor* f, int depth, std::string& error) {
  const Reflection* r = m.GetReflection();
  bool rep = f->is_repeated();
  auto bad = [&](const char* want) {
    error = f->full_name() + ": " + want + " expected";
    return false;
  };
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
    // Numbers are taken as text, but the reverse does not hold: a numeric field refuses the string
    // "12".
    if (lua_type(L, -1) != LUA_TSTRING && lua_type(L, -1) != LUA_TNUMBER) return bad("string");
    size_t len = 0;
    // Converts a number in place, but only this stack copy: the script's table keeps its number.
    const char* s = lua_tolstring(L, -1, &len);
    rep ? r->AddString(&m, f, std::string(s, len)) : r->SetString(&m, f, std::string(s, len));
    return true;
  }
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_BOOL) {
    if (!lua_isboolean(L, -1)) return bad("boolean");
    bool b = lua_toboolean(L, -1) != 0;
    rep ? r->AddBool(&m, f, b) : r->SetBool(&m, f, b);
    return true;
  }
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    if (!lua_istable(L, -1)) return bad("table");
    // Marks the field present even when the table is empty. On failure the half-filled part stays
    // in m, which pbEncode then drops unserialized.
    Message* sub = rep ? r->AddMessage(&m, f) : r->MutableMessage(&m, f);
    return fillMessage(L, lua_gettop(L), *sub, depth + 1, error);
  }
  if (lua_type(L, -1) != LUA_TNUMBER) return bad("number");
  lua_Number n = lua_tonumber(L, -1);
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      int32_t v = 0;
      if (!toInteger(n, v)) return bad("32-bit integer");
      rep ? r->AddInt32(&m, f, v) : r->SetInt32(&m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      int64_t v = 0;
      if (!toInteger(n, v)) return bad("64-bit integer");
      rep ? r->AddInt64(&m, f, v) : r->SetInt64(&m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
      uint32_t v = 0;
      if (!toInteger(n, v)) return bad("unsigned 32-bit integer");
      rep ? r->AddUInt32(&m, f, v) : r->SetUInt32(&m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
      uint64_t v = 0;
      if (!toInteger(n, v)) return bad("unsigned 64-bit integer");
      rep ? r->AddUInt64(&m, f, v) : r->SetUInt64(&m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_DOUBLE:
      rep ? r->AddDouble(&m, f, n) : r->SetDouble(&m, f, n);
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      rep ? r->AddFloat(&m, f, static_cast<float>(n)) : r->SetFloat(&m, f, static_cast<float>(n));
      break;
    case FieldDescriptor::CPPTYPE_ENUM: {
      int32_t v = 0;
      // Truncation comes first, so 2.9 is looked up as 2, and that must be a number the enum
      // declares.
      if (!toInteger(n, v) || !f->enum_type()->FindValueByNumber(v)) return bad("known enum value");
      rep ? r->AddEnumValue(&m, f, v) : r->SetEnumValue(&m, f, v);
      break;
    }
    default:
      return bad("value");
  }
  return true;
}

bool fillMessage(lua_State* L, int idx, Message& m, int depth, std::string& error) {
  // Also what ends the walk when a script table contains itself through a recursive message type.
  if (depth > kMaxDepth) {
    error = "nested too deeply";
    return false;
  }
  const Descriptor* d = m.GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    lua_pushlstring(L, f->name().data(), f->name().size());
    // A raw read, so no metamethod of the script's table runs and none can raise an error in the
    // middle of the walk.
    lua_rawget(L, idx);
    bool ok = true;
    // An absent member leaves its field unset; pbEncode finds a missing required one afterwards.
    if (lua_isnil(L, -1)) {
    } else if (f->is_repeated()) {
      if (!lua_istable(L, -1)) {
        error = f->full_name() + ": array expected";
        ok = false;
      }
      // A nil inside the counted length is not skipped: it reaches setValue, which refuses it by
      // type.
      int n = ok ? static_cast<int>(lua_objlen(L, -1)) : 0;
      for (int k = 1; ok && k <= n; ++k) {
        lua_rawgeti(L, -1, k);
        ok = setValue(L, m, f, depth, error);
        lua_pop(L, 1);
      }
    } else {
      ok = setValue(L, m, f, depth, error);
    }
    lua_pop(L, 1);
    if (!ok) return false;
  }
  return true;
}

// Wrong arguments give nil and a reason, as every other failure does; nothing raises.
int badArguments(lua_State* L, const char* usage) {
  lua_pushnil(L);
  lua_pushstring(L, usage);
  return 2;
}

int pbDecode(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING || lua_type(L, 2) != LUA_TSTRING) return badArguments(L, "pb.decode(name, bytes)");
  // Both strings stay at stack slots 1 and 2 until the return, which keeps these pointers valid.
  const char* name = lua_tostring(L, 1);
  size_t len = 0;
  const char* bytes = lua_tolstring(L, 2, &len);
  if (!lua_checkstack(L, kStackRoom)) {
    lua_pushnil(L);
    lua_pushliteral(L, "out of stack space");
    return 2;
  }
  std::unique_ptr<Message> m = newMessage(name);
  if (!m) {
    lua_pushnil(L);
    lua_pushfstring(L, "unknown message %s", name);
    return 2;
  }
  if (!MessageCodec::decode(bytes, len, *m)) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s does not decode", name);
    return 2;
  }
  pushMessage(L, *m, 0);
  return 1;
}

// An empty error means success: each false return of fillMessage sets a text, and missing required
// fields are looked for only after a complete fill.
int pbEncode(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING || lua_type(L, 2) != LUA_TTABLE) return badArguments(L, "pb.encode(name, table)");
  const char* name = lua_tostring(L, 1);
  std::unique_ptr<Message> m = newMessage(name);
  std::string error;
  if (!lua_checkstack(L, kStackRoom)) {
    error = "out of stack space";
  } else if (!m) {
    error = std::string("unknown message ") + name;
  } else if (fillMessage(L, 2, *m, 0, error) && !m->IsInitialized()) {
    error = std::string(name) + " lacks " + m->InitializationErrorString();
  }
  if (!error.empty()) {
    lua_pushnil(L);
    lua_pushlstring(L, error.data(), error.size());
    return 2;
  }
  std::string out;
  m->SerializeToString(&out);
  lua_pushlstring(L, out.data(), out.size());
  return 1;
}

const luaL_Reg kFunctions[] = {{"decode", pbDecode}, {"encode", pbEncode}, {nullptr, nullptr}};

}  // namespace

// Leaves the module table on the stack and returns it, so require gets the table too.
extern "C" int luaopen_pb(lua_State* L) {
  luaL_register(L, "pb", kFunctions);
  return 1;
}
