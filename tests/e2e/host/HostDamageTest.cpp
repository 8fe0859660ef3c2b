// Every file the game keeps in its data folder, damaged in each way a disk or a hand can damage it,
// between two runs of a returning player's road: the run that meets the damage names the file in a
// clear line, keeps what it can (the damaged file aside, or the file left as it is when it cannot be
// read), still reaches the main city with the same account, and the next run is healed.
//
// "Unreadable": the tests run as root, for whom a file's permission bits do not stop a read, so an
// unreadable file is made another way that holds for root too: a symbolic link to itself (every
// open fails with ELOOP). A folder in the file's place is its own case.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/host/ZynRun.h"
#include "tests/support/TempFolders.h"

namespace {

namespace fs = std::filesystem;
using zyntest::freePort;
using zyntest::ProgramRun;
using zyntest::runZyn;

const char kRoad[] =
    "screen SC_Login 60\n"
    "settle\n"
    "tap btn_enterGame\n"
    "screen SC_DailyReward,SC_Main 60\n"
    "settle\n"
    "? tap select0\n"
    "? settle\n"
    "? tap CloseButton\n"
    "screen SC_Main 60\n"
    "settle\n"
    "quit\n";

enum class Damage { Cut, Zeros, Flipped, Garbage, Folder, Unreadable };

const char* nameOf(Damage d) {
  switch (d) {
    case Damage::Cut: return "Cut";
    case Damage::Zeros: return "Zeros";
    case Damage::Flipped: return "Flipped";
    case Damage::Garbage: return "Garbage";
    case Damage::Folder: return "Folder";
    case Damage::Unreadable: return "Unreadable";
  }
  return "?";
}

struct StoredFile {
  const char* what;
  const char* path;  // in the data folder
  // Damage that cannot be read is left as it is (never saved over) rather than moved aside.
  bool leftWhenUnreadable;
  // The damaged bytes are kept beside it (".damaged"); a copy of a shipped file needs none.
  bool keptAside;
};

const StoredFile kFiles[] = {
    {"Settings", "settings.txt", true, true},
    {"CollectionBook", ".bin", true, true},
    {"ChannelKey", "channel-seed_midgame.key", false, true},
    {"OrderDatabase", "data.db", false, true},
    {"DeviceIdentifier", "device-id", false, true},
    {"TableCopy", "tmpdir/res/hero.bin", false, false},
    {"UnpackedUpdateFile", "tmpdir/res/update_notes.txt", false, true},
};

std::string readAll(const std::string& path) { return tests::TempFolders::readFile(path); }

std::string damaged(const std::string& bytes, Damage d) {
  switch (d) {
    case Damage::Cut: return bytes.substr(0, bytes.size() / 2);
    case Damage::Zeros: return std::string(bytes.size(), '\0');
    case Damage::Flipped: {
      std::string out = bytes;
      // A few bytes where the content begins (past a database's file header), or in the middle of a
      // short file.
      const size_t at = out.size() > 200 ? 100 : out.size() / 2;
      for (size_t i = at; i < at + 4 && i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ 0xA5);
      return out;
    }
    case Damage::Garbage: return std::string("\x01\xfe\x7f garbage \xff\x00 not this file\n", 29);
    default: return std::string();
  }
}

class HostDamage : public ::testing::TestWithParam<std::tuple<size_t, Damage>> {
 protected:
  std::string data() const { return folders.writable() + "data"; }
  ProgramRun play() {
    return runZyn({"--port", std::to_string(port), "--user", "seed-midgame", "--data", data(), "--script",
                   folders.writable() + "road.zyn", "--fast"},
                  180);
  }
  // What the run said on the terminal and in the game's log (the log of this run only).
  std::string said(const ProgramRun& run, size_t logFrom) {
    std::string log = readAll(data() + "/zyn.log");
    return run.output + "\n" + (logFrom < log.size() ? log.substr(logFrom) : std::string());
  }
  size_t logSize() { return readAll(data() + "/zyn.log").size(); }

  tests::TempFolders folders;
  int port = 0;
};

TEST_P(HostDamage, IsNamedKeepsWhatItCanAndTheAccountPlaysOn) {
  const StoredFile& file = kFiles[std::get<0>(GetParam())];
  const Damage damage = std::get<1>(GetParam());
  SCOPED_TRACE(std::string(file.what) + " " + nameOf(damage));
  port = freePort();
  ASSERT_GT(port, 0);
  tests::TempFolders::writeFile(folders.writable() + "road.zyn", kRoad);

  // A first run makes every file.
  ProgramRun first = play();
  ASSERT_EQ(first.status, 0) << first.output;
  const std::string path = data() + "/" + file.path;
  const std::string good = readAll(path);
  ASSERT_FALSE(good.empty()) << path << " was not made";

  // The damage.
  std::string bytes;
  fs::remove(path);
  if (damage == Damage::Folder) {
    fs::create_directories(path);
    tests::TempFolders::writeFile(path + "/inside", "kept");
  } else if (damage == Damage::Unreadable) {
    ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
  } else {
    bytes = damaged(good, damage);
    tests::TempFolders::writeFile(path, bytes);
  }

  // The run that meets it: named, kept, and the account still plays to the main city.
  size_t from = logSize();
  ProgramRun second = play();
  const std::string words = said(second, from);
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_NE(words.find(path), std::string::npos) << "no line names " << path << ":\n" << words;
  const bool unreadable = damage == Damage::Folder || damage == Damage::Unreadable;
  struct stat st;
  if (unreadable && file.leftWhenUnreadable) {
    // Never saved over: what stands there is left as it was.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(damage == Damage::Folder ? S_ISDIR(st.st_mode) : S_ISLNK(st.st_mode), true);
    if (damage == Damage::Folder) {
      EXPECT_EQ(readAll(path + "/inside"), "kept");
    }
  } else if (file.keptAside) {
    const std::string aside = path + ".damaged";
    ASSERT_EQ(::lstat(aside.c_str(), &st), 0) << "nothing kept as " << aside << ":\n" << words;
    if (damage == Damage::Folder) {
      EXPECT_EQ(readAll(aside + "/inside"), "kept");
    }
    if (!unreadable) {
      EXPECT_EQ(readAll(aside), bytes);
    }
  }

  // The next run: nothing more to mend (what is left as it is says so again, and still plays).
  from = logSize();
  ProgramRun third = play();
  const std::string after = said(third, from);
  EXPECT_EQ(third.status, 0) << third.output;
  if (!(unreadable && file.leftWhenUnreadable)) {
    EXPECT_EQ(after.find(path + " "), std::string::npos) << "still damaged at the next start:\n" << after;
    EXPECT_EQ(after.find(path + ":"), std::string::npos) << "still damaged at the next start:\n" << after;
    EXPECT_EQ(after.find(path + ";"), std::string::npos) << "still damaged at the next start:\n" << after;
  }
}

std::string caseName(const ::testing::TestParamInfo<HostDamage::ParamType>& info) {
  return std::string(kFiles[std::get<0>(info.param)].what) + nameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryDamage, HostDamage,
                         ::testing::Combine(::testing::Range<size_t>(0, sizeof(kFiles) / sizeof(kFiles[0])),
                                            ::testing::Values(Damage::Cut, Damage::Zeros, Damage::Flipped,
                                                              Damage::Garbage, Damage::Folder, Damage::Unreadable)),
                         caseName);

}  // namespace
