/*
 * Chooses sound files by type or skill number and plays them through the shared audio engine.
 * Types become paths in MusicPath, and the player's switches are read from the session container
 * at the moment of playing, so a changed switch counts from the next call. The looping music type
 * is kept in a static, which lets RePlayMusic start it again later.
 */
#include "core/Common/PlayMusicMgr.h"

#include <cstdio>

#include "core/Common/ResManager.h"
#include "core/Net/DataContainer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/FileUtils.h"

namespace {

// The file table, indexed by type (names under "res/music/").
const char* const playMusicPath[PlayMusicMgr::kMusicTypeCount] = {
    "back.mp3", "battle1.mp3", "battle1.mp3", "testButton.mp3", "smith.mp3",
};

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

}  // namespace

// The type starts at 0, so RePlayMusic before any PlayMusicByType falls back to "back.mp3". Being
// static, it outlives the manager.
PlayMusicMgr* PlayMusicMgr::s_instance = nullptr;
unsigned PlayMusicMgr::s_currentMusicType = 0;

PlayMusicMgr* PlayMusicMgr::GetSingletonPtr() {
  if (!s_instance) s_instance = new PlayMusicMgr();
  return s_instance;
}

// The pointer is cleared before the delete, so peekInstance does not hand out an object that is
// being destroyed.
void PlayMusicMgr::destroyInstance() {
  PlayMusicMgr* mgr = s_instance;
  s_instance = nullptr;
  delete mgr;
}

PlayMusicMgr::PlayMusicMgr() {
  audio().setBackgroundMusicVolume(m_musicVolume);
  audio().setEffectsVolume(m_effectVolume);
}

PlayMusicMgr::~PlayMusicMgr() {
  if (s_instance == this) s_instance = nullptr;
  engine::AudioEngine::end();
}

// The range check guards the table access: type 4 gives "res/music/smith.mp3", type 5 gives an
// empty string.
std::string PlayMusicMgr::MusicPath(unsigned type) {
  if (type >= kMusicTypeCount) return std::string();
  return ResManager::GetSingletonPtr()->GetSoudnPath(playMusicPath[type]);
}

bool PlayMusicMgr::MusicOn() { return DataContainer::getInstance()->getIsMusicBg(); }
bool PlayMusicMgr::EffectOn() { return DataContainer::getInstance()->getIsEffect(); }

void PlayMusicMgr::PlayMusicByType(unsigned type) {
  // Recorded before the path and the switch are looked at, so the choice is remembered even when
  // nothing plays now.
  s_currentMusicType = type;
  audio().stopBackgroundMusic(true);
  const std::string path = MusicPath(type);
  if (path.empty()) return;
  audio().preloadBackgroundMusic(path);
  if (MusicOn()) audio().playBackgroundMusic(path, true);
}

// As the type is not recorded, RePlayMusic returns to the looping one: after type 0 looped and
// type 1 once, it starts "back.mp3" if nothing is playing.
void PlayMusicMgr::PlayMusicByTypeForOnce(unsigned type) {
  audio().stopBackgroundMusic(true);
  const std::string path = MusicPath(type);
  if (path.empty()) return;
  audio().preloadBackgroundMusic(path);
  if (MusicOn()) audio().playBackgroundMusic(path, false);
}

void PlayMusicMgr::StopMusic(bool releaseData) { audio().stopBackgroundMusic(releaseData); }

void PlayMusicMgr::PauseMusic() { audio().pauseBackgroundMusic(); }

void PlayMusicMgr::RePlayMusic() {
  audio().resumeBackgroundMusic();
  if (audio().isBackgroundMusicPlaying()) return;
  const std::string path = MusicPath(s_currentMusicType);
  if (!path.empty()) audio().playBackgroundMusic(path, true);
}

void PlayMusicMgr::SetVolume(float volume) {
  m_musicVolume = volume;
  audio().setBackgroundMusicVolume(volume);
}

void PlayMusicMgr::SetEffectVolume(float volume) {
  m_effectVolume = volume;
  audio().setEffectsVolume(volume);
}

unsigned PlayMusicMgr::PlayEffectByType(unsigned type, bool loop) {
  const std::string path = MusicPath(type);
  if (path.empty()) return 0;
  audio().preloadEffect(path);
  if (!EffectOn()) return 0;
  return audio().playEffect(path, loop);
}

// PlayEffectByType returns 0 when it plays nothing; passed on here, that 0 stops every effect.
void PlayMusicMgr::StopEffect(unsigned id) {
  if (id == 0)
    audio().stopAllEffects();
  else
    audio().stopEffect(id);
}

void PlayMusicMgr::ReplayEffect(unsigned id) {
  if (id == 0)
    audio().resumeAllEffects();
  else
    audio().resumeEffect(id);
}

void PlayMusicMgr::PlayOptionalEffect(const std::string& path) {
  if (!EffectOn()) return;
  if (!engine::FileUtils::instance().isFileExist(path)) return;
  audio().playEffect(path, false);
}

void PlayMusicMgr::PlaySkillEffect(int n) {
  char name[32];
  // The longest int takes 11 characters, so the name needs at most 22 bytes with its terminator. A
  // number of 12 gives "skill_12.mp3".
  std::snprintf(name, sizeof name, "skill_%d.mp3", n);
  PlayOptionalEffect(ResManager::GetSingletonPtr()->GetSoudnPath(name));
}

void PlayMusicMgr::PlaySkillTextEffect(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "text_%d.mp3", n);
  PlayOptionalEffect(ResManager::GetSingletonPtr()->GetSoudnPath(name));
}
