/*
 * Follows objects through creation, the autorelease pool and copying, and checks when they are
 * deleted. A counter of living instances tells deletion apart from a mere change of the reference
 * count.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"

namespace {

struct Counted : engine::Ref {
  static int alive;
  Counted() { ++alive; }
  // Copies must be counted too, because the destructor lowers the counter for them as well.
  Counted(const Counted& o) : engine::Ref(o) { ++alive; }
  ~Counted() override { --alive; }
  // Receives the argument given to createAutoreleased(), so a test chooses whether creation
  // succeeds.
  bool init(bool ok) { return ok; }
};
int Counted::alive = 0;

TEST(Ref, AutoreleaseDeletesAtDrain) {
  Counted::alive = 0;
  auto* obj = engine::createAutoreleased<Counted>(true);
  ASSERT_NE(obj, nullptr);
  // The count is now 2; the drain takes away the pool's reference and leaves this one.
  obj->retain();
  engine::AutoreleasePool::instance().drain();
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(obj->getReferenceCount(), 1u);
  obj->release();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, FailedInitDeletesAndYieldsNull) {
  Counted::alive = 0;
  EXPECT_EQ(engine::createAutoreleased<Counted>(false), nullptr);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

TEST(Ref, CopiesByValueOwnTheirOwnCount) {
  Counted::alive = 0;
  {
    Counted original;
    original.retain();
    std::vector<Counted> records;
    records.push_back(original);
    records.push_back(records[0]);
    EXPECT_EQ(records[0].getReferenceCount(), 1u);
    EXPECT_EQ(records[1].getReferenceCount(), 1u);
    EXPECT_EQ(original.getReferenceCount(), 2u);
    // This object lives on the stack, so it must be marked before its count falls from 2 to 0, or
    // the last release would try to delete it.
    original.setStaticInstance();
    original.release();
    original.release();  // reaching zero does not delete a non-heap instance
    EXPECT_EQ(original.getReferenceCount(), 0u);
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
