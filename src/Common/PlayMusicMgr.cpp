/*
 * Creates the manager on first request; deleting it ends the audio engine.
 */
#include "Common/PlayMusicMgr.h"

#include "engine/audio/AudioEngine.h"

PlayMusicMgr* PlayMusicMgr::s_instance = nullptr;

PlayMusicMgr* PlayMusicMgr::GetSingletonPtr() {
  if (!s_instance) s_instance = new PlayMusicMgr();
  return s_instance;
}

void PlayMusicMgr::DestroySingleton() {
  PlayMusicMgr* mgr = s_instance;
  s_instance = nullptr;
  delete mgr;
}

PlayMusicMgr::~PlayMusicMgr() {
  // Deleting the object directly also clears the shared pointer.
  if (s_instance == this) s_instance = nullptr;
  engine::AudioEngine::end();
}
