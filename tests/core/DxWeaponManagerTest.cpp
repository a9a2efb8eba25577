/*
 * Tests the lookups of DxWeaponManager: weapon, passive item and boss records, evolution recipes,
 * and templates for bullets. A failed lookup logs a text and returns a fallback: a built-in boss,
 * the record of value zero, an empty name or a null pointer. The registry is static, so each test
 * starts from the state CoreFixture reset and then fills only what it needs.
 */
#include "core/DxWeaponManager.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreFixture;
using Held = DxWeaponManager::HeldLevel;

class WeaponRegistry : public CoreFixture {};

TEST_F(WeaponRegistry, UnknownBossGivesTheBuiltInBoss) {
    // No boss data was mounted or loaded, so the record has to come from values built into the
    // code.
    Bossinfo b = DxWeaponManager::GetBossinfoById(7);
    EXPECT_TRUE(Log::HistoryContains("获取boss数据失败 id无效 => 7"));
    EXPECT_EQ(b.m_maxHP, 10000);
    EXPECT_EQ(b.m_preName, "Boss_Chomper");
    EXPECT_EQ(b.m_idleTimeRange_1, (std::vector<float>{3, 5}));
    EXPECT_EQ(b.m_speed, (std::vector<float>{1.5f, 2}));
}

TEST_F(WeaponRegistry, MissingRecordsFallBackToValueZeroWithTheirLogText) {
    // Only the record of value zero exists in each table, so Axe and Ring have to fall back to it.
    // No LoadJson call is made; the lookups themselves must read the mounted documents.
    MountWithReplaced("WeaponList", R"({"weaponConfig":[{"m_id":0,"m_weaponName":"刺","m_maxLevel":0}]})");
    coretest::WriteFile(assets_ / "data" / "passiveWeaponList.json",
                        R"({"passiveWeaponList":[{"m_id":0,"m_name":"心","m_maxLevel":1}]})");
    EXPECT_EQ(DxWeaponManager::GetWeaponInfo(WeaponType::Axe).m_weaponName, "刺");
    EXPECT_TRUE(Log::HistoryContains("获取武器属性 出错 ---> WeaponType_Axe"));
    EXPECT_EQ(DxWeaponManager::GetPassiveWeaponInfoByType(PassiveWeaponType::Ring).m_name, "心");
    EXPECT_TRUE(Log::HistoryContains("获取武器属性 出错 ---> PassiveWeaponType_Ring"));
}

TEST_F(WeaponRegistry, LookupsHandOutCopies) {
    ASSERT_TRUE(Archive::Open(coretest::ShippedAssets()));
    DataManager::LoadJson();
    DATA_WeaponInfo w = DxWeaponManager::GetWeaponInfo(WeaponType::Knife);
    const float atk = w.m_levelUp_atk[0];
    // Changes the caller's record only. If lookups returned shared data, this would raise the
    // attack of every later Knife in the game.
    w.m_levelUp_atk[0] += 100;
    EXPECT_EQ(DxWeaponManager::GetWeaponInfo(WeaponType::Knife).m_levelUp_atk[0], atk);
    // Weapons and passive items number their ids separately, so 12 is Axe in one and BookOfExp in
    // the other.
    EXPECT_EQ(DxWeaponManager::GetWeaponTypeByID(12), WeaponType::Axe);
    EXPECT_EQ(DxWeaponManager::GetPassiveWeaponTypeByID(12), PassiveWeaponType::BookOfExp);
}

TEST_F(WeaponRegistry, EvolutionNeedsTheRecipeLevelsAndItem) {
    // The key is the weapon the recipe needs; each flag says whether the item before it has to be
    // at its maximum level. Recipe 0 therefore wants weapon 0 at full level and passive item 3 at
    // any level, while recipe 4 wants weapon 4 at any level and item 6 at full level.
    DxWeaponManager::weaponFormula_Dic = {{0, WeaponFormula{100, "x", 0, true, 3, false}},
                                          {4, WeaponFormula{104, "y", 4, false, 6, true}}};
    // The numbers are id, current level and maximum level, so spring is item 3 at level 1 of 5.
    const Held spring{3, 1, 5}, springMax{3, 5, 5}, oil{6, 4, 5}, oilMax{6, 5, 5}, glove{5, 5, 5};
    struct Case {
        Held weapon;
        std::vector<Held> passives;
        bool expected;
        const char* why;
    } cases[] = {
        {{0, 7, 8}, {spring}, false, "one level short of the maximum"},
        {{0, 8, 8}, {spring}, true, "maximum level and the item held"},
        {{0, 8, 8}, {glove}, false, "another item"},
        {{0, 8, 8}, {}, false, "no item"},
        {{4, 1, 8}, {oil}, false, "item below its maximum"},
        {{4, 1, 8}, {glove, oilMax}, true, "item at its maximum, weapon level free"},
        {{12, 8, 8}, {springMax}, false, "no recipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DxWeaponManager::GetEvolvableByWeaponID(c.weapon, c.passives), c.expected);
    }
    DxWeaponManager::weaponFormula_Dic.erase(0);  // the evolution was taken
    EXPECT_FALSE(DxWeaponManager::GetEvolvableByWeaponID({0, 8, 8}, {spring}));
}

TEST_F(WeaponRegistry, TemplatesAreLookedUpOncePerName) {
    Templates::Register("Bullet_Peas", [] { return std::make_unique<SceneObject>("pea"); });
    EXPECT_EQ(DxWeaponManager::GetATemplateForObjectPool("Bullet_Peas"), "Bullet_Peas");
    EXPECT_EQ(DxWeaponManager::GetATemplateForObjectPool("Bullet_Peas"), "Bullet_Peas");
    // The second request has to be answered from the first result. The count is read before the
    // failing name is asked for, so that attempt doesn't enter into it.
    EXPECT_EQ(DxWeaponManager::templateLoadCount, 1);
    EXPECT_EQ(DxWeaponManager::GetATemplateForObjectPool("NoSuchTemplate"), "");
    EXPECT_TRUE(Log::HistoryContains("模板加载失败 ---> NoSuchTemplate"));
    EXPECT_EQ(DxWeaponManager::GetBullet("NoSuchTemplate"), nullptr);
    EXPECT_TRUE(Log::HistoryContains("GetBullet 实例化 出错了 ---> NoSuchTemplate => err:"));
}
