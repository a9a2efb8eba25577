/*
 * Checks how JSON and short texts become typed config records: level-up rules, comma-separated
 * drop lists, member kinds, and defaults for missing members. A bad value surfaces as a
 * ConfigError whose text starts with the member name, followed by the zero-based index when the
 * value sits in a list. The tests compare whole messages, so rewording one means changing the
 * expectation here.
 */
#include <gtest/gtest.h>

#include "core/ConfigRecords.h"
#include "core/MetaRecords.h"

// The percentage after a plus sign is added as a flat amount, so "+20%" turns 5 into 5.2, not 6.
// "*110%" and "110%" both multiply by 1.1. A bare number or an unreadable rule keeps the value,
// which is why "0" still gives 5.
TEST(ConfigRecords, ChangeRulesAddMultiplyOrKeep) {
    struct Case {
        float value;
        const char* rule;
        float expected;
    } cases[] = {
        {5, "+20%", 5.2f}, {5, "*110%", 5.5f}, {5, "110%", 5.5f}, {5, "5", 5},
        {5, "0", 5},       {2, "*50%", 1},     {1, "+100%", 2},   {5, "*abc%", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_NEAR(ApplyLevelUpRule(c.value, c.rule), c.expected, 1e-5);
    }
    float speed = 5;
    // The rules apply in turn: 5 + 0.2 = 5.2, then 5.2 * 1.1 = 5.72, and "3" leaves that as it is.
    for (const char* r : {"+20%", "*110%", "3"}) speed = ApplyLevelUpRule(speed, r);
    EXPECT_NEAR(speed, 5.72f, 1e-5);
    // Applying a rule doesn't reveal a bad one, since "3" and a malformed text both keep the
    // value. Only this separate check tells them apart.
    EXPECT_TRUE(IsValidLevelUpRule("3"));
    EXPECT_FALSE(IsValidLevelUpRule("*x%"));
}

TEST(ConfigRecords, EnemyDropTextsSplitIntoNumbers) {
    auto j = nlohmann::json::parse(R"({"m_enemyType":3,"m_maxHP":40,"m_dropItem":"1,2,0","m_dropRate":"0.5, 3,1"})");
    // Two steps: get<> reads the raw members, with the drop lists still as text, and ToEnemyConfig
    // splits them. The blank before the 3 in the rates must not matter.
    EnemyConfig e = ToEnemyConfig(j.get<EnemyJsonConfig>());
    EXPECT_EQ(e.m_enemyType, EnemyType::Bat_box);
    EXPECT_EQ(e.m_dropItem, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(e.m_dropRate, (std::vector<float>{0.5f, 3, 1}));

    j["m_dropRate"] = "1,x";
    try {
        ToEnemyConfig(j.get<EnemyJsonConfig>());
        FAIL() << "bad number accepted";
    } catch (const ConfigError& err) {
        EXPECT_STREQ(err.what(), "m_dropRate[1]: \"x\" is not a number");
    }
}

// These cases fail in get<> already, before any conversion. The kind of a member is checked there,
// and a list reports the index of the entry at fault.
TEST(ConfigRecords, WrongMemberKindsNameTheMember) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"m_maxLevel":"8"})", "m_maxLevel: expected a number, got string"},
        {R"({"m_maxLevel":2.5})", "m_maxLevel: expected a whole number, got 2.5"},
        {R"({"m_levelUp_atk":[1]})", "m_levelUp_atk[0]: expected a text, got number"},
        {R"({"m_upgradeDesc":"x"})", "m_upgradeDesc: expected an array, got string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)nlohmann::json::parse(c.json).get<JSON_WeaponInfoJsonConfig>();
            FAIL();
        } catch (const ConfigError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    try {
        // The counts are texts, so get<> accepts them all and the conversion finds the error. "+1"
        // and " 2 " pass as whole numbers; "1.5" is the first that doesn't, hence index 3.
        ToWeaponInfo(nlohmann::json::parse(R"({"m_levelUp_count":["1","+1"," 2 ","1.5"]})").get<JSON_WeaponInfoJsonConfig>());
        FAIL();
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "m_levelUp_count[3]: \"1.5\" is not a number");
    }
}

TEST(ConfigRecords, MissingMembersKeepDefaults) {
    // An explicit null counts the same as an absent member, so m_name stays empty.
    auto b = nlohmann::json::parse(R"({"m_id":2,"m_name":null})").get<Bossinfo>();
    EXPECT_EQ(b.m_id, 2);
    EXPECT_TRUE(b.m_name.empty());
    EXPECT_TRUE(b.m_speed.empty());
}

// 1e20 and 4294967296 have no fraction but don't fit an int, and they get the same message as 1.5.
// Here the message quotes the offending value itself, whereas the weapon records name only its
// kind for a text.
TEST(ConfigRecords, AchievementAndTaskNumbersMustBeWholeAndInRange) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"m_type":1.5})", "m_type: expected a whole number, got 1.5"},
        {R"({"m_rewardArg":1e20})", "m_rewardArg: expected a whole number, got 1e+20"},
        {R"({"m_type_arg":4294967296})", "m_type_arg: expected a whole number, got 4294967296"},
        {R"({"m_id":"3"})", "m_id: expected a whole number, got \"3\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)nlohmann::json::parse(c.json).get<Data_AchievementInfo>();
            FAIL();
        } catch (const ConfigError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // 2.0 is accepted for a whole-number member because nothing is lost, while m_needArg is a
    // float and keeps its 2.5.
    auto a = nlohmann::json::parse(R"({"m_id":7,"m_type_arg":-1,"m_needArg":2.5,"m_rewardArg":2.0})").get<Data_AchievementInfo>();
    EXPECT_EQ(a.m_id, 7);
    EXPECT_EQ(a.m_type_arg, -1);
    EXPECT_FLOAT_EQ(a.m_needArg, 2.5f);
    EXPECT_EQ(a.m_rewardArg, 2);
}
