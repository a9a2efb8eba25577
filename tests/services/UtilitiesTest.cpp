/*
 * Checks range labels, text-to-number conversion, weighted choice and sprite lookup against fixed
 * tables and counters. The string tests keep no state. The random and sprite tests work on
 * process-wide state: the global generator is seeded first, and the sprite cache, its load counter
 * and the open archive are set up and cleared by hand, so the order of those calls is part of the
 * test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Archive.h"
#include "platform/Rng.h"
#include "services/RandomTools.h"
#include "services/ResourceUtils.h"
#include "services/StringUtils.h"

TEST(StringUtils, RangeBucketsAtTheirEdges) {
    struct F {
        float in;
        const char* out;
    };
    // Game time belongs to the upper bucket at its edge: 4.99 is still "1-5", but 5 is already
    // "6-10" and 30 is "30+".
    for (auto c : {F{0, "1-5"}, F{4.99f, "1-5"}, F{5, "6-10"}, F{29.9f, "26-30"}, F{30, "30+"}})
        EXPECT_EQ(StringUtils::ToRangeStr_GameTime(c.in), c.out) << c.in;
    for (auto c : {F{0.5f, "1"}, F{3.99f, "4"}, F{4, "5"}, F{5.5f, "5"}, F{6, "5+"}})
        EXPECT_EQ(StringUtils::ToRangeStr_LevelTime(c.in), c.out) << c.in;
    struct I {
        int in;
        const char* out;
    };
    // Gold includes its upper edge, unlike the time ranges: 50 stays in "0-50" and 51 starts the
    // next bucket.
    for (auto c : {I{0, "0-50"}, I{50, "0-50"}, I{51, "51-200"}, I{500, "201-500"}, I{1000, "501-1000"}, I{1001, "1000+"}})
        EXPECT_EQ(StringUtils::ToRangeStr_Gold(c.in), c.out) << c.in;
    for (auto c : {I{1, "1-5"}, I{5, "1-5"}, I{6, "6-10"}, I{30, "26-30"}, I{31, "30+"}})
        EXPECT_EQ(StringUtils::ToRangeStr_GameOverLv(c.in), c.out) << c.in;
}

TEST(StringUtils, ArraysConvertOrThrowOnText) {
    EXPECT_EQ(StringUtils::ToFloatArr({"10", "0.5", "-2", " 3 "}), (std::vector<float>{10, 0.5f, -2, 3}));
    EXPECT_EQ(StringUtils::ToIntArr({"1", "+2", "-3"}), (std::vector<int>{1, 2, -3}));
    EXPECT_THROW(StringUtils::ToFloatArr({"1", "abc"}), std::invalid_argument);
    EXPECT_THROW(StringUtils::ToIntArr({"1.5"}), std::invalid_argument);
    EXPECT_THROW(StringUtils::ToFloatArr({"nan"}), std::invalid_argument);
    EXPECT_THROW(StringUtils::ToFloatArr({""}), std::invalid_argument);
    // The empty field between two commas is kept, so positions in the list still match the text.
    EXPECT_EQ(StringUtils::Split("1,,2", ','), (std::vector<std::string>{"1", "", "2"}));
}

TEST(RandomTools, WeightedChoiceFollowsTheWeights) {
    Rng::Global().Seed(20240101);
    int hits[3] = {};
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        const int k = RandomTools::weightRandom({1, 0, 3});
        ASSERT_GE(k, 0);
        ASSERT_LE(k, 2);
        ++hits[k];
    }
    // The weights sum to 4, so index 0 expects 1/4 and index 2 expects 3/4. With 40000 draws the
    // standard deviation is about 0.002, so 0.015 leaves ample room.
    EXPECT_NEAR(hits[0] / double(n), 0.25, 0.015);
    EXPECT_LE(hits[1], 5);  // only when the draw is exactly 1
    EXPECT_NEAR(hits[2] / double(n), 0.75, 0.015);
    EXPECT_EQ(RandomTools::weightRandom({}), -1);
    EXPECT_EQ(RandomTools::weightRandom({0}), 0);
}

TEST(ResourceUtils, SpritesAreLookedUpOncePerPathMissingOnesToo) {
    ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/assets"));
    ResourceUtils::m_nameAndSpriteDic.clear();
    ResourceUtils::loadCount = 0;
    EXPECT_EQ(ResourceUtils::GetSpriteBypath("no/such/sprite"), "");
    EXPECT_EQ(ResourceUtils::GetSpriteBypath("no/such/sprite"), "");
    // Two lookups of one missing path count as a single load, because the empty result is
    // remembered too.
    EXPECT_EQ(ResourceUtils::loadCount, 1);
    ResourceUtils::GetSprite_Weapon(3);
    EXPECT_EQ(ResourceUtils::m_nameAndSpriteDic.count("weapon/weapon/3"), 1u);
    Archive::Close();
    ResourceUtils::m_nameAndSpriteDic.clear();
    EXPECT_EQ(ResourceUtils::GetSprite_Gold(), "");
    EXPECT_TRUE(ResourceUtils::m_nameAndSpriteDic.empty());  // a failed load caches nothing
}
