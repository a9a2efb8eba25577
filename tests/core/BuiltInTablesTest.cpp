/*
 * Checks the built-in Dx_Config and GameConfig tables against each other: ids against enum values,
 * list positions against types, and price lists against level limits. The tests use no fixture and
 * load nothing first, so the tables have to be complete on their own. Some expectations are exact
 * sizes, so adding a weapon, talent or role also means changing the numbers here.
 */
#include <gtest/gtest.h>

#include "core/Dx_Config.h"
#include "core/GameConfig.h"

TEST(BuiltInTables, WeaponIdMapsAreInverseAndSkipUnknownIds) {
    EXPECT_EQ(Dx_Config::IDToWeaponTypeDic.count(13), 0u);
    EXPECT_EQ(Dx_Config::IDToWeaponTypeDic.size(), 18u);
    // at() throws for a type without an id, so a one-way entry fails here too. Two ids sharing one
    // type would also fail, because the reverse map can hold only one of them.
    for (const auto& [id, type] : Dx_Config::IDToWeaponTypeDic) EXPECT_EQ(Dx_Config::WeaponTypeToIDDic.at(type), id);
    EXPECT_EQ(Dx_Config::WeaponTypeToIDDic.count(WeaponType::Spinach), 0u);
    EXPECT_EQ(Dx_Config::IDToWeaponTypeDic.at(4), WeaponType::FireBall);
    EXPECT_EQ(Dx_Config::IDToWeaponTypeDic.at(112), WeaponType::Super_Watermelon);
}

TEST(BuiltInTables, TalentsHaveOnePricePerLevelInTypeOrder) {
    ASSERT_EQ(GameConfig::TalentConfig.size(), 18u);
    for (size_t i = 0; i < GameConfig::TalentConfig.size(); ++i) {
        const auto& t = GameConfig::TalentConfig[i];
        SCOPED_TRACE(t.m_name);
        EXPECT_EQ(t.m_id, static_cast<int>(i));
        EXPECT_EQ(static_cast<size_t>(t.m_talentType), i);
        EXPECT_EQ(t.m_price.size(), static_cast<size_t>(t.m_maxLevel));
    }
    EXPECT_EQ(GameConfig::TalentConfig[8].m_price, std::vector<int>{10000});
    EXPECT_EQ(GameConfig::TalentIcon.size(), 14u);
    // The level-up action talents come after the fourteen item talents, with art of their own.
    for (size_t i = 0; i < GameConfig::TalentConfig.size(); ++i)
        EXPECT_EQ(GameConfig::TalentActionSprite(TalentType(i)).empty(), i < GameConfig::TalentIcon.size()) << i;
}

TEST(BuiltInTables, RoleTableAndRoleMapAgree) {
    ASSERT_EQ(Dx_Config::PlayerConfig.size(), 13u);
    for (size_t i = 0; i < Dx_Config::PlayerConfig.size(); ++i)
        EXPECT_EQ(static_cast<size_t>(Dx_Config::PlayerConfig[i].m_playerType), i);
    // The map's value, not the role id, is the index into PlayerConfig. The ids have a gap: 9 is
    // present although 8 is not.
    EXPECT_EQ(Dx_Config::PlayerConfig[Dx_Config::RoleToPlayerDic.at(0)].m_weaponType, WeaponType::FireBall);
    EXPECT_EQ(Dx_Config::PlayerConfig[Dx_Config::RoleToPlayerDic.at(3)].m_weaponType, WeaponType::Bone);
    EXPECT_EQ(Dx_Config::RoleToPlayerDic.count(8), 0u);
    EXPECT_EQ(Dx_Config::PlayerConfig[Dx_Config::RoleToPlayerDic.at(9)].m_weaponType, WeaponType::Laser);
}

TEST(BuiltInTables, EnumNamesFollowDeclarationOrder) {
    EXPECT_STREQ(EnumName(WeaponType::Spinach), "Spinach");
    EXPECT_STREQ(EnumName(EnemyType::Flower_chomperBoss), "Flower_chomperBoss");
    EXPECT_STREQ(EnumName(ItemType::Gold_3), "Gold_3");
    // A value without a name must give an empty string, not null; EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ(EnumName(static_cast<WeaponType>(40)), "");
    EXPECT_EQ(QualifiedName(WeaponType::Knife), "WeaponType_Knife");
}
