#pragma once
// A loader for scrambled script files: "a.b" is read as "a/b.sc" through the engine's file
// utilities, every byte other than the key itself is exclusive-or'ed with the one-byte key
// kScriptScrambleKey, and the result is loaded as a chunk. Nothing registers it yet: the shipped
// scripts are plain ".lua" text found through the search paths.
//
// To scramble a script for it, exclusive-or each byte with the key (a script holds no zero byte, so
// no byte of the result is left as it is by mistake).

#include <string>

struct lua_State;

constexpr unsigned char kScriptScrambleKey = 0x5A;

// Unscrambles the bytes in place.
void lua_decode_unscramble(std::string& bytes);

// Reads and unscrambles the file (a name found through the search paths, or a full path) and loads
// it: 0 with the chunk on the stack, else the error status of the load (or LUA_ERRFILE when the file
// cannot be read) with the message on the stack.
[[nodiscard]] int lua_decode_loadfile(lua_State* L, const std::string& path);

// A package loader (one entry of package.loaders): given the module name, returns the loaded chunk;
// a file found nowhere returns the loaders' "no file" note; a file that does not compile raises
// "error loading module <name> from file <path> :\n\t<message>".
int lua_decode_loader(lua_State* L);
