// Overflows its stack inside a test. Wine can end such a process with exit code 0, so the suite
// registers this as a test that must fail: the runner has to notice the missing pass report.
#include <gtest/gtest.h>

namespace {
int Deep(int n) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(n);
    return n ? Deep(n - 1) + frame[0] : 0;
}
} // namespace

TEST(Probe, StackOverflow) {
    EXPECT_EQ(Deep(1000000), 1);
}
