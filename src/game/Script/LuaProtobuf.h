#pragma once
// The protocol codec module for scripts, registered as the global table "pb":
//   pb.decode(name, bytes) -> table, or nil and an error text
//   pb.encode(name, table) -> bytes, or nil and an error text
// Wrong arguments also give nil and an error text; the module never raises.
// name is a full message name of the protocol ("game.m_message"). A decoded table has one member per
// field present: numbers, booleans, strings (bytes unchanged), tables for embedded messages and
// arrays (1..n) for repeated fields; enums are numbers. Encoding reads the same shape; members that
// are not fields are ignored, and a message that lacks a required field is refused.

struct lua_State;

extern "C" int luaopen_pb(lua_State* L);
