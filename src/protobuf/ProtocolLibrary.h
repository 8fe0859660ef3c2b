#pragma once
// Registration and shutdown of the protocol message classes of package `game`.
//
// The generated sources register their schema files with the protocol runtime from static
// initialisers (notify, login, game — which registers common first, since it imports it —
// then common, which finds itself done); the default instance of any message registers its file
// on first use as well. registerAll() makes sure of it at start-up: it checks that the runtime
// suits the generated code (a mismatch stops the program with the runtime's version message)
// and that all four files are in the runtime's generated pool. shutdown() is one step of the
// application's teardown: it frees every default instance and the reflection data; no message
// may be used after it.

#include <string>
#include <vector>

class ProtocolLibrary {
 public:
  // Schema file names in registration order.
  static const std::vector<std::string>& fileNames();
  // Idempotent. False (with one log line) when a schema file is missing from the pool.
  static bool registerAll();
  // Runs the runtime's shutdown once; later calls return at once.
  static void shutdown();
  static bool isShutDown();
};
