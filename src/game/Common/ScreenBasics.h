#pragma once
// Two things nearly every screen does: read a shipped text by its key and sound the click of a
// touched button.

#include <string>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/StringManager.h"

namespace screen {

// The shipped text of `key`, or "" when the table lacks it.
inline std::string text(const char* key) {
  const char* t = StringManager::GetSingletonPtr()->GetString(key);
  return t ? t : "";
}

// The click sound (effect 3) of a touched button; silent while no sound manager runs.
inline void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
}

}  // namespace screen
