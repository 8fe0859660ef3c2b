/*
 * Models a sound player as plain state: one music track, a list of effects and a log of calls.
 * Playback requests pass through exists, and only files that are found change to Playing. Pause
 * and resume act only on the matching state, so a stopped sound cannot be revived by resuming it.
 * The state lives in a single instance that instance() creates on demand and end() discards.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

// Both instance() and end() reach the holder through this function, so it is constructed on first
// use, whichever of them comes first.
std::unique_ptr<AudioEngine>& AudioEngine::slot() {
  static std::unique_ptr<AudioEngine> s;
  return s;
}

AudioEngine& AudioEngine::instance() {
  auto& s = slot();
  if (!s) s.reset(new AudioEngine());
  return *s;
}

void AudioEngine::end() {
  auto& s = slot();
  if (!s) return;
  s->stopBackgroundMusic(true);
  s->stopAllEffects();
  s.reset();
}

void AudioEngine::record(const char* op, const std::string& file, bool loop, unsigned id, float value) {
  calls_.push_back(Call{op, file, loop, id, value});
}

bool AudioEngine::exists(const std::string& file) {
  if (!file.empty() && FileUtils::instance().isFileExist(file)) return true;
  // insert() reports whether the name was new, which limits the log to one line per missing name.
  if (reportedMissing_.insert(file).second) log("can not find sound file %s", file.c_str());
  return false;
}

// The pointer refers into effects_ and is good only until the next playEffect, whose push_back may
// move the elements.
AudioEngine::Effect* AudioEngine::findEffect(unsigned id) {
  for (auto& e : effects_)
    if (e.id == id) return &e;
  return nullptr;
}

const AudioEngine::Effect* AudioEngine::effect(unsigned id) const {
  for (const auto& e : effects_)
    if (e.id == id) return &e;
  return nullptr;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
  record("preloadBackgroundMusic", file);
  if (exists(file)) preloaded_.insert(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  // Recorded before the file check, so failed attempts appear in the log too.
  record("playBackgroundMusic", file, loop);
  if (!exists(file)) {
    // A missing file also ends whatever was playing, while music_ and musicLoop_ keep their
    // previous values.
    musicState_ = State::Stopped;
    return;
  }
  preloaded_.insert(file);
  music_ = file;
  musicLoop_ = loop;
  musicState_ = State::Playing;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  // The release flag travels in the value field: 1 for release, 0 otherwise.
  record("stopBackgroundMusic", std::string(), false, 0, releaseData ? 1.0f : 0.0f);
  musicState_ = State::Stopped;
  // music_ is kept after the stop, so currentMusic() still names the last track.
  if (releaseData && !music_.empty()) preloaded_.erase(music_);
}

void AudioEngine::pauseBackgroundMusic() {
  record("pauseBackgroundMusic");
  if (musicState_ == State::Playing) musicState_ = State::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
  record("resumeBackgroundMusic");
  if (musicState_ == State::Paused) musicState_ = State::Playing;
}

void AudioEngine::rewindBackgroundMusic() {
  record("rewindBackgroundMusic");
  // Rewinding paused music sets it playing again; stopped music stays stopped.
  if (musicState_ != State::Stopped) musicState_ = State::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // Clamped before recording, so a request for 1.5 is both stored and logged as 1.
  musicVolume_ = std::min(1.0f, std::max(0.0f, volume));
  record("setBackgroundMusicVolume", std::string(), false, 0, musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
  record("preloadEffect", file);
  if (exists(file)) preloaded_.insert(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
  record("unloadEffect", file);
  preloaded_.erase(file);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
  if (!exists(file)) {
    record("playEffect", file, loop, 0);
    return 0;
  }
  unsigned id = nextEffectId_++;
  // After the largest unsigned value the counter wraps to 0, which callers read as a failed play.
  if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 stays reserved
  preloaded_.insert(file);
  effects_.push_back(Effect{id, file, loop, State::Playing});
  record("playEffect", file, loop, id);
  return id;
}

void AudioEngine::pauseEffect(unsigned id) {
  record("pauseEffect", std::string(), false, id);
  if (Effect* e = findEffect(id))
    if (e->state == State::Playing) e->state = State::Paused;
}

void AudioEngine::pauseAllEffects() {
  record("pauseAllEffects");
  for (auto& e : effects_)
    if (e.state == State::Playing) e.state = State::Paused;
}

void AudioEngine::resumeEffect(unsigned id) {
  record("resumeEffect", std::string(), false, id);
  if (Effect* e = findEffect(id))
    if (e->state == State::Paused) e->state = State::Playing;
}

void AudioEngine::resumeAllEffects() {
  record("resumeAllEffects");
  for (auto& e : effects_)
    if (e.state == State::Paused) e.state = State::Playing;
}

void AudioEngine::stopEffect(unsigned id) {
  record("stopEffect", std::string(), false, id);
  // The entry stays in effects_ with its new state, so the id can still be looked up after the
  // stop.
  if (Effect* e = findEffect(id)) e->state = State::Stopped;
}

void AudioEngine::stopAllEffects() {
  record("stopAllEffects");
  for (auto& e : effects_) e.state = State::Stopped;
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::min(1.0f, std::max(0.0f, volume));
  record("setEffectsVolume", std::string(), false, 0, effectsVolume_);
}

}  // namespace engine
