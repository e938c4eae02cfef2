/*
 * Checks that a list of values keeps its contents and its shared references right while it grows,
 * moves, shrinks and is copied. The use count of one shared string shows how many owners remain at
 * each stage.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/string_object.h"
#include "engine/nrbf/value_list.h"

namespace {

using engine::nrbf::Value;
using engine::nrbf::ValueList;

// Growing past the in-place slots keeps every value in order; shrinking, clearing and moving
// leave no reference behind.
TEST(NrbfValueListTest, KeepsOrderAcrossTheMoveToTheHeapAndDropsWhatItLets) {
  auto shared = std::make_shared<engine::nrbf::StringObject>("kept");
  ValueList list;
  for (int i = 0; i < 20; ++i) list.push_back(i == 5 ? Value::Of(shared) : Value::Int32(i));
  ASSERT_EQ(list.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    if (i != 5) {
      EXPECT_EQ(list[i].AsInt32(), i);
    }
  }
  // One owner is the local variable and the other is slot 5; a leftover copy from growing would
  // make it three.
  EXPECT_EQ(shared.use_count(), 2);

  ValueList moved = std::move(list);
  // The moved-from list is read on purpose: it must be empty, not merely valid.
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(moved.size(), 20u);
  EXPECT_EQ(shared.use_count(), 2);
  moved.resize(3);
  // Slot 5 lies past the new size, so its reference goes at once.
  EXPECT_EQ(shared.use_count(), 1);

  ValueList small = {Value::Int32(1), Value::Of(shared), Value::Int32(3)};
  EXPECT_EQ(shared.use_count(), 2);
  small.resize(1);
  EXPECT_EQ(shared.use_count(), 1);
  // Slots added by growing hold null, not what was there before.
  small.resize(4);
  EXPECT_TRUE(small[3].IsNull());
  ValueList copy = small;
  EXPECT_EQ(copy.size(), 4u);
  EXPECT_EQ(copy[0].AsInt32(), 1);
  copy.clear();
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(small.size(), 4u);
}

}  // namespace
