/*
 * Moves collected drops to the player and pays out what they hold. A drop lies still until
 * SetStateToCollect_0 is called; Update then pushes it away briefly, pulls it in and calls the
 * virtual Collect on contact. Subclasses with a reward apply it first and finish with
 * BaseDrop::Collect, which takes the drop off the controller and destroys its object. Experience
 * goes to the player template, while gold and healing go to the live player. The chest branches:
 * it completes a recipe, raises a random held weapon or item, or pays a purse.
 */
#include "battle/BaseDrop.h"

#include <algorithm>

#include "services/Comfort.h"

#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/RunModes.h"
#include "core/DxWeaponManager.h"
#include "core/Enums.h"
#include "core/GameConfig.h"
#include "platform/Particles.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/WorldRender.h"
#include "services/AudioManager.h"
#include "services/Comfort.h"
#include "services/ResourceUtils.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"
#include "weapons/WeaponClasses.h"

// Overrides call this first and then read their own values; the extra arguments are ignored here.
void BaseDrop::Init(ItemType p_itemType, const DropArgs&) {
    itemType = p_itemType;
    gameObject()->SetActive(true);
    itemState = ItemState::Alive;
    flickTime = 0;
}

void BaseDrop::SetStateToCollect_0() {
    itemState = ItemState::Collecting_0;
    if (DropsController::ins) DropsController::ins->StartedCollecting(this);
    PlayCollectEffect();
}

void BaseDrop::Update() {
    if (GameConfig::IsPause) return;
    if (itemState != ItemState::Collecting_0 && itemState != ItemState::Collecting_1) return;
    const float dt = Time::deltaTime;
    SceneObject* o = gameObject();
    const Vec2 pos = o->Position().xy();
    const Vec2 player = GamePanel::PlayerPos();
    // Recoil: the drop backs away at twice moveSpeed until flickTime passes 0.1 s, about 1.2 units
    // at the default speed of 6.
    if (itemState == ItemState::Collecting_0) {
        flickTime += dt;
        o->SetPosition(pos + (pos - player).Normalized() * (moveSpeed * 2 * dt));
        if (flickTime > 0.1f) itemState = ItemState::Collecting_1;
        return;
    }
    // The distance is taken before the move, and the step is capped by it so the drop cannot
    // overshoot. At speed 6 and a 1/60 s tick the step is 0.1: from 0.25 away the drop lands at
    // 0.15 and is collected on the next tick, if the player stands still.
    const float distance = Vec2::Distance(player, pos);
    const Vec2 toPlayer = (player - pos).Normalized() * std::min(moveSpeed * dt, distance);
    o->SetPosition(pos + toPlayer);
    if (distance < 0.2f) Collect();
}

// Overrides call this last, since it destroys the object they belong to. The Dead state also keeps
// Update from moving or collecting the drop again.
void BaseDrop::Collect() {
    itemState = ItemState::Dead;
    if (DropsController::ins) DropsController::ins->Remove(this);
    gameObject()->Destroy();
}

// ---------------------------------------------------------------- gems

void ExpGem::Init(ItemType p_itemType, const DropArgs& args) {
    BaseDrop::Init(p_itemType, args);
    // The object must already be in its place when Init runs, because the collect effect later
    // plays at this point.
    startPos = Vec3(gameObject()->Position().xy(), 0);
    int sprite = 0;
    switch (p_itemType) {
        case ItemType::ExpGem_1: sprite = 1; exp = 5; break;
        case ItemType::ExpGem_2: sprite = 2; exp = 30; break;
        // Any other item type counts as the smallest gem, worth 1.
        default: sprite = 0; exp = 1; break;
    }
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) {
        static const float kSizes[3] = {0.3f, 0.33f, 0.4f};
        // The colour aid tells the tiers apart by outline and brightness too: triangle, square, star.
        sr->sprite = Comfort::ColourAid() ? gemSprites[size_t(sprite)] + "_aid" : gemSprites[size_t(sprite)];
        sr->size = {kSizes[sprite], 0};
    }
}

void ExpGem::Collect() {
    PlayerInfo& t = Player::Template();
    // The gem's worth is scaled by the player's rate and the run mode: a 5 gem at rate 1.2 and
    // factor 1 adds 6. The bar is refreshed afterwards so that it reads the new total.
    t.Exp += exp * t.ExpRate * RunModes::ExpFactor();
    if (DropsController::refreshExpBar) DropsController::refreshExpBar();
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::EatExpGem, 1);
    BaseDrop::Collect();
}

