// Desktop host. Until the game runs in it, it only reports that it started.
#include "engine/base/Log.h"

int main() {
  engine::log("zyn: host started; the game is not wired in yet");
  return 0;
}
