#pragma once
// Registration of the script API on the Lua state, in the order the application runs it:
// register_engine_additions, tolua_Client_open, tolua_DataManager_open, tolua_PlayerRecord_open,
// tolua_common_open, tolua_LuaLayer_open (then luaopen_pb). Each declares its user types, opens the
// global module and registers its classes, functions and constants.
//
// Class functions are called with a colon (DataManager:getString("A58")); a call whose argument
// count or types do not match does nothing and returns no result, it never raises.
//
//   engine additions  Sprite:initWithFile(path), Label:setColor({r, g, b}); and what a page built by a
//                     script needs: getRunningScene(), UILayer:create(), layer:addWidget(widget),
//                     Button:create(normal[, pressed]), button:setTitleText(text),
//                     LabelWidget:create(text[, size]), label:setText(text), ImageView:create(picture),
//                     node:addChild(child[, z]), node:setPosition(x, y), node:setName(name),
//                     node:setVisible(shown), widget:onRelease(function) (run when a touch that
//                     began on the widget lifts on it; an error inside is logged)
//   Client            Client:send(path, method[, form]); RequestData:new(), form:addField(name, value),
//                     form:addFields(name, list), form:addMapFields(name, map), form:release();
//                     kHttpGet, kHttpPost
//   DataManager       getNameByType, getDesByType, getImageByType, getImageHead, getHeroNameByType,
//                     getStarByType, getString
//   PlayerRecord      hero lists, items, currencies, counters, openResult, getGiftView,
//                     getGoToDengLu and the armature player PlayerRecord:ArmatureDataManager(...)
//   common            ScrollNumberLayer, MessageLayer.show, LoadingLayer.show/close,
//                     showRechargeAlert(), shareInviteFriend(), addTextBorder(label),
//                     attachToView(view, type); kLoadingNormal, kLoadingGirl, kAttachToTop,
//                     kAttachToCenter
//   LuaLayer          addChoseLayer, showToastLayer, showItemDetail

struct lua_State;

int register_engine_additions(lua_State* L);
int tolua_Client_open(lua_State* L);
int tolua_DataManager_open(lua_State* L);
int tolua_PlayerRecord_open(lua_State* L);
int tolua_common_open(lua_State* L);
int tolua_LuaLayer_open(lua_State* L);

// Every registration above, in order (what the application runs at start-up, without luaopen_pb).
void register_script_api(lua_State* L);
