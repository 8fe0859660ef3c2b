#pragma once
// The desktop host's run: the folders, the log file, the server (started on the world file of the
// data folder at one address across runs, or given), the Java side's methods and the local channel
// SDK; then GameApplication launched on the engine and stepped 60 times a second in real time (as
// fast as the machine runs with --fast, with the same fixed step) while commands come from a script
// or the terminal.
//
// Output lines: "> <command>" for each command read from a script or a pipe; the screen whenever
// what it shows has changed and then held still for a quarter of a second: in full ("screen <class>
// state <n>" and indented "texts:", "buttons:", "fields:", "pop-up <class>" lines) when the scene or
// its pop-ups changed and on `show`, else as "screen <class> state <n> changed" with only the lines
// that differ; "tapped <control>" for a tap that reached its target; "video <path>" when the game
// plays a video (the desktop skips it: it reports the video finished at once); "error: ..." for a
// command that failed; and "zyn: ..." for the host's own news. The game's own log goes to zyn.log
// in the data folder only (and to stderr with --verbose).
//
// Exit status: 0; 1 when a script command failed (a script stops at its first failure); 2 for a
// set-up failure; 128 + the signal when interrupted (130 for Ctrl-C).

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/BattleWatch.h"
#include "host/Commands.h"
#include "host/HostOptions.h"
#include "host/ScreenDriver.h"
#include "host/ScreenReader.h"
#include "host/ServerProcess.h"

namespace engine {
class AppRunner;
class Scene;
}

namespace host {

// The token of the local channel's answer to a login or recovery; empty when it holds none.
std::string channelTokenOf(const std::string& body);

class HostLoop {
 public:
  static constexpr int kSettleFrames = 15;
  static constexpr int kDragFrames = 15;  // a drag lasts a quarter second

  HostLoop(HostOptions options, FILE* out);
  ~HostLoop();
  HostLoop(const HostLoop&) = delete;
  HostLoop& operator=(const HostLoop&) = delete;

  // Prepares everything before the launch; false with a reason.
  [[nodiscard]] bool setUp(std::string& error);
  // Launches the game and runs until quit, the end of the script or input, or the game's own end.
  int run();
  // Asks the loop to quit at its next frame because of `signal` (safe from a signal handler).
  void requestQuit(int signal) { quitSignal_ = signal; }
  int interruptedBy() const { return quitSignal_; }

  const std::string& serverUrl() const { return serverUrl_; }

 private:
  bool nextLine(std::string& line, int& lineNo);
  void readTerminal();
  // Starts the command; true when it finished at once.
  bool begin(const Command& c);
  // Steps the running command after a frame; true when it finished.
  bool progress();
  // Counts a frame off the running command's bound; true once the bound has passed (with --fast,
  // its game time and as much real time both).
  bool boundPassed();
  void fail(const std::string& why);
  // A request of the game's is in flight, or a change of screens is pending.
  bool gameAwaitsAnswer() const;
  // Holds the tap or wait begun until the game awaits nothing, within the --timeout bound.
  void awaitAnswers(const std::function<void(double)>& bound);
  void tapNow(const Command& c);
  // Whether the tutorial shows that step on the running scene; when it does, says where its spotlight
  // lies (the point a script's `touch` plays it at).
  bool tutorialStepShows(engine::Scene* scene, int step);
  // After each frame: videos, the game's end, the server, and the screen printed once it changed and
  // held still; `waitEnded` prints a change at once (a wait that ended shows where it ended).
  void housekeeping(bool waitEnded);
  void printScreen();
  std::string errorPopupText(const ScreenView& view) const;
  void reportUnsavedSettings();
  void say(const std::string& line);
  std::string ensureDeviceId();
  // The channel's token for the user: from the stored key, or a new key (a damaged one kept aside,
  // a known account recovered from zyn's own server). Empty with the reason in `problem`.
  std::string channelToken(std::string& problem);
  void pointRecentServersAtOwnServer();

  HostOptions options_;
  FILE* out_;
  ServerProcess server_;
  std::string serverUrl_;
  std::unique_ptr<engine::AppRunner> runner_;
  ScreenDriver driver_;

  // Commands: the script's lines, or what the terminal has sent so far.
  bool scripted_ = false;
  bool echo_ = false;
  std::vector<std::string> script_;
  size_t scriptPos_ = 0;
  std::deque<std::string> typed_;
  std::string partial_;
  bool inputClosed_ = false;
  int lineNo_ = 0;

  // The command in progress.
  Command current_;
  bool busy_ = false;
  bool awaitingAnswers_ = false;  // the tap or wait waits for the game's answers first
  long long framesLeft_ = 0;
  float dragStepX_ = 0, dragStepY_ = 0;  // the finger's move per frame of a drag
  std::chrono::steady_clock::time_point wallDeadline_;
  ScreenView settleView_;
  ScreenView settleSteady_;  // the same with its running clocks masked
  bool skipSawBattle_ = false;
  int settleFrames_ = 0;
  std::chrono::steady_clock::time_point settleSince_;
  bool failed_ = false;
  bool quit_ = false;

  // The screen as last printed, and as last seen (printed once it holds still).
  ScreenView printedView_;
  bool printedAny_ = false;
  ScreenView seenView_;
  long long settleAt_ = -1;
  std::chrono::steady_clock::time_point seenSince_;
  long long frames_ = 0;
  size_t videosSeen_ = 0;
  int videoFinishPending_ = 0;

  volatile std::sig_atomic_t quitSignal_ = 0;
  std::string worldFile_;
  bool settingsReported_ = false;
  struct LogSink;
  std::shared_ptr<LogSink> logSink_;
  int logListener_ = -1;
  // Prints the battles as they play.
  std::unique_ptr<BattleWatch> battleWatch_;
};

}  // namespace host
