// The main of every test program. A test that reads the source or the build folder finds them in
// ZYN_SOURCE_DIR and ZYN_BINARY_DIR; CTest sets both, and a program started by hand from the build
// folder falls back to the folders it was built from. The environment still decides when it names them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("ZYN_SOURCE_DIR", ZYN_TEST_SOURCE_DIR, /*overwrite=*/0);
  setenv("ZYN_BINARY_DIR", ZYN_TEST_BINARY_DIR, /*overwrite=*/0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
