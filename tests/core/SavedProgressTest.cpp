/*
 * Checks how progress held in DataManager::localData is saved and read back. Most tests put a
 * record under "GameData" in the fixture's store_, call ReadData, and compare both the ReadOutcome
 * and the resulting fields. A save also leaves a copy under "GameData.lastgood", which a later
 * read falls back on when the main record cannot be parsed, while unreadable text is kept under a
 * "GameData.corrupt." key. localData is shared static state, so tests that check a reload first
 * overwrite it with an empty LocalData. The remaining tests cover the scrambled text, the file
 * form and the comfort settings.
 */
#include "core/Settings.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreFixture;
using nlohmann::json;
using namespace std::string_literals;

class SavedProgress : public CoreFixture {};

TEST_F(SavedProgress, FirstRunStoresTheFirstRunRecord) {
    EXPECT_EQ(DataManager::ReadData(), DataManager::ReadOutcome::FirstRun);
    EXPECT_TRUE(DataManager::IsNewInstall());
    ASSERT_TRUE(DataManager::SaveData());
    // The ASSERT above ends the test if the save fails, so Get is only dereferenced once a record
    // should exist.
    json stored = json::parse(*store_->Get("GameData"));
    EXPECT_EQ(stored["unlockedRoleDic"]["keys"], json({0, 1, 2, 4}));
    // Keys and values are parallel lists matched by position: role 0 is unlocked, while roles 1, 2
    // and 4 are listed but locked.
    EXPECT_EQ(stored["unlockedRoleDic"]["values"], json({true, false, false, false}));
    EXPECT_EQ(stored["unlockedPassiveWeaponDic"]["keys"], json({4, 5, 9, 10}));
    EXPECT_EQ(stored["unlockedInitiativeWeaponDic"]["keys"], json({0, 3, 4, 5, 12}));
    EXPECT_EQ(stored["isguide"], true);
    EXPECT_EQ(stored["isBgmOn"], true);
    EXPECT_EQ(stored["talentLevel"].size(), 18u);
    EXPECT_EQ(stored["weaponUnlockInfo"], json({true, true, true, true, true}));
    EXPECT_EQ(stored["firtDate"], "2024-01-01");
    EXPECT_EQ(stored["date"], "2024-01-01");
    // count is used because operator[] on this non-const json would insert a null member instead
    // of reporting that it is absent.
    EXPECT_EQ(stored.count("playerInfo"), 0u);
    EXPECT_EQ(stored.count("gameData"), 0u);
    EXPECT_EQ(*store_->Get("GameData.lastgood"), *store_->Get("GameData"));
}

TEST_F(SavedProgress, StoredMembersFollowDeclarationOrder) {
    DataManager::InitGameData();
    // Plain json sorts its members by name, which would hide the written order; ordered_json keeps
    // them as they appear in the text.
    nlohmann::ordered_json o = nlohmann::ordered_json::parse(DataManager::SerializeLocalData());
    std::vector<std::string> keys;
    for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "dataVersion", "isBgmOn", "isEffectOn", "isFloatTextOn", "gameProgress", "weaponUnlockInfo", "gold",
        "talentLevel", "totalTalentLevel", "totalTalentCost", "isPropUnlock", "isguide", "isGuidedLevelUp",
        "isOpenedTalent", "isOpenedDaily", "unlockAchievementList", "s_collectDropCount", "s_killEnemyCount",
        "s_recoveryHpCount", "s_destoryPropCount", "s_killEnemyIdAndCountDic", "unlockedPassiveWeaponDic",
        "unlockedInitiativeWeaponDic", "unlockedRoleDic", "dailyTaskStateDic", "isFirstGame", "date", "firtDate",
        "signinDate", "signinProgress", "roleid", "pendingAchievementList", "comfort", "isGuidedMove"};
    EXPECT_EQ(keys, expected);
}

