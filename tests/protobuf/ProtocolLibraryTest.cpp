/*
 * Checks that the generated schema files are registered in protobuf's process-wide descriptor
 * pool, that registering again changes nothing and that shutdown can be repeated. Files are looked
 * up by name and compared with fixed figures or with pointers taken earlier.
 */
#include "protobuf/ProtocolLibrary.h"

#include <cstdlib>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace {

// Returns null for a name that is not registered. The pool owns the result, so callers must not
// delete it.
const google::protobuf::FileDescriptor* findFile(const std::string& name) {
  return google::protobuf::DescriptorPool::generated_pool()->FindFileByName(name);
}

// The figures the generated code carries must be those the build checked in the schema files.
TEST(ProtocolLibrary, GeneratedPoolHoldsTheFourFilesAsAgreed) {
  ASSERT_TRUE(ProtocolLibrary::registerAll());
  struct Figures {
    const char* file;
    int messages;
    int fields;
    size_t bytes;
  };
  // Top-level messages, their fields and the encoded size of the file's descriptor. A change to a
  // schema file has to be matched here.
  const Figures expected[] = {{"notify.proto", 5, 9, 261},
                              {"login.proto", 5, 9, 239},
                              {"game.proto", 139, 432, 11245},
                              {"common.proto", 4, 15, 319}};
  int defaults = 0;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.file);
    const auto* file = findFile(e.file);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->package(), "game");
    int fields = 0;
    for (int i = 0; i < file->message_type_count(); ++i) {
      const auto* message = file->message_type(i);
      fields += message->field_count();
      // Adds 1 for each field with an explicit default in the schema; the total runs over the four
      // files.
      for (int f = 0; f < message->field_count(); ++f) defaults += message->field(f)->has_default_value();
    }
    EXPECT_EQ(file->message_type_count(), e.messages);
    EXPECT_EQ(fields, e.fields);
    google::protobuf::FileDescriptorProto proto;
    file->CopyTo(&proto);
    EXPECT_EQ(proto.ByteSizeLong(), e.bytes);
  }
  EXPECT_EQ(defaults, 55);
  EXPECT_EQ(findFile("game.proto")->dependency(0), findFile("common.proto"));
}

TEST(ProtocolLibrary, RegisteringAgainLeavesOneRegistration) {
  ASSERT_TRUE(ProtocolLibrary::registerAll());
  const auto* before = findFile("game.proto");
  const auto* gift = game::Gift::descriptor();
  ASSERT_TRUE(ProtocolLibrary::registerAll());
  // Equal pointers show that the descriptors were kept, not built anew.
  EXPECT_EQ(findFile("game.proto"), before);
  EXPECT_EQ(game::Gift::descriptor(), gift);
  EXPECT_EQ(game::Card::descriptor()->file(), before);
  EXPECT_EQ(&game::Battle::default_instance(), &game::Battle::default_instance());
}

// Shutdown ends the process's use of the messages, so it runs in a child process.
TEST(ProtocolLibraryDeathTest, ShutdownRunsOnceAndCanBeRepeated) {
  // The child exits with 0 only if the first shutdown took effect and the second returned;
  // otherwise it gives 3 or dies. Leaving through _Exit skips destructors, including the one of m,
  // which would otherwise run after shutdown.
  EXPECT_EXIT(
      {
        ProtocolLibrary::registerAll();
        game::m_message m;
        m.set_id(1);
        ProtocolLibrary::shutdown();
        const bool first = ProtocolLibrary::isShutDown();
        ProtocolLibrary::shutdown();
        std::_Exit(first ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
