#pragma once
// Registration of the script API on the Lua state, in the order the application runs it:
// register_engine_additions, tolua_Client_open, tolua_DataManager_open, tolua_PlayerRecord_open,
// tolua_common_open, tolua_LuaLayer_open. Each opens the global module and registers its part. This
// is the registration core with the script constants; the modules' functions come with the bindings.

struct lua_State;

int register_engine_additions(lua_State* L);
int tolua_Client_open(lua_State* L);
int tolua_DataManager_open(lua_State* L);
int tolua_PlayerRecord_open(lua_State* L);
int tolua_common_open(lua_State* L);
int tolua_LuaLayer_open(lua_State* L);
