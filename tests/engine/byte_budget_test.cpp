/*
 * Checks that shares of one budget grow all or nothing, and that moving a share does not count its
 * bytes twice.
 */
#include <gtest/gtest.h>

#include "engine/transport/byte_budget.h"

namespace engine {
namespace {

TEST(ByteBudget, SharesTakeOnlyWhatFitsAndGiveItAllBack) {
  ByteBudget budget(100);
  {
    BudgetShare first(&budget), second(&budget);
    EXPECT_TRUE(first.Resize(60));
    // 60 + 41 would pass 100, so the share keeps its 0 bytes.
    EXPECT_FALSE(second.Resize(41));
    EXPECT_EQ(second.Bytes(), 0u);
    EXPECT_TRUE(second.Grow(40));
    EXPECT_FALSE(first.Grow(1));
    EXPECT_TRUE(first.Resize(10));
    EXPECT_EQ(budget.Held(), 50u);
    BudgetShare moved = std::move(second);
    EXPECT_EQ(budget.Held(), 50u);
    EXPECT_TRUE(BudgetShare().Resize(size_t{1} << 40));
  }
  EXPECT_EQ(budget.Held(), 0u);
}

}  // namespace
}  // namespace engine