TEST_F(SavedProgress, RoundTripKeepsEveryStoredField) {
    DataManager::ReadData();
    // d refers to the static localData itself, so the checks after the reload see the newly read
    // values through the same name.
    LocalData& d = DataManager::localData;
    d.gold = 1234;
    d.talentLevel[3] = 2;
    d.unlockAchievementList = {4, 1};
    d.s_recoveryHpCount = 12.5f;
    d.s_killEnemyIdAndCountDic.Set(7, 30);
    // Role 5 is not among the first-run roles 0, 1, 2 and 4, so Set adds an entry and the reloaded
    // count is 5.
    d.unlockedRoleDic.Set(5, false);
    d.dailyTaskStateDic.Set(3, DailyTaskState{-1, 500});
    d.signinDate = "2024-01-01";
    d.roleid = 2;
    d.playerInfo.Level = 9;
    ASSERT_TRUE(DataManager::SaveData());
    const std::string first = *store_->Get("GameData");

    // Wiping the live data means that whatever the checks below find must have come from the
    // store.
    DataManager::localData = LocalData{};
    EXPECT_EQ(DataManager::ReadData(), DataManager::ReadOutcome::Stored);
    EXPECT_FALSE(DataManager::IsNewInstall());
    EXPECT_EQ(d.gold, 1234);
    EXPECT_EQ(d.talentLevel[3], 2);
    EXPECT_EQ(d.unlockAchievementList, (std::vector<int>{4, 1}));
    EXPECT_FLOAT_EQ(d.s_recoveryHpCount, 12.5f);
    EXPECT_EQ(*d.s_killEnemyIdAndCountDic.Find(7), 30);
    EXPECT_EQ(d.unlockedRoleDic.Count(), 5u);
    EXPECT_EQ(*d.dailyTaskStateDic.Find(3), (DailyTaskState{-1, 500}));
    EXPECT_EQ(d.roleid, 2);
    EXPECT_EQ(d.playerInfo.Level, 1);  // run-time only
    // Writing the reloaded data again must give the identical text, which also covers the fields
    // not compared one by one above.
    EXPECT_EQ(DataManager::SerializeLocalData(), first);
}

TEST_F(SavedProgress, LenientReadingOfPartialAndOddRecords) {
    // Each member is odd in its own way: gold has the wrong type, the role lists differ in length,
    // extra is unknown, and signinProgress exceeds an int. Only roleid is plainly good, and it
    // must survive its neighbours.
    const std::string text =
        R"({"gold":"lots","unlockedRoleDic":{"keys":[3,5],"values":[true]},"extra":1,"roleid":4,"signinProgress":1e20})";
    store_->Set("GameData", text);
    EXPECT_EQ(DataManager::ReadData(), DataManager::ReadOutcome::Stored);
    const LocalData& d = DataManager::localData;
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.roleid, 4);
    EXPECT_EQ(d.signinProgress, 0);  // out of range for an int
    // Pairs are read up to the shorter list: key 3 takes the value true, and key 5 is dropped for
    // want of one.
    ASSERT_EQ(d.unlockedRoleDic.Count(), 1u);
    EXPECT_EQ(*d.unlockedRoleDic.Find(3), true);
    EXPECT_FALSE(d.isBgmOn);  // a missing member reads as its empty value
    EXPECT_EQ(d.talentLevel, std::vector<int>(18, 0));  // talent screens index it by type
    EXPECT_TRUE(Log::HistoryContains("gold"));
    EXPECT_TRUE(Log::HistoryContains("signinProgress"));
    // The unreadable gold must survive the next save somewhere.
    const auto kept = store_->Keys("GameData.corrupt.");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(*store_->Get(kept[0]), text);
}

TEST_F(SavedProgress, CleanRecordIsNotKeptAside) {
    DataManager::ReadData();
    ASSERT_TRUE(DataManager::SaveData());
    // This is the second read, the first one that finds a record; a fully readable record must
    // leave no copy behind.
    EXPECT_EQ(DataManager::ReadData(), DataManager::ReadOutcome::Stored);
    EXPECT_TRUE(store_->Keys("GameData.corrupt.").empty());
}

TEST_F(SavedProgress, CorruptRecordIsKeptAndTheLastGoodCopyRestored) {
    DataManager::ReadData();
    DataManager::localData.gold = 777;
    ASSERT_TRUE(DataManager::SaveData());
    // Set replaces only the main key, so the last good copy written by SaveData still holds 777.
    store_->Set("GameData", "{\"gold\": 9");  // truncated write
    // The pinned clock makes the kept record's key predictable: 2024, 3, 5, 14, 7, 9 becomes
    // 20240305-140709, each part after the year padded to two digits.
    PinDate(2024, 3, 5, 14, 7, 9);

    EXPECT_EQ(DataManager::ReadData(), DataManager::ReadOutcome::RecoveredLastGood);
    EXPECT_EQ(DataManager::localData.gold, 777);
    EXPECT_EQ(*store_->Get("GameData.corrupt.20240305-140709"), "{\"gold\": 9");
    EXPECT_TRUE(Log::HistoryContains("GameData.corrupt.20240305-140709"));
}

TEST_F(SavedProgress, CorruptRecordWithoutACopyStartsFromFirstRunValues) {
    // This is valid JSON, but a list and not an object, so it counts as corrupt. Nothing was saved
    // before it, so there is no good copy to restore.
    store_->Set("GameData", "[1,2,3]");
    EXPECT_EQ(DataManager::ReadData(), DataManager::ReadOutcome::RecoveredFirstRun);
    EXPECT_TRUE(DataManager::localData.isguide);
    EXPECT_EQ(DataManager::localData.unlockedRoleDic.Count(), 4u);
    EXPECT_EQ(store_->Keys("GameData.corrupt.").size(), 1u);
    EXPECT_EQ(*store_->Get("GameData"), "[1,2,3]");  // untouched until the next save
}

