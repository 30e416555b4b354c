// Refs read the handle table directly: they must follow it as it grows and as slots are reused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace {

using engine::Object;
using engine::Ref;

struct Plain : Object {};

TEST(ObjectHandle, RefsFollowTheTableAsItGrowsAndReadNoneOnceTheirSlotIsReused) {
  auto first = std::make_unique<Plain>();
  Ref<Plain> firstRef(first.get());
  // Enough objects for the table to move several times.
  std::vector<std::unique_ptr<Plain>> many;
  std::vector<Ref<Plain>> refs;
  for (int i = 0; i < 5000; ++i) {
    many.push_back(std::make_unique<Plain>());
    refs.emplace_back(many.back().get());
  }
  EXPECT_EQ(firstRef.get(), first.get());
  for (std::size_t i = 0; i < many.size(); i += 499) EXPECT_EQ(refs[i].get(), many[i].get());

  // A freed slot taken by a new object: the old ref reads none, the new one its own object.
  const std::uint32_t slot = first->HandleSlot();
  first.reset();
  EXPECT_EQ(firstRef.get(), nullptr);
  auto next = std::make_unique<Plain>();
  ASSERT_EQ(next->HandleSlot(), slot);
  EXPECT_EQ(firstRef.get(), nullptr);
  EXPECT_EQ(Ref<Plain>(next.get()).get(), next.get());
  EXPECT_FALSE(Ref<Plain>().get());
}

}  // namespace
