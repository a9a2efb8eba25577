/*
 * Loads game content from the shipped assets and from damaged copies, then checks the filled
 * tables, the ContentReport and the log. Shipped data must load without a problem, a broken
 * document must give an error naming the asset and the place, and a duplicate must be skipped in
 * favour of the first row. Damaged cases go through MountWithReplaced, which copies the shipped
 * data and swaps one document, so the rest stays valid. Since the tables are static, a test that
 * loads more than once resets them in between, unless repeated reading is what it checks.
 */
#include <set>
#include <sstream>

#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "core/ValidateAssets.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreFixture;

namespace {
// Matches a part of a line, so an expected text may stop before details such as row counts.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}
}  // namespace

class DataLoading : public CoreFixture {};

TEST_F(DataLoading, ShippedContentLoadsClean) {
    ASSERT_TRUE(Archive::Open(coretest::ShippedAssets()));
    std::ostringstream out;
    // Nothing calls LoadJson in this test, so the checks below rely on ValidateAssets having
    // loaded the content into the static tables.
    const int problems = ValidateAssets(out);
    EXPECT_EQ(problems, 0) << out.str();
    EXPECT_TRUE(DataManager::IsContentValid());

    EXPECT_EQ(GameConfig::EnemyConfig.size(), static_cast<size_t>(EnemyTypeCount));
    // Lists that may grow have a lower bound here, while the weapon, passive item and recipe
    // counts are exact and change together with the data.
    EXPECT_GE(GameConfig::ExpConfig.size(), 119u);
    EXPECT_EQ(DxWeaponManager::weaponInfoJsonConfigs_Dic->size(), 18u);
    EXPECT_EQ(DxWeaponManager::passiveWeaponInfo_Dic->size(), 13u);
    EXPECT_EQ(DxWeaponManager::weaponFormulLise.size(), 5u);
    // Unlike the weapon ids, the role ids have to be present from 0 to 9 without a gap.
    for (int role = 0; role < 10; ++role) EXPECT_EQ(Dx_Config::IDToRoleDic.count(role), 1u) << role;
    EXPECT_GE(AchievementController::achievementInfoList.size(), 30u);
    EXPECT_GE(DailyTaskController::groupAndDailyTaskListDic.size(), 3u);
    EXPECT_EQ(DailyTaskController::idAndDailyTaskInfoDic.at(0).m_taskType, 1);
    EXPECT_EQ(DailyTaskController::idAndDailyTaskInfoDic.at(3).m_taskType, 0);
    EXPECT_EQ(DxWeaponManager::GetBossinfoById(0).m_name, "食人花王");
}

TEST_F(DataLoading, ShippedAchievementsCoverEveryReportedEvent) {
    ASSERT_TRUE(Archive::Open(coretest::ShippedAssets()));
    DataManager::LoadJson();
    std::set<int> types, rewards;
    for (const auto& a : AchievementController::achievementInfoList) {
        types.insert(a.m_type);
        rewards.insert(a.m_reward_type);
    }
    // Exact sets, so both a lost kind and a new one fail. Type 5 and reward type 2 don't occur in
    // the shipped data; a row using either needs a change here.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(rewards, (std::set<int>{0, 1, 3, 4}));
}

