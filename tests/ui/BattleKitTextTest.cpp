#include <gtest/gtest.h>

#include "ui/BattleKit.h"

// Big hit-point totals must read as numbers on the boss bar, never in exponent form.
TEST(BattleKitText, ShortestKeepsFixedNotation) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.2f, "0.2"}, {100, "100"}, {12.5f, "12.5"}, {100000, "100000"}, {2500000, "2500000"}};
    for (const auto& c : cases) EXPECT_EQ(BattleKit::Shortest(c.value), c.text) << c.value;
}
