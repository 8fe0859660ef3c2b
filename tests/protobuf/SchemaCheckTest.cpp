// The build's schema check, run on copies of the four schema files with one change each: the
// unchanged schema passes, and every change fails it, also those that keep every size (a label,
// a type of the same encoded size, a default or a name of the same length).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string shellWord(const std::string& s) { return "'" + s + "'"; }

class SchemaCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("ZYN_SOURCE_DIR");
    const char* binary = std::getenv("ZYN_BINARY_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(binary, nullptr);
    schema_ = fs::path(source) / "src/protobuf";
    std::istringstream lines(readText(fs::path(binary) / "src/protobuf/schema-check.args"));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) args_ += " " + shellWord(line);
    ASSERT_FALSE(args_.empty());
    dir_ = fs::temp_directory_path() / ("zyn-schema-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Copies the schema with `from` replaced by `to` in `file` (nothing changed when `file` is
  // empty), compiles it and runs the check. Returns the check's exit status.
  int checkAltered(const std::string& file, const std::string& from, const std::string& to) {
    for (const char* name : {"notify.proto", "login.proto", "game.proto", "common.proto"}) {
      std::string text = readText(schema_ / name);
      if (file == name) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
      }
      std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    const std::string set = (dir_ / "schema.desc").string();
    const std::string log = (dir_ / "check.log").string();
    const std::string compile = shellWord(ZYN_PROTOC) + " --descriptor_set_out=" + shellWord(set) +
                                " --include_imports -I " + shellWord(dir_.string()) +
                                " notify.proto login.proto game.proto common.proto 2>" + shellWord(log);
    if (std::system(("cd " + shellWord(dir_.string()) + " && " + compile).c_str()) != 0) return -1;
    const int status = std::system((shellWord(ZYN_SCHEMA_CHECK) + " " + shellWord(set) + args_ + " 2>" + shellWord(log)).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path schema_, dir_;
  std::string args_;
};

TEST_F(SchemaCheckTest, PassesTheSchemaAndFailsEveryChange) {
  ASSERT_EQ(checkAltered("", "", ""), 0) << readText(dir_ / "check.log");

  struct Change {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
  };
  const Change changes[] = {
      {"label", "login.proto", "required int32 power = 3;", "optional int32 power = 3;"},
      {"type of the same size", "game.proto", "required int32 beat = 1;", "required bool beat = 1;"},
      {"default of the same length", "game.proto", "[default = 30]", "[default = 31]"},
      {"name of the same length", "notify.proto", "required string data = 2;", "required string date = 2;"},
      {"packed repeated integers", "game.proto", "repeated int32 fates = 1;", "repeated int32 fates = 1 [packed = true];"},
      {"gap in the numbering", "notify.proto", "optional int32 num = 3;", "optional int32 num = 4;"},
      {"renamed message", "common.proto", "message m_error {", "message m_errors {"},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(checkAltered(c.file, c.from, c.to), 1) << readText(dir_ / "check.log");
  }
}

}  // namespace