void ExpGem::PlayCollectEffect() {
    SceneObject* parent = GamePanel::ins ? GamePanel::ins->effectParent : nullptr;
    SceneObject* fx = Templates::Instantiate(collectEffectTemplate, parent);
    if (!fx) return;
    fx->SetPosition(startPos);
    if (auto* p = fx->GetComponent<ParticleEmitter>()) p->Play();
    // The effect outlives the gem, so its removal is timed on the effect itself. The handle covers
    // an effect that is already gone when the two seconds are up.
    ObjectHandle h(fx);
    Tween::Delay(fx, 2, [h] {
        if (SceneObject* o = h.get()) o->Destroy();
    });
}

// ---------------------------------------------------------------- gold, chicken, chest

void GoldDrop::Init(ItemType p_itemType, const DropArgs& args) {
    BaseDrop::Init(p_itemType, args);
    if (!args.empty()) {
        // The pointer form of any_cast yields null for a value that is not exactly an int, instead
        // of throwing; goldNum then keeps what it had, 1 by default.
        if (const int* v = std::any_cast<int>(&args[0])) goldNum = *v;
    }
}

void GoldDrop::Collect() {
    if (Player::ins) Player::ins->playerInfo.gold += goldNum;
    BaseDrop::Collect();
}

void RoastChicken::Collect() {
    if (Player::ins) Player::ins->TreatPlayer(30, 0.2f);
    BaseDrop::Collect();
}

// The indexes point into the held lists as they are now, so use the result before either list
// changes. The order matters too, because the chest's random number picks by position.
std::vector<BoxItem> WeaponDrop::Candidates() {
    std::vector<BoxItem> out;
    const PlayerInfo& t = Player::Template();
    if (t.EnabledInitiativeWeaponList) {
        const auto& held = *t.EnabledInitiativeWeaponList;
        for (size_t i = 0; i < held.size(); ++i)
            if (held[i]->weaponInfo.Level < held[i]->m_config.m_maxLevel)
                out.push_back({0, int(i), ResourceUtils::weaponPath + std::to_string(held[i]->m_config.m_id)});
    }
    if (t.EnabledPassiveWeaponList) {
        const auto& held = *t.EnabledPassiveWeaponList;
        for (size_t i = 0; i < held.size(); ++i)
            if (held[i]->m_info.Level < held[i]->m_config.m_maxLevel)
                out.push_back({1, int(i), ResourceUtils::passivePath + std::to_string(held[i]->m_config.m_id)});
    }
    return out;
}

namespace {
/// Passive items a player can hold at once.
constexpr int kPassiveSlots = 6;
}  // namespace

// More than a lookup: the item it returns has been created, initialised and added to
// PassiveWeaponList. A later call therefore finds that partner listed and does not make it twice.
BasePassiveWeapon* WeaponDrop::MissingPartner() {
    const PlayerInfo& t = Player::Template();
    if (!t.EnabledInitiativeWeaponList || !t.EnabledPassiveWeaponList || !t.PassiveWeaponList) return nullptr;
    if (int(t.EnabledPassiveWeaponList->size()) >= kPassiveSlots) return nullptr;
    std::vector<BaseWeapon*> held(t.EnabledInitiativeWeaponList->begin(), t.EnabledInitiativeWeaponList->end());
    // Sorts a copy, highest level first, so the player's own weapon order stays as it is; equal
    // levels keep their held order.
    std::stable_sort(held.begin(), held.end(),
                     [](const BaseWeapon* a, const BaseWeapon* b) { return a->weaponInfo.Level > b->weaponInfo.Level; });
    for (const BaseWeapon* w : held) {
        // Only a weapon ready to evolve: earlier chests still raise the build.
        if (w->weaponInfo.Level < w->m_config.m_maxLevel) break;
        const auto f = DxWeaponManager::weaponFormula_Dic.find(w->m_config.m_id);
        // A weapon without a recipe is passed over, and the search goes on.
        if (f == DxWeaponManager::weaponFormula_Dic.end()) continue;
        const int partner = f->second.m_needPassiceId;
        const auto named = [partner](const BasePassiveWeapon* p) { return p->m_config.m_id == partner; };
        // An item the run already lists comes from the level-ups.
        if (std::any_of(t.PassiveWeaponList->begin(), t.PassiveWeaponList->end(), named)) continue;
        BasePassiveWeapon* item = WeaponClasses::CreatePassiveWeapon(DxWeaponManager::GetPassiveWeaponTypeByID(partner));
        if (!item) continue;
        item->Init();
        t.PassiveWeaponList->push_back(item);
        return item;
    }
    return nullptr;
}

