#pragma once
// The desktop host's run: the folders, the log file, the server (started or given), the Java side's
// methods and the local channel SDK; then GameApplication launched on the engine and stepped 60
// times a second in real time while commands come from a script or the terminal. The terminal front
// end prints the running screen whenever the scene or its pop-ups change (once it has settled for a
// quarter of a second) and on `show`.
//
// Output lines: "> <command>" for each command read from a script or a pipe, the screen
// ("screen <class> state <n>" and indented "texts:", "buttons:", "fields:", "pop-up <class>" lines),
// "video <path>" when the game plays a video (the desktop skips it: it reports the video finished at
// once), "error: ..." for a command that failed, and "zyn: ..." for the host's own news.
//
// Exit status: 0, or 1 when a script command failed (a script stops at its first failure), 2 for a
// set-up failure.

#include <csignal>
#include <cstdio>
#include <deque>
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
}

namespace host {

class HostLoop {
 public:
  static constexpr int kSettleFrames = 15;

  HostLoop(HostOptions options, FILE* out);
  ~HostLoop();
  HostLoop(const HostLoop&) = delete;
  HostLoop& operator=(const HostLoop&) = delete;

  // Prepares everything before the launch; false with a reason.
  bool setUp(std::string& error);
  // Launches the game and runs until quit, the end of the script or input, or the game's own end.
  int run();
  // Asks the loop to quit at its next frame (safe from a signal handler).
  void requestQuit() { quitSignal_ = 1; }

  const std::string& serverUrl() const { return serverUrl_; }

 private:
  bool nextLine(std::string& line, int& lineNo);
  void readTerminal();
  // Starts the command; true when it finished at once.
  bool begin(const Command& c);
  // Steps the running command after a frame; true when it finished.
  bool progress();
  void fail(const std::string& why);
  void housekeeping();
  void printScreen();
  void say(const std::string& line);
  std::string ensureDeviceId();
  std::string channelPassword();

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
  long long framesLeft_ = 0;
  std::string settleOutline_;
  int settleFrames_ = 0;
  bool failed_ = false;
  bool quit_ = false;

  // The screen as last printed.
  std::string printedOutline_;
  std::string seenOutline_;
  long long settleAt_ = -1;
  long long frames_ = 0;
  size_t videosSeen_ = 0;
  int videoFinishPending_ = 0;

  volatile std::sig_atomic_t quitSignal_ = 0;
  struct LogSink;
  std::shared_ptr<LogSink> logSink_;
  int logListener_ = -1;
  // Prints the battles as they play.
  std::unique_ptr<BattleWatch> battleWatch_;
};

}  // namespace host
