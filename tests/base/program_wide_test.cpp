/*
 * Checks that a nested ProgramWide holder takes over from an earlier one and hands back when its
 * scope ends.
 */
#include "base/program_wide.h"

#include <gtest/gtest.h>

namespace {
struct Counter {
    int value = 0;
};
} // namespace

TEST(ProgramWide, LaterHolderHidesEarlierUntilItEnds) {
    EXPECT_EQ(ProgramWide<Counter>::Find(), nullptr);
    ProgramWide<Counter> outer;
    outer->value = 1;
    {
        ProgramWide<Counter> inner;
        inner->value = 2;
        EXPECT_EQ(ProgramWide<Counter>::Get().value, 2);
    }
    EXPECT_EQ(ProgramWide<Counter>::Get().value, 1);
}
