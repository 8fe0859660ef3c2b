#pragma once
// Background music and sound effects. The build is headless: nothing is heard, but every call is
// recorded and the state (current music, loop, playing/paused/stopped, volumes, effects with their
// ids) is kept exactly as a player would have it, so the host and tests can see what played.
//
// Files are looked up through FileUtils. A file that does not exist logs one line ("can not find
// sound file <name>", once per name) and plays nothing: music stays stopped, playEffect returns 0.
// Effect ids start at 1; 0 means "not played". Headless playback never ends by itself: music and
// effects stay playing until stopped. Main thread only.

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
 public:
  enum class State { Stopped, Playing, Paused };

  struct Call {
    std::string op;    // e.g. "playBackgroundMusic", "playEffect", "stopAllEffects", "setEffectsVolume"
    std::string file;  // the name as passed (empty for calls without a file)
    bool loop = false;
    unsigned id = 0;   // effect id for effect calls (0 for "all" calls and for failed plays)
    float value = 0;   // volume for the volume calls
  };

  struct Effect {
    unsigned id;
    std::string file;
    bool loop;
    State state;
  };

  static AudioEngine& instance();
  // Stops everything and drops the instance; the next instance() starts fresh. Safe to call twice.
  static void end();

  // Music.
  void preloadBackgroundMusic(const std::string& file);
  void playBackgroundMusic(const std::string& file, bool loop = false);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return musicState_ == State::Playing; }
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  // Effects.
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  unsigned playEffect(const std::string& file, bool loop = false);
  void pauseEffect(unsigned id);
  void pauseAllEffects();
  void resumeEffect(unsigned id);
  void resumeAllEffects();
  void stopEffect(unsigned id);
  void stopAllEffects();
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

  // What the host and tests look at.
  const std::string& currentMusic() const { return music_; }
  bool musicLooped() const { return musicLoop_; }
  State musicState() const { return musicState_; }
  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Every effect played since the start, in order, with its present state.
  const std::vector<Effect>& effects() const { return effects_; }
  const Effect* effect(unsigned id) const;
  const std::set<std::string>& preloaded() const { return preloaded_; }

 private:
  AudioEngine() = default;
  bool exists(const std::string& file);
  void record(const char* op, const std::string& file = std::string(), bool loop = false, unsigned id = 0,
              float value = 0);
  Effect* findEffect(unsigned id);

  static std::unique_ptr<AudioEngine>& slot();

  std::string music_;
  bool musicLoop_ = false;
  State musicState_ = State::Stopped;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  unsigned nextEffectId_ = 1;
  std::vector<Effect> effects_;
  std::vector<Call> calls_;
  std::set<std::string> preloaded_;
  std::set<std::string> reportedMissing_;
};

}  // namespace engine
