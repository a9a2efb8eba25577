/*
 * Builds the talent table once at static initialisation and supplies the icon data for it. Talents
 * 0 to 13 find their icon through TalentIcon, while the four action talents from 14 on get a
 * sprite path from TalentActionSprite.
 */
#include "core/GameConfig.h"

namespace {
// Rows must stay in TalentType order, with as many prices as m_maxLevel.
std::vector<::TalentConfig> BuildTalents() {
    using T = TalentType;
    // Shared by Power, Resilience and GoldRate; buying all five levels costs 400 + 880 + 1440 +
    // 2080 + 2800 = 7600.
    const std::vector<int> p5 = {400, 880, 1440, 2080, 2800};
    return {
        {0, T::Power, "伤害", p5, "造成的伤害增加 5%（最多 +25%）", 5, 0.05f},
        {1, T::Resilience, "恢复", p5, "每秒恢复 0.1点生命值（最多 0.5 点）", 5, 0.1f},
        {2, T::MaxHP, "最大生命值", {400, 880, 1440}, "最大生命值每级别增加 10%（最多 +30%）", 3, 0.1f},
        {3, T::Armor, "护甲", {1200, 2640, 4320}, "受到伤害每级减少 1点（最多 -3 点）", 3, 1},
        {4, T::BallisticRangeRate, "攻击范围", {600, 1320}, "攻击范围每级增加 5%（最多 +10%）", 2, 0.05f},
        {5, T::BulletSpeedRate, "速度", {600, 1320}, "子弹移动速度每级提升 10%（最多 20%）", 2, 0.1f},
        {6, T::CoolDown, "冷却", {1800, 3960}, "使用武器的速度每级提高 2.5%（最多 5%）", 2, 0.025f},
        {7, T::BulletLifeRate, "持续时间", {600, 1320}, "武器效果持续时间每级延长 15%（最多 +30%）", 2, 0.15f},
        {8, T::ExtraBulletCount, "数量", {10000}, "增加多1枚子弹（所有武器）", 1, 1},
        {9, T::MoveSpeedRate, "移动速度", {600, 1320}, "角色的移动速度每级提升 5%（最多 10%）", 2, 0.05f},
        {10, T::PickRange, "拾取范围", {600, 1320}, "物品拾取范围每级 +25%（最多 +50%）", 2, 0.25f},
        {11, T::Lucky, "幸运", {1200, 2640, 4320}, "有几率增加 10% 的幸运值（最多 +30%）", 3, 0.1f},
        {12, T::ExpRate, "经验加成", {1800, 3960, 6480, 9360, 12600}, "获得 3% 的经验值（最多 15%）", 5, 0.03f},
        {13, T::GoldRate, "金币加成", p5, "获得 10% 的金币（最多 +50%）", 5, 0.1f},
        {14, T::Reroll, "重抽", {500, 1100, 1800}, "每局升级时多 1 次重抽（最多 +3 次）", 3, 1},
        {15, T::Banish, "放逐", {700, 1500, 2400}, "每局升级时多 1 次放逐（最多 +3 次）", 3, 1},
        {16, T::Skip, "跳过", {400, 900}, "每局升级时多 1 次跳过（最多 +2 次）", 2, 1},
        {17, T::Lock, "锁定", {400, 1000}, "每局升级时多 1 次锁定（最多 +2 次）", 2, 1},
    };
}
}  // namespace

const std::vector<::TalentConfig> GameConfig::TalentConfig = BuildTalents();
// Holds 14 entries, so an action talent's id (14 to 17) would index past the end.
const std::vector<int> GameConfig::TalentIcon = {5, 9, 0, 10, 2, 3, 1, 6, 8, 11, 4, 7, 12, 13};

std::string GameConfig::TalentActionSprite(TalentType type) {
    switch (type) {
        case TalentType::Reroll: return "ui/icon_reroll";
        case TalentType::Banish: return "ui/icon_banish";
        case TalentType::Skip: return "ui/icon_skip";
        case TalentType::Lock: return "ui/icon_lock";
        // Also catches numbers outside the enumeration.
        default: return "";
    }
}