void WeaponDrop::Collect() {
    ++openedCount;
    // A chest first completes a recipe the save could not offer yet (a weapon at its maximum whose
    // partner is still locked): on a new save, the only way for most starting weapons to evolve.
    if (BasePassiveWeapon* partner = MissingPartner()) {
        type = 1;
        sp = ResourceUtils::GetSpriteBypath(ResourceUtils::passivePath + std::to_string(partner->m_config.m_id));
        namestr = partner->m_config.m_name;
        desc = partner->m_config.m_upgradeDesc;
        // The partner is new to the run, so the level shown as "before" is 0.
        grade = 0;
        partner->Upgrade();
        // Read after Upgrade, because this counts on Upgrade having put the partner at the end of
        // the held list.
        index = int(Player::Template().EnabledPassiveWeaponList->size()) - 1;
        lastOutcome = std::string(EnumName(partner->m_info.Type)) + " " + std::to_string(partner->m_info.Level);
        if (onShown) onShown({std::nullopt, partner->m_info.Type, sp, namestr, desc, grade});
        BaseDrop::Collect();
        return;
    }
    const std::vector<BoxItem> candidates = Candidates();
    type = -1;
    if (!candidates.empty()) {
        // Range leaves out its upper bound here: with three candidates it gives 0, 1 or 2.
        const BoxItem& pick = candidates[size_t(Rng::Global().Range(0, int(candidates.size())))];
        type = pick.type;
        index = pick.weaponIndex;
        sp = ResourceUtils::GetSpriteBypath(pick.spritePath);
    }
    const PlayerInfo& t = Player::Template();
    // In both upgrade branches the grade and text are taken before Upgrade, because the panel
    // shows the level left behind, while lastOutcome is built afterwards with the level reached.
    if (type == 1) {
        BasePassiveWeapon* item = (*t.EnabledPassiveWeaponList)[size_t(index)];
        namestr = item->m_config.m_name;
        desc = item->m_config.m_upgradeDesc;
        grade = item->m_info.Level;
        item->Upgrade();
        lastOutcome = std::string(EnumName(item->m_info.Type)) + " " + std::to_string(item->m_info.Level);
        if (onShown) onShown({std::nullopt, item->m_info.Type, sp, namestr, desc, grade});
    } else if (type == 0) {
        BaseWeapon* weapon = (*t.EnabledInitiativeWeaponList)[size_t(index)];
        namestr = weapon->m_config.m_weaponName;
        grade = weapon->weaponInfo.Level;
        const auto& descs = weapon->m_config.m_upgradeDesc;
        // Weapon texts are indexed by the level before the upgrade: going from 2 to 3 shows entry
        // 2. A level beyond the list gives an empty text.
        desc = size_t(grade) < descs.size() ? descs[size_t(grade)] : "";
        weapon->Upgrade();
        lastOutcome = std::string(EnumName(weapon->weaponInfo.WeaponType)) + " " + std::to_string(weapon->weaponInfo.Level);
        if (onShown) onShown({weapon->weaponInfo.WeaponType, std::nullopt, sp, namestr, desc, grade});
    } else {
        OpenPurse();
    }
    BaseDrop::Collect();
}

void WeaponDrop::OpenPurse() {
    // With the upper bound left out, the purse holds 25 to 99. The number is drawn even without a
    // player, so the random sequence moves on the same way.
    const int amount = Rng::Global().Range(25, 100);
    if (Player::ins) Player::ins->playerInfo.gold += amount;
    lastOutcome = "gold " + std::to_string(amount);
    // A purse has neither weapon nor item, and its amount travels in the grade field.
    if (onShown) onShown({std::nullopt, std::nullopt, ResourceUtils::GetSprite_Gold(), "钱袋", "里面有一些金币！", amount});
}
