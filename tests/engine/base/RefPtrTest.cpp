/*
 * Checks how the smart handle moves reference counts: copies add a reference, moves pass it on,
 * and destruction or reassignment gives it back. A counter of living objects shows the moment of
 * deletion, which the reference count alone cannot show once the object is gone.
 */
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"

namespace {

struct Tracked : engine::Ref {
  static int alive;
  Tracked() { ++alive; }
  ~Tracked() override { --alive; }
};
int Tracked::alive = 0;

using Handle = engine::RefPtr<Tracked>;

TEST(RefPtr, RetainsOnAssignmentAndReleasesOnDestruction) {
  // The counter is static and shared by the tests, so each one starts by resetting it.
  Tracked::alive = 0;
  auto* obj = new Tracked();  // the creator's reference
  {
    // A plain assignment retains: the creator's reference plus this one make 2.
    Handle h = obj;
    EXPECT_EQ(obj->getReferenceCount(), 2u);
    Handle copy = h;
    EXPECT_EQ(obj->getReferenceCount(), 3u);
    h = obj;  // the same object again changes nothing
    EXPECT_EQ(obj->getReferenceCount(), 3u);
  }
  EXPECT_EQ(obj->getReferenceCount(), 1u);
  obj->release();
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(RefPtr, MovesHandOverTheReferenceAndReassignmentReleasesTheOld) {
  Tracked::alive = 0;
  // adopt() takes over the creator's reference without retaining, so the count stays at 1 and no
  // release() is needed here.
  Handle a = Handle::adopt(new Tracked());
  Tracked* first = a;
  Handle b = std::move(a);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(first->getReferenceCount(), 1u);
  b = Handle::adopt(new Tracked());  // the first one goes now
  EXPECT_EQ(Tracked::alive, 1);
  b = std::move(b);  // a self-move keeps it
  EXPECT_EQ(Tracked::alive, 1);
  std::vector<Handle> list;
  list.push_back(std::move(b));
  // The argument lives in the vector that is growing. Afterwards two handles share one object.
  list.emplace_back(list.front());
  EXPECT_EQ(list.front()->getReferenceCount(), 2u);
  list.clear();
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(RefPtr, ResetLaterKeepsTheObjectUntilThePoolDrains) {
  Tracked::alive = 0;
  Handle later = Handle::adopt(new Tracked());
  later.resetLater();
  EXPECT_EQ(later.get(), nullptr);
  EXPECT_EQ(Tracked::alive, 1);
  engine::AutoreleasePool::instance().drain();
  EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
