#pragma once
// Background music and sound effects on the audio module, honouring the player's two switches
// (music, effects) kept by the session container. Created on first use, deleted at teardown (which
// ends the audio module).
//
// Types index the file table below ("res/music/<name>"); a type above 4 names no file and the
// music and effect operations then play nothing.
//   0 "back.mp3"       background music of the screens
//   1 "battle1.mp3"    music of the battle
//   2 "battle1.mp3"    the same file as type 1
//   3 "testButton.mp3" click effect of buttons
//   4 "smith.mp3"      effect of an equipment upgrade

#include <string>

class PlayMusicMgr {
 public:
  static constexpr unsigned kMusicTypeCount = 5;
  enum MusicType : unsigned { MUSIC_BACK = 0, MUSIC_BATTLE = 1, MUSIC_BATTLE2 = 2, EFFECT_CLICK = 3, EFFECT_SMITH = 4 };

  static PlayMusicMgr* GetSingletonPtr();
  static PlayMusicMgr* peekInstance() { return s_instance; }
  static void destroyInstance();

  // The table file of a type ("res/music/<name>"), or empty for a type above 4.
  static std::string MusicPath(unsigned type);
  // The type last passed to PlayMusicByType.
  static unsigned GetCurrentMusicType() { return s_currentMusicType; }

  // Records the type, stops the music (releasing its data), preloads the type's file and plays it
  // looped when the music switch is on.
  void PlayMusicByType(unsigned type);
  // The same without recording the type, played once.
  void PlayMusicByTypeForOnce(unsigned type);
  void StopMusic(bool releaseData);
  void PauseMusic();
  // Resumes the music; when nothing plays afterwards, starts the current type's file looped.
  void RePlayMusic();
  void SetVolume(float volume);
  void SetEffectVolume(float volume);

  // Preloads the type's file and plays it when the effect switch is on: the effect id, else 0.
  unsigned PlayEffectByType(unsigned type, bool loop = false);
  // 0 stops every effect; another id stops that effect.
  void StopEffect(unsigned id);
  // 0 resumes every effect; another id resumes that effect.
  void ReplayEffect(unsigned id);
  // "res/music/skill_<n>.mp3" once, when the effect switch is on and the file exists.
  void PlaySkillEffect(int n);
  // "res/music/text_<n>.mp3" (a skill's voice line), on the same terms.
  void PlaySkillTextEffect(int n);

  float GetMusicVolume() const { return m_musicVolume; }
  float GetEffectVolume() const { return m_effectVolume; }

  ~PlayMusicMgr();

 private:
  PlayMusicMgr();
  static bool MusicOn();
  static bool EffectOn();
  void PlayOptionalEffect(const std::string& path);

  float m_musicVolume = 0.3f;
  float m_effectVolume = 1.0f;
  static unsigned s_currentMusicType;
  static PlayMusicMgr* s_instance;
};
