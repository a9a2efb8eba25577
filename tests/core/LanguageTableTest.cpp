/*
 * Tests the translation table between Chinese and English, first with small tables written in the
 * test, then with the shipped data. Translate returns no value when the rows don't cover a text,
 * and CheckTranslations and ValidateAssets turn such gaps into errors. The later tests register
 * the game's templates before checking, and LanguageValidation clears them again afterwards.
 */
#include <fstream>
#include <sstream>

#include "app/GameScene.h"
#include "core/LanguageTable.h"
#include "platform/Templates.h"
#include "core/ValidateAssets.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreFixture;

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    // The empty braces make an end-of-stream iterator, so the whole file is read, whitespace
    // included.
    return std::string(std::istreambuf_iterator<char>(f), {});
}

LanguageTable Table(const char* json, ContentReport* report = nullptr) {
    ContentReport local;
    // Without a report from the caller, problems go to a local one and are dropped.
    return LanguageTable::FromJson(nlohmann::json::parse(json), report ? *report : local);
}

// The rows cover whole texts, numbered patterns and single words. One name, 辣椒, is also the end of
// another, 地狱辣椒, so replacing the short one first would spoil the longer one.
const char* kRows = R"({"languageList": [
    {"zh": "开始游戏", "en": "Play"},
    {"zh": "第{0}天", "en": "Day {0}"},
    {"zh": "已完成  {0}/{1}", "en": "Done  {0}/{1}"},
    {"zh": "伤害", "en": "Damage"},
    {"zh": "穿透", "en": "Pierce"},
    {"zh": "-{0}秒", "en": "-{0}s"},
    {"zh": "冷却", "en": "Cooldown"},
    {"zh": "辣椒", "en": "Pepper"},
    {"zh": "地狱辣椒", "en": "Hellfire Pepper"},
    {"zh": "进化为", "en": "evolves into"},
    {"zh": "小提示", "en": "Tip"}
]})";
}  // namespace

// Column 1 is Chinese and column 2 is English. A text without a row of its own is split into lines
// and clauses, and numbers carry over: "冷却 -0.15秒" becomes "Cooldown -0.15s" through the word row
// and the "-{0}秒" row. A single unknown clause makes the whole text fail, so no half-translated
// line comes out. A Chinese-column text without Chinese characters, such as "VERDANT 3/5", passes
// unchanged.
TEST(LanguageTableTest, TranslatesWholeTextsNumberedFamiliesClausesAndLinesBothWays) {
    LanguageTable t = Table(kRows);
    struct Case {
        const char* from;
        int fromColumn;
        const char* expected;  // nullptr: no row covers it
    } cases[] = {
        {"开始游戏", 1, "Play"},
        {"第7天", 1, "Day 7"},
        {"已完成  12/35", 1, "Done  12/35"},
        {"伤害 +5，穿透 +1", 1, "Damage +5, Pierce +1"},
        {"冷却 -0.15秒", 1, "Cooldown -0.15s"},
        {"辣椒 进化为 地狱辣椒", 1, "Pepper evolves into Hellfire Pepper"},
        {"小提示\n第2天", 1, "Tip\nDay 2"},
        {"VERDANT 3/5", 1, "VERDANT 3/5"},
        {"暂停", 1, nullptr},
        {"伤害 +5，暂停", 1, nullptr},
        {"Play", 2, "开始游戏"},
        {"Day 3", 2, "第3天"},
        {"Pause", 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        auto got = t.Translate(c.from, c.fromColumn, c.fromColumn == 1 ? 2 : 1);
        if (!c.expected) {
            // The message after << is evaluated only when the check fails, which means a value is
            // present, so dereferencing got is valid there.
            EXPECT_FALSE(got.has_value()) << *got;
        } else {
            EXPECT_EQ(got.value_or("<none>"), c.expected);
        }
    }
}

TEST(LanguageTableTest, BadRowsAreReportedByIndexAndField) {
    ContentReport report;
    LanguageTable t = Table(R"({"languageList": [
        {"zh": "开始游戏", "en": "Play"},
        {"zh": "返回"},
        {"zh": "第{0}天", "en": "Day"},
        {"zh": "开始游戏", "en": "Start"},
        "返回"
    ]})", &report);
    // Only row 0 survives. Row 1 has no English, row 2 loses its {0} and row 4 isn't an object,
    // which makes three errors; row 3 repeats a text and only causes a warning.
    EXPECT_EQ(t.size(), 1u);
    ASSERT_EQ(report.errors.size(), 3u);
    EXPECT_EQ(report.errors[0], "languageList: languageList[1].en: expected a non-empty text");
    EXPECT_NE(report.errors[1].find("languageList[2].en: \"Day\" does not use the same {n} numbers"), std::string::npos);
    EXPECT_EQ(report.errors[2], "languageList: languageList[4]: expected an object with \"zh\" and \"en\"");
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("languageList[3].zh: \"开始游戏\" is already translated as \"Play\""), std::string::npos);
    // For a repeated Chinese text the first row wins, so "Start" is not used.
    EXPECT_EQ(t.Translate("开始游戏", 1, 2).value_or(""), "Play");
}

class LanguageValidation : public CoreFixture {
protected:
    void TearDown() override {
        // Templates are registered process-wide, so they are removed here lest they reach the
        // tests that follow.
        Templates::Clear();
        CoreFixture::TearDown();
    }
};

TEST_F(LanguageValidation, EveryShippedScreenContentAndCodeTextHasEnglish) {
    GameScene::RegisterTemplates();
    ASSERT_TRUE(Archive::Open(coretest::ShippedAssets()));
    ContentReport report;
    CheckTranslations(report);
    // front() would be invalid on an empty list, but the message is built only when the list has
    // entries.
    EXPECT_TRUE(report.errors.empty()) << report.errors.size() << " missing, first: " << report.errors.front();
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
}

TEST_F(LanguageValidation, AShownTextWithoutARowIsAnErrorWithItsRowReadyToFill) {
    GameScene::RegisterTemplates();
    // The shipped table less its "开始游戏" and day rows: the start button and the sign-in days lose them.
    auto doc = nlohmann::json::parse(ReadFile(coretest::ShippedAssets() + "/data/languageList.json"));
    auto& rows = doc["languageList"];
    // Goes from the last row to the first, because erasing a row moves the later ones down and a
    // forward loop would skip one.
    for (size_t i = rows.size(); i-- > 0;)
        if (rows[i]["zh"] == "开始游戏" || rows[i]["zh"] == "第{0}天") rows.erase(i);
    MountWithReplaced("languageList", doc.dump());
    std::ostringstream out;
    EXPECT_GT(ValidateAssets(out, false), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("error: languageList: no English for \"开始游戏\" ("), std::string::npos)
        << text;
    EXPECT_NE(text.find("    {\"zh\": \"开始游戏\", \"en\": \"\"},"), std::string::npos) << text;
    // Seven day labels, one row for them all.
    EXPECT_NE(text.find("no English for \"第7天\""), std::string::npos);
    // When the first and the last match are at the same place, the row is printed at most once,
    // although several day labels lack a translation.
    EXPECT_EQ(text.find("{\"zh\": \"第{0}天\", \"en\": \"\"},"), text.rfind("{\"zh\": \"第{0}天\", \"en\": \"\"},"));
    // The comparison above also holds when neither search finds anything, so this check makes sure
    // the row is there.
    EXPECT_NE(text.find("{\"zh\": \"第{0}天\", \"en\": \"\"},"), std::string::npos);
}
