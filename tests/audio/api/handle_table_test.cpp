// Handles: numbers from slots and generations, dead for good once freed.

#include <gtest/gtest.h>

#include <set>

#include "platform/audio/api/handle_table.h"

using quillaudio::HandleTable;

TEST(HandleTable, FreedHandleNeverComesBack) {
  HandleTable<int> table(0);
  std::set<uint32_t> seen;
  uint32_t first = table.insert(std::make_shared<int>(1));
  ASSERT_NE(first, 0u);
  seen.insert(first);
  ASSERT_TRUE(table.remove(first));
  // Reusing the one slot again and again: every handle is new, the old ones stay dead.
  for (int i = 0; i < 40000; ++i) {
    const uint32_t h = table.insert(std::make_shared<int>(i));
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(seen.insert(h).second) << "handle " << h << " came back";
    ASSERT_FALSE(table.find(first));
    ASSERT_TRUE(table.remove(h));
  }
  EXPECT_EQ(table.size(), 0u);
}

TEST(HandleTable, UnknownAndOtherTablesHandlesFindNothing) {
  HandleTable<int> streams(0), effects(1);
  const uint32_t s = streams.insert(std::make_shared<int>(1));
  const uint32_t e = effects.insert(std::make_shared<int>(2));
  EXPECT_EQ(*streams.find(s), 1);
  EXPECT_EQ(*effects.find(e), 2);
  EXPECT_FALSE(streams.find(e));
  EXPECT_FALSE(effects.find(s));
  for (uint32_t h : {0u, 1u, 0xFFFFFFFFu, s + 1, s ^ 0x10000u}) EXPECT_FALSE(streams.find(h)) << h;
  EXPECT_FALSE(streams.remove(e));
  EXPECT_TRUE(streams.remove(s));
  EXPECT_FALSE(streams.remove(s));
}
