#pragma once
// Background music and sound effects, honouring the player's switches. This is its lifecycle core
// (creation on first use, deletion at teardown, which ends the audio module); the music table and
// the effect types come with the sound module.

class PlayMusicMgr {
 public:
  static PlayMusicMgr* GetSingletonPtr();
  static bool HasSingleton() { return s_instance != nullptr; }
  static void DestroySingleton();

  ~PlayMusicMgr();

 private:
  PlayMusicMgr() = default;
  static PlayMusicMgr* s_instance;
};
