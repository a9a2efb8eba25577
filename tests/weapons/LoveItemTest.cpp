/*
 * Checks that an upgrade of the Love item adds a fixed 20 to the run's maximum hit points,
 * whatever talents and role have already added, and leaves current hit points alone.
 */
#include "../battle/BattleFixture.h"
#include "weapons/BasePassiveWeapon.h"

namespace {
using LoveItemTest = BattleFixture;

TEST_F(LoveItemTest, LoveRaisesThePreparedMaximumKeepingTalentsAndRole) {
    struct Case {
        int talentLevel;
        float roleBonus, expected;
    };
    // +20 a level on top of whatever the run was prepared with.
    const Case cases[] = {{0, 0, 120}, {3, 0, 150}, {3, 25, 175}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.talentLevel * 100 + int(c.roleBonus));
        DataManager::localData.talentLevel[size_t(TalentType::MaxHP)] = c.talentLevel;
        StartBattle();
        stats().MaxHP += c.roleBonus;
        stats().HP = 90;
        auto love = BasePassiveWeapon::Create(PassiveWeaponType::Love);
        love->m_info.Type = PassiveWeaponType::Love;
        love->Init();
        // A fifth of the base 100 is 20. In the last case 100 + 30 + 25 gives 155 before the
        // upgrade, and 175 is expected, not a fifth more of 155.
        love->m_config.m_num = 0.2;
        love->Upgrade();
        EXPECT_NEAR(stats().MaxHP, c.expected, 1e-3f);
        EXPECT_FLOAT_EQ(stats().HP, 90) << "hit points are not raised";
    }
}
}  // namespace