// Each case breaks one document in one way, and an empty text removes the file altogether. Coin
// sets 0 and 2 leave 1 missing, a boss speed needs two entries, and attack thresholds of 40 and 90
// stop short of the required 100. Row and entry numbers in the messages count from zero.
TEST_F(DataLoading, BrokenDocumentsGiveOneClearError) {
    struct Case {
        const char* asset;
        const char* text;
        const char* expected;
    } cases[] = {
        {"WeaponList", "{ not json", "WeaponList: not valid JSON"},
        {"WeaponList", "", "WeaponList: data/WeaponList.json is not in the asset archive"},
        {"passiveWeaponList", R"({"items":[]})", "passiveWeaponList: the root key passiveWeaponList is missing"},
        {"WeaponList", R"({"weaponConfig":[{"m_id":0,"m_maxLevel":1,"m_levelUp_atk":["ten"]}]})",
         "WeaponList: weaponConfig[0].m_levelUp_atk[0]: \"ten\" is not a number"},
        {"WeaponList", R"({"weaponConfig":[{"m_id":13}]})", "WeaponList: weaponConfig[0].m_id: 13 names no weapon type"},
        {"GameData", R"({"enemyConfig":[{"m_dropItem":"1","m_dropRate":"1","m_maxHP":1,"m_radius":1}],"expConfig":[]})",
         "GameData: enemyConfig holds 1 readable rows"},
        {"coinList", R"({"CoinList":[{"m_id":0,"m_num":1,"coin":[1]},{"m_id":2,"m_num":1,"coin":[1]}]})",
         "coinList: coin set identifiers must run 0, 1, 2, ... without gaps; 1 is missing"},
        {"coinList", R"({"CoinList":[{"m_id":0,"m_num":1,"coin":[-1000000]}]})",
         "coinList: CoinList[0].coin[0]: -1000000 is not from 0 to 1000000"},
        {"BossConfigJson", R"({"bossInfoList":[{"m_id":0,"m_maxHP":5,"m_speed":[1]}]})",
         "BossConfigJson: bossInfoList[0].m_speed: needs 2 entries"},
        {"BossConfigJson", R"({"bossInfoList":[{"m_id":0,"m_maxHP":5,"m_atkRate_1":[40,90],"m_atkNum_1":[1,2]}]})",
         "BossConfigJson: bossInfoList[0].m_atkRate_1: the last threshold must reach 100"},
        {"weaponFormulaList", R"({"weaponFormulaList":[{"m_weaponId":100,"m_needWeaponId":0,"m_needPassiceId":40}]})",
         "weaponFormulaList: weaponFormulaList[0].m_needPassiceId: 40 names no passive item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // SetUp runs once for the whole loop, so each case has to clear what the one before it
        // loaded.
        DataManager::ResetForTests();
        MountWithReplaced(c.asset, c.text);
        // The same fault has to show up both ways: as an entry in the report of LoadJson, and in
        // the text and the problem count of ValidateAssets.
        ContentReport report = DataManager::LoadJson();
        EXPECT_FALSE(DataManager::IsContentValid());
        EXPECT_TRUE(AnyContains(report.errors, c.expected));
        std::ostringstream out;
        EXPECT_GT(ValidateAssets(out, false), 0);
        EXPECT_NE(out.str().find(c.expected), std::string::npos);
    }
}

// Rows with the same id differ in a name or a number, so the lookups at the end can tell which one
// was kept.
TEST_F(DataLoading, DuplicatesLogTheirTextsAndKeepTheFirst) {
    MountWithReplaced("WeaponList", R"({"weaponConfig":[
        {"m_id":0,"m_weaponName":"a","m_maxLevel":1,"m_upgradeDesc":["x"],"m_levelUp_atk":["1"],"m_levelUp_coolDownTime":["1"],
         "m_levelUp_count":["1"],"m_levelUp_life":["1"],"m_levelUp_repelForce":["1"],"m_levelUp_speed":["1"],
         "m_levelUp_durability":["1"],"m_levelUp_range":["1"]},
        {"m_id":0,"m_weaponName":"b"}]})");
    std::filesystem::path data = assets_ / "data";
    // These files are written after the archive was opened, so the test relies on documents being
    // read from the folder at load time.
    coretest::WriteFile(data / "passiveWeaponList.json", R"({"passiveWeaponList":[{"m_id":1,"m_maxLevel":5,"m_name":"a"},{"m_id":1,"m_maxLevel":5}]})");
    // The first boss carries every list the checks ask for. The second has only 5 health, so
    // finding 9 later proves that the first row survived.
    coretest::WriteFile(data / "BossConfigJson.json", R"({"bossInfoList":[)"
                                                    R"({"m_id":0,"m_maxHP":9,"m_speed":[1,2],"m_idleTimeRange_1":[1,2],"m_idleTimeRange_2":[1,2],"m_atkRate_1":[100],"m_atkNum_1":[1],"m_atkRate_2":[100],"m_atkNum_2":[1]},)"
                                                    R"({"m_id":0,"m_maxHP":5}]})");
    coretest::WriteFile(data / "propList.json", R"({"PropList":[{"m_id":0,"m_name":"a"},{"m_id":0,"m_name":"b"}]})");
    ContentReport report = DataManager::LoadJson();
    EXPECT_TRUE(Log::HistoryContains("有一个武器id是一样的！！！"));
    EXPECT_TRUE(Log::HistoryContains("有一个被动武器id是一样的！！！可能是数据写错了，也可能是没有数据"));
    EXPECT_TRUE(Log::HistoryContains("有一个boss ID 重复"));
    bool emptyErrorLine = false;
    // One of the expected error entries has no text at all, so the history is searched by level
    // and empty text together.
    for (const auto& l : Log::History()) emptyErrorLine |= l.level == Log::Level::Error && l.text.empty();
    EXPECT_TRUE(emptyErrorLine);
    EXPECT_EQ(DxWeaponManager::GetWeaponInfo(WeaponType::Knife).m_weaponName, "a");
    EXPECT_EQ(DxWeaponManager::GetPassiveWeaponInfoByType(PassiveWeaponType::Mask).m_name, "a");
    EXPECT_EQ(DxWeaponManager::GetBossinfoById(0).m_maxHP, 9);
    EXPECT_EQ(Dx_Config::IDToPropDic.at(0).m_name, "a");
    // A duplicate is a warning and not an error: the row is dropped and loading goes on. The index
    // 1 points at the second row.
    EXPECT_TRUE(AnyContains(report.warnings, "WeaponList: weaponConfig[1].m_id: 0 is a duplicate; skipped"));
}

