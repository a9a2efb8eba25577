/*
 * Implements the passive items: shared level keeping in the base class, one small effect function
 * per item, and the template that joins the two. Create picks the class, Init must then load the
 * configuration, and each Upgrade raises the level and adds the configured amount to the shared
 * player record. Effects add up in that record and nothing here takes them back.
 */
#include "weapons/PassiveWeapons.h"

#include "core/DataManager.h"
#include "core/DxWeaponManager.h"
#include "services/AchievementController.h"

// Needs m_info.Type to be set already, because the configuration is looked up by it. Level 0 means
// not yet taken; the first Upgrade makes it 1.
void BasePassiveWeapon::Init() {
    m_info.Level = 0;
    m_config = DxWeaponManager::GetPassiveWeaponInfoByType(m_info.Type);
    m_info.MaxLevel = m_config.m_maxLevel;
    m_info.Name = m_config.m_name;
    m_info.UpgradeDesc = m_config.m_upgradeDesc;
}

void BasePassiveWeapon::Upgrade() {
    const int L = m_info.Level;
    m_info.Level = L + 1;
    // Only the step from level 0 enters the item in the list, so later upgrades do not list it
    // twice. The entry refers to this very object, which must therefore stay alive while it is
    // listed.
    if (L == 0) DataManager::localData.playerInfo.EnabledPassiveWeaponList->push_back(this);
    // Sent after the level has risen, so the event carries the new level.
    AchievementController::OnAchievementEvent(4, m_config.m_id, float(m_info.Level));
}

template <PassiveWeaponType T, void (*Apply)(PlayerInfo&, double)>
void PassiveItem<T, Apply>::Upgrade() {
    BasePassiveWeapon::Upgrade();
    // The amount is per level, not a total: with m_num 0.1, three upgrades add 0.3. Calling this
    // again for a level already reached would count it twice.
    Apply(DataManager::localData.playerInfo, m_config.m_num);
}

namespace PassiveEffects {
// One number feeds both changes: n = 0.2 adds 0.2 to LifeRate and 20 to MaxHP.
void Love(PlayerInfo& p, double n) {
    p.LifeRate += float(n);
    // A rise on top of the prepared maximum: talents and the role's bonus stay in it.
    p.MaxHP += float(n) * 100;
}
// The one effect that subtracts: n = 0.08 takes a rate of 1 down to 0.92.
void Mask(PlayerInfo& p, double n) { p.CoolDownRate -= float(n); }
void Magnifier(PlayerInfo& p, double n) { p.BallisticRangeRate += float(n); }
void Spring(PlayerInfo& p, double n) { p.BulletSpeedRate += float(n); }
void Knapsack(PlayerInfo& p, double n) { p.PickRange += float(n); }
void Glove(PlayerInfo& p, double n) { p.PowerRate += float(n); }
void IndiaOil(PlayerInfo& p, double n) { p.BulletLifeRate += float(n); }
void Dice(PlayerInfo& p, double n) { p.Lucky += float(n); }
// The cast drops any fraction, so n = 1.5 adds one bullet and n = 0.5 adds none.
void Ring(PlayerInfo& p, double n) { p.ExtraBulletCount += int(n); }
void Necklace(PlayerInfo& p, double n) { p.Resilience += float(n); }
void Armor(PlayerInfo& p, double n) { p.Armor += float(n); }
void FlyingShoes(PlayerInfo& p, double n) { p.MoveSpeedRate += float(n); }
void BookOfExp(PlayerInfo& p, double n) { p.ExpRate += float(n); }
}  // namespace PassiveEffects

// Upgrade's body is visible only in this source file, so every item must be instantiated here; one
// left out would fail at link time where it is used.
template class PassiveItem<PassiveWeaponType::Love, PassiveEffects::Love>;
template class PassiveItem<PassiveWeaponType::Mask, PassiveEffects::Mask>;
template class PassiveItem<PassiveWeaponType::Magnifier, PassiveEffects::Magnifier>;
template class PassiveItem<PassiveWeaponType::Spring, PassiveEffects::Spring>;
template class PassiveItem<PassiveWeaponType::Knapsack, PassiveEffects::Knapsack>;
template class PassiveItem<PassiveWeaponType::Glove, PassiveEffects::Glove>;
template class PassiveItem<PassiveWeaponType::IndiaOil, PassiveEffects::IndiaOil>;
template class PassiveItem<PassiveWeaponType::Dice, PassiveEffects::Dice>;
template class PassiveItem<PassiveWeaponType::Ring, PassiveEffects::Ring>;
template class PassiveItem<PassiveWeaponType::Necklace, PassiveEffects::Necklace>;
template class PassiveItem<PassiveWeaponType::Armor, PassiveEffects::Armor>;
template class PassiveItem<PassiveWeaponType::FlyingShoes, PassiveEffects::FlyingShoes>;
template class PassiveItem<PassiveWeaponType::BookOfExp, PassiveEffects::BookOfExp>;

// The caller owns the new item and must call Init before Upgrade, since the type and configuration
// are filled in there.
std::unique_ptr<BasePassiveWeapon> BasePassiveWeapon::Create(PassiveWeaponType type) {
    switch (type) {
        case PassiveWeaponType::Love: return std::make_unique<LovePassiveWeapon>();
        case PassiveWeaponType::Mask: return std::make_unique<MaskPassiveWeapon>();
        case PassiveWeaponType::Magnifier: return std::make_unique<MagnifierPassiveWeapon>();
        case PassiveWeaponType::Spring: return std::make_unique<SpringPassiveWeapon>();
        case PassiveWeaponType::Knapsack: return std::make_unique<KnapsackPassiveWeapon>();
        case PassiveWeaponType::Glove: return std::make_unique<GlovePassiveWeapon>();
        case PassiveWeaponType::IndiaOil: return std::make_unique<IndiaOilPassiveWeapon>();
        case PassiveWeaponType::Dice: return std::make_unique<DicePassiveWeapon>();
        case PassiveWeaponType::Ring: return std::make_unique<RingPassiveWeapon>();
        case PassiveWeaponType::Necklace: return std::make_unique<NecklacePassiveWeapon>();
        case PassiveWeaponType::Armor: return std::make_unique<ArmorPassiveWeapon>();
        case PassiveWeaponType::FlyingShoes: return std::make_unique<FlyingShoesPassiveWeapon>();
        case PassiveWeaponType::BookOfExp: return std::make_unique<BookOfExpPassiveWeapon>();
    }
    // Reached for a value without a case above, so callers have to expect null.
    return nullptr;
}