// A record from before the level-up action talents holds fourteen levels: it reads with the four new
// ones at 0 and the old ones kept, saves eighteen, and the saved form still reads with the old
// reader's rules (a plain list, longer than it knows).
TEST_F(SavedProgress, ARecordWithFourteenTalentsGainsTheNewOnesAtZero) {
    std::vector<int> old(14, 0);
    old[0] = 3;
    old[13] = 5;
    store_->Set("GameData", json{{"gold", 50}, {"talentLevel", old}, {"totalTalentLevel", 8}}.dump());
    EXPECT_EQ(DataManager::ReadData(), DataManager::ReadOutcome::Stored);
    std::vector<int> expected = old;
    // The expected list is 3, twelve zeros, 5, then four more zeros: new levels are appended, so
    // the old indices keep their meaning.
    expected.resize(18, 0);
    EXPECT_EQ(DataManager::localData.talentLevel, expected);
    EXPECT_TRUE(store_->Keys("GameData.corrupt.").empty()) << "nothing about it is unreadable";

    // Reroll is index 14, the first slot past the old fourteen, as the check on the stored list
    // shows.
    DataManager::localData.talentLevel[size_t(TalentType::Reroll)] = 2;
    ASSERT_TRUE(DataManager::SaveData());
    const json stored = json::parse(*store_->Get("GameData"));
    EXPECT_EQ(stored["talentLevel"][14], 2);
    const LocalData back = LocalDataFromJson(stored);
    EXPECT_EQ(back.talentLevel[0], 3);
    EXPECT_EQ(back.talentLevel[14], 2);
    EXPECT_EQ(back.gold, 50);
}

TEST_F(SavedProgress, ScramblingIsItsOwnInverse) {
    ASSERT_EQ(DataManager::xorKeys.size(), 5u);
    for (const std::u16string text : {u"", u"a", u"{\"gold\":10}", u"金币一千", u"\U0001F331 sprout"}) {
        EXPECT_EQ(DataManager::XorEncryptAndDecrypt(DataManager::XorEncryptAndDecrypt(text)), text);
        if (!text.empty()) {
            // Applying the scrambling twice would also pass if it did nothing, so non-empty text
            // must change after one pass.
            EXPECT_NE(DataManager::XorEncryptAndDecrypt(text), text);
        }
    }
    // Zero XOR a key unit gives that unit. With five keys, index 5 wraps round to key 0. The s
    // suffix keeps the embedded zeros, which a plain literal would end at.
    EXPECT_EQ(DataManager::XorEncryptAndDecrypt(u"\0\0\0\0\0\0"s.substr(0, 6))[5], Settings::kSaveFileXorKey[0]);
}

TEST_F(SavedProgress, FileFormRoundTrips) {
    // The folder has to be set before the save, since the file is then looked for under dir_.
    DataManager::SetDataDir(dir_.string());
    DataManager::InitGameData();
    DataManager::localData.gold = 42;
    DataManager::localData.signinDate = "2024-01-01";
    ASSERT_TRUE(DataManager::SaveDataToFile());
    ASSERT_TRUE(std::filesystem::exists(dir_ / "Sava.data"));
    DataManager::localData = LocalData{};
    ASSERT_TRUE(DataManager::ReadDataFromFile());
    EXPECT_EQ(DataManager::localData.gold, 42);
    EXPECT_EQ(DataManager::localData.unlockedRoleDic.Count(), 4u);
}

namespace {
// Comfort settings come back as saved; a record from before them, or with values the settings
// screen cannot offer, reads as a fresh install's choices.
TEST(ComfortSettingsRecord, RoundTripsAndReadsUnknownValuesAsDefaults) {
    LocalData d;
    d.comfort = {true, 150, true, 50, true};
    EXPECT_EQ(LocalDataFromJson(nlohmann::json::parse(LocalDataToJson(d).dump())).comfort, d.comfort);

    struct Case {
        const char* stored;
        ComfortSettings expected;
    };
    // Each setting falls back on its own. In the third case the two unusable numbers become 100,
    // while reduceFlashing, the first field of ComfortSettings, stays true. In the last, 125 and 0
    // are accepted as they are.
    const Case cases[] = {
        {R"({})", {}},
        {R"({"comfort":{"textSize":400,"effects":70}})", {}},
        {R"({"comfort":{"textSize":"big","effects":"none","reduceFlashing":true}})", {true, 100, false, 100, false}},
        {R"({"comfort":{"textSize":125,"effects":0}})", {false, 125, false, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(LocalDataFromJson(nlohmann::json::parse(c.stored)).comfort, c.expected);
    }
}
}  // namespace
