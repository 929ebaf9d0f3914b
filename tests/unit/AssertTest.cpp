#include "platform/Assert.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
void BreakAnInvariant(int n)
{
    QV_ASSERT(n + 1 == 3, "TESTMOD");
}
constexpr int kAssertLine = __LINE__ - 2; // the line of the QV_ASSERT above

TEST(AssertDeathTest, NamesTheExpressionTheModuleAndTheFileAndLineWhereItStands)
{
    BreakAnInvariant(2); // holds
    // This file lies outside src/, under the build machine's path: its name alone is shown.
    EXPECT_DEATH(BreakAnInvariant(1),
                 "Assertion failed: n \\+ 1 == 3, file TESTMOD \\(AssertTest\\.cpp\\), line " +
                     std::to_string(kAssertLine) + "\n");
}
} // namespace