// Recipes are keyed by the weapon they need. The third one asks for weapon 4 again, so it is
// skipped and 104 remains the result for that weapon.
TEST_F(DataLoading, RecipesReadTwiceKeepOneCopyAndSecondRecipeIsSkipped) {
    MountWithReplaced("weaponFormulaList", R"({"weaponFormulaList":[
        {"m_weaponId":100,"m_needWeaponId":0,"m_needPassiceId":3},
        {"m_weaponId":104,"m_needWeaponId":4,"m_needPassiceId":6},
        {"m_weaponId":103,"m_needWeaponId":4,"m_needPassiceId":2}]})");
    DxWeaponManager::ReadWeaponFormulaConfigJson();
    // The second read must not append to what the first one stored: both the map and the list
    // still hold 2 recipes afterwards.
    DxWeaponManager::ReadWeaponFormulaConfigJson();
    EXPECT_EQ(DxWeaponManager::weaponFormula_Dic.size(), 2u);
    EXPECT_EQ(DxWeaponManager::weaponFormulLise.size(), 2u);
    EXPECT_EQ(DxWeaponManager::GetWeaponFormulaByWeaponId(4).m_weaponId, 104);
    EXPECT_TRUE(Log::HistoryContains("有一个武器的有两个配方 现在不支持这样！！"));
}

TEST_F(DataLoading, LoadingWithoutAnArchiveReportsInsteadOfCrashing) {
    // An earlier test may have left the shipped archive open, so it is closed explicitly here.
    Archive::Close();
    ContentReport report = DataManager::LoadJson();
    EXPECT_FALSE(report.Ok());
    EXPECT_TRUE(AnyContains(report.errors, "GameData: data/GameData.json is not in the asset archive"));
    EXPECT_FALSE(DataManager::IsContentValid());
}
