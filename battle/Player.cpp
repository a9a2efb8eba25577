/*
 * Prepares the record a run starts from, then plays the player through that run. The static Init
 * steps fill Template() in a fixed order: base values, talents, role bonuses on top, then the
 * chosen role type and weapon. InitPlayerInfo copies the result into playerInfo, whose weapon
 * lists stay shared with the template. During the run, hits and heals change playerInfo.HP
 * directly, while Update applies regeneration, the cap, the death check and the bars. Death is
 * detected in RefreshHPBar, which pauses the game and starts the death animation; RevivePlayer
 * clears the dead state and restores the figure's scale.
 */
#include "battle/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/FxSprite.h"
#include "battle/GamePanel.h"
#include "battle/MoveController.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "core/BundleManager.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Skeleton.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/AudioManager.h"
#include "services/Comfort.h"
#include "services/EffectsController.h"
#include "services/ObjectPool.h"
#include "services/Screens.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"
#include "weapons/WeaponClasses.h"

namespace {
// Full width of both the health bar and the invincibility bar; a fraction of 0.5 gives a width of
// 0.45.
constexpr float kHpBarWidth = 0.9f;

void PlaySound(const std::string& clip) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(clip, 1);
}

// Seven significant digits, no trailing zeros: 30 → "30", 12.25 → "12.25", 140.00002 → "140".
std::string NumberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return buf;
}

// A role counts as unlocked only if it has an entry and that entry is true; a missing id gives
// false.
bool RoleUnlocked(int roleId) {
    const bool* v = DataManager::localData.unlockedRoleDic.Find(roleId);
    return v && *v;
}

/// The hurt look: white for its first moment, then red fading out, seconds after the hit.
constexpr float kHurtWhite = 0.1f;
constexpr float kHurtLook = 0.45f;
/// The warm red of the game's palette (the hurt spikes share it).
constexpr Color kHurtRed{255, 106, 77, 255};

// Both flicker phases of the invincible and heal flashes: 0.3 then 0.8, 0.2 s each.
float Flicker(float t, float first, float second) { return std::fmod(t / 0.2f, 2.0f) < 1 ? first : second; }
}  // namespace

PlayerInfo& Player::Template() { return DataManager::localData.playerInfo; }

// The numbers are child positions under playerParent and also indexes into playerFigureInfos, so
// reordering either means changing this table. Types without a case give -1, which selects no
// figure.
int Player::FigureOf(PlayerType type) {
    switch (type) {
        case PlayerType::Player1: return 1;
        case PlayerType::Player2: return 6;
        case PlayerType::Player4: return 2;
        case PlayerType::Player5: return 0;
        case PlayerType::Player8: return 5;
        case PlayerType::Player9: return 7;
        case PlayerType::Player12: return 3;
        case PlayerType::Player13: return 4;
        default: return -1;
    }
}

// ---------------------------------------------------------------- preparation

void Player::InitPlayerBaseInfo() {
    PlayerInfo& t = Template();
    // Starting from a default record keeps the talent and role bonuses of an earlier run from
    // piling up.
    PlayerInfo fresh;
    // Run gold and the role-unlock notice are not part of the base values.
    fresh.gold = t.gold;
    fresh.islockrole = t.islockrole;
    fresh.lockroleindex = t.lockroleindex;
    fresh.roleid = t.roleid;
    const auto& curve = GameConfig::ExpConfig;
    fresh.MaxExp = fresh.NeedExp = curve.size() > 1 ? float(curve[1].m_exp) : 0;
    fresh.HP = fresh.MaxHP;
    // This replaces the whole record, list pointers included, so the weapon lists can only be
    // built after it.
    t = fresh;

    CreateRunWeapons();
    InitPassiveWeapon();
    t.EnabledInitiativeWeaponList = std::make_shared<PlayerInfo::WeaponPtrList>();
    t.EnabledPassiveWeaponList = std::make_shared<PlayerInfo::PassivePtrList>();
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::HURTNUMBER, 60);
}

// The position in the array is the talent type and the value is its level. Some cases assign and
// discard what was there, others add to or multiply the base value, so this has to run after the
// base step and before the role step. Level 3 in Power gives 1 + 0.05 × 3 = 1.15; level 2 in
// CoolDown gives 1 - 0.025 × 2 = 0.95.
void Player::InitPlayerTalentInfo() {
    PlayerInfo& t = Template();
    const auto& levels = DataManager::localData.talentLevel;
    for (size_t i = 0; i < levels.size() && i < size_t(TalentTypeCount); ++i) {
        const float L = float(levels[i]);
        switch (TalentType(i)) {
            case TalentType::Power: t.PowerRate = 1 + 0.05f * L; break;
            case TalentType::Resilience: t.Resilience = 0.2f * L; break;
            case TalentType::MaxHP: t.MaxHP += 10 * L; break;
            case TalentType::Armor: t.Armor = L; break;
            case TalentType::BallisticRangeRate: t.BallisticRangeRate = 0.1f * L; break;
            case TalentType::BulletSpeedRate: t.BulletSpeedRate = 1 + 0.1f * L; break;
            case TalentType::CoolDown: t.CoolDownRate = 1 - 0.025f * L; break;
            case TalentType::BulletLifeRate: t.BulletLifeRate = 1 + 0.1f * L; break;
            case TalentType::ExtraBulletCount: t.ExtraBulletCount = levels[i]; break;
            case TalentType::MoveSpeedRate: t.MoveSpeedRate = 1 + 0.05f * L; break;
            case TalentType::PickRange: t.PickRange *= 1 + 0.5f * L; break;
            case TalentType::Lucky: t.Lucky = 0.1f * L; break;
            case TalentType::ExpRate: t.ExpRate = 1 + 0.08f * L; break;
            case TalentType::GoldRate: t.GoldRate = 1 + 0.1f * L; break;
            case TalentType::Reroll: t.RerollCount += levels[i]; break;
            case TalentType::Banish: t.BanishCount += levels[i]; break;
            case TalentType::Skip: t.SkipCount += levels[i]; break;
            case TalentType::Lock: t.LockCount += levels[i]; break;
        }
    }
}

// Adds the role's bonuses to what the talents left: a PowerRate of 1.15 and an m_power of 0.1 make
// 1.25. The cooldown bonus is subtracted, because that rate improves downwards. An unknown id logs
// an error and leaves the template unchanged.
void Player::InitPlayerRoleInfo(int roleId) {
    auto it = Dx_Config::IDToRoleDic.find(roleId);
    if (it == Dx_Config::IDToRoleDic.end()) {
        Log::Error("no role " + std::to_string(roleId));
        return;
    }
    const Data_RoleInfo& r = it->second;
    PlayerInfo& t = Template();
    t.PowerRate += r.m_power;
    t.Armor += r.m_armor;
    t.MaxHP += r.m_maxHP;
    t.Resilience += r.m_resilience;
    t.CoolDownRate -= r.m_coolDown;
    t.BallisticRangeRate += r.m_ballisticRangeRate;
    t.BulletVelocityRate += r.m_bulletVelocityRate;
    t.LifeRate += r.m_lifeRate;
    t.ExtraBulletCount += int(r.m_extraBulletCount);
    t.MoveSpeedRate += r.m_moveSpeedRate;
    t.PickRange += r.m_pickRange;
    t.Lucky += r.m_lucky;
    t.ExpRate += r.m_expRate;
    t.GoldRate += r.m_goldRate;
    t.RerollCount += r.m_reroll;
    t.BanishCount += r.m_banish;
    t.SkipCount += r.m_skip;
    t.LockCount += r.m_lock;
}

// ---------------------------------------------------------------- run

void Player::Awake() { ins = this; }

// Another Player may already have taken ins in its Awake; the check keeps this one from clearing
// it.
void Player::OnDestroy() {
    if (ins == this) ins = nullptr;
}

// Resets the behaviour for a new run. The copy duplicates the plain values but shares the lists
// through their shared pointers. The template must be prepared first, since InitWeapon
// dereferences WeaponList.
void Player::InitPlayerInfo() {
    playerInfo = Template();
    acc_resilience = 0;
    hurtRestTime = 0;
    dead_ = false;
    recentHits.clear();
    hpTrail.clear();
    trailClock_ = 0;
    if (playerSprite) playerSprite->color = Color::White();
    orientation = {1, 0};
    InitWeapon();
    RefreshHPBar();
    if (ui_invincibleTimeObj) ui_invincibleTimeObj->SetActive(false);
    isInvincible = false;
    treatTime = -1;
    const int figure = FigureOf(playerInfo.PlayerType);
    if (figure >= 0) {
        index = figure;
        ActiveRole(index);
    } else if (playerSprite) {
        playerSprite->sprite = pepperMan;
    }
    if (playerSprite) playerSprite->SetEnabled(index < 0);
    playerState = PlayerState::Walk;  // so Idle() restarts the loop on the shown figure
    Idle();
}

// Shows one child of playerParent and hides the others. The figure's settings are copied into
// m_playerFigureInfo, from the first entry if the list is too short, and must be in place before
// SetFill, which writes to that skeleton. Figure scale and camera size are set here because the
// death animation changes both.
void Player::ActiveRole(int figure) {
    if (!playerParent) return;
    for (size_t i = 0; i < playerParent->childCount(); ++i) {
        SceneObject* child = playerParent->GetChild(i);
        if (int(i) != figure) {
            child->SetActive(false);
            continue;
        }
        if (size_t(figure) < playerFigureInfos.size()) {
            m_playerFigureInfo = playerFigureInfos[size_t(figure)];
        } else {
            Log::Error("角色属性没配置？？？");
            if (!playerFigureInfos.empty()) m_playerFigureInfo = playerFigureInfos[0];
        }
        child->localScale = {1, 1, 1};
        if (Camera* cam = Camera::main()) cam->orthographicSize = 5.5f;
        if (hpBarTF) hpBarTF->localPosition.SetY(m_playerFigureInfo.hpBarPosY);
        if (hpBarBgTF) hpBarBgTF->localPosition.SetY(m_playerFigureInfo.hpBarPosY);
        child->SetActive(true);
        SetFill(Dx_Config::COLOR_PURPLE, 0);
    }
}

// One branch per frame drives the fill: a hurt comes first, then invincibility, then the heal
// flash. The timers of the lower branches stand still meanwhile, so a hurt look still playing
// delays the invincibility countdown.
void Player::Update() {
    if (SkeletonAnimation* s = m_playerFigureInfo.skeletonAnimation) s->timeScale = GameConfig::IsPause ? 0.0f : 1.0f;
    if (GameConfig::IsPause) {
        // MoveController does not steer during a pause, so a physics body would otherwise keep its
        // last velocity.
        SetVelocity({});
        return;
    }
    const float dt = Time::deltaTime;
    hurtRestTime -= dt;
    if (hurtRestTime > 0) {
        // hurtRestTime counts down from 1, so 0.8 left means 0.2 s since the hit.
        ShowHurtLook(1 - hurtRestTime);
    } else if (isInvincible) {
        invincibleTime -= dt;
        if (ui_invincibleTime) ui_invincibleTime->size.x = kHpBarWidth * std::max(0.0f, invincibleTime / allInvincibleTime);
        // Flicker gets the time left: the final 0.2 s are drawn at 0.3, the 0.2 s before them at
        // 0.8.
        SetFill(Color::White(), Flicker(invincibleTime, 0.3f, 0.8f));
        if (invincibleTime <= 0) {
            if (ui_invincibleTimeObj) ui_invincibleTimeObj->SetActive(false);
            isInvincible = false;
            SetFill(Dx_Config::COLOR_PURPLE, 0);
        }
    } else if (treatTime > 0) {
        treatTime -= dt;
        SetFill(Color::White(), Flicker(treatTime, 0.3f, 0.8f));
        if (treatTime <= 0) SetFill(Dx_Config::COLOR_PURPLE, 0);
    }
    // The order matters: the cap is taken over first, regeneration is added, RefreshHPBar clamps
    // the sum, and NoteHealth then samples the clamped value.
    FollowTemplate();
    const float regen = playerInfo.Resilience * dt;
    playerInfo.HP += regen;
    DataManager::localData.s_recoveryHpCount += regen;
    RefreshHPBar();
    NoteHealth(dt);
    IntegrateBody(dt);
}

void Player::NoteHealth(float dt) {
    trailClock_ += dt;
    // An empty trail takes its first sample at once; later ones wait until a full second has built
    // up. The limit of 31 entries below spans 30 one-second intervals.
    if (trailClock_ < 1 && !hpTrail.empty()) return;
    trailClock_ = 0;
    hpTrail.push_back(playerInfo.HP);
    while (hpTrail.size() > size_t(kRecapSeconds) + 1) hpTrail.pop_front();
}

void Player::RefreshHPBar() {
    if (playerInfo.HP <= 0) {
        playerInfo.HP = 0;
        // dead_ lets this block run once per death, even if the bar is refreshed again at 0 HP.
        // Clearing isDown makes a touch after a revive record a new start point instead of
        // steering from the old one.
        if (!dead_) {
            dead_ = true;
            hpTrail.push_back(0);
            Log::Debug("player died");
            GameConfig::IsPause = true;
            if (GamePanel::ins && GamePanel::ins->moveController) GamePanel::ins->moveController->isDown = false;
            SetVelocity({});
            hurtRestTime = 1;
            SetFill(kHurtRed, 0.45f);
            StartRoutine(ShowPlayerDieAnim());
        }
    } else if (playerInfo.HP > playerInfo.MaxHP) {
        playerInfo.HP = playerInfo.MaxHP;
    }
    const float fraction = playerInfo.MaxHP > 0 ? playerInfo.HP / playerInfo.MaxHP : 0;
    if (HPBar) HPBar->size.x = kHpBarWidth * fraction;
    // The tint is on at 30 percent or less: with a MaxHP of 100, from 30 HP down.
    if (setScreenDamage) setScreenDamage(playerInfo.HP <= 0.3f * playerInfo.MaxHP);
}

void Player::PlayerHurt(float num, const std::string& source) {
    if (isInvincible || scriptInvincible) return;
    // Armor takes off a flat amount, but a hit costs at least 0.5: 10 against armor 3 costs 7, and
    // 2 against armor 3 costs 0.5. Reading the template lets armor gained during the run count at
    // once.
    const float hurt = std::max(num - Template().Armor, 0.5f);
    if (!dead_) {
        const float now = GamePanel::ins ? GamePanel::ins->gameInfo.Gametime : 0;
        // The recap stores what was really lost: a hit of 7 at 4 HP is kept as 4.
        recentHits.push_back({now, source, std::min(hurt, std::max(playerInfo.HP, 0.0f))});
        while (!recentHits.empty() && recentHits.front().time < now - kRecapSeconds) recentHits.pop_front();
    }
    // HP may fall below zero here; the death itself is handled by the next RefreshHPBar, normally
    // in Update.
    playerInfo.HP -= hurt;
    PlaySound(AudioManager::player_hurt);
    HurtEffect();
}

void Player::HurtEffect() {
    // Hits while surrounded come many a second: only some of them may flash.
    hurtFlashed = !Comfort::ReduceFlashing() && Comfort::MayFlash(lastFlashStart);
    // The timer outlasts the 0.45 s look on purpose of order: the later ShowHurtLook calls are
    // what clear the fill and hide the ring.
    hurtRestTime = 1;
    FxSprite::Play(animator_0, "PlayerHurtEffect");
    FxSprite::Play(animator_1, "PlayerHurtEffect");
}

void Player::TreatPlayer(float treatNum, float time) {
    PlaySound(AudioManager::addHP);
    // A heal during a hurt or invincibility still adds HP but starts no flash. HP can exceed MaxHP
    // until RefreshHPBar next clamps it.
    if (hurtRestTime <= 0 && !isInvincible) treatTime = time;
    playerInfo.HP += treatNum;
    FxSprite::Play(animator_treat, "treatEffect");
    if (EffectController::ins) {
        Vec3 p = gameObject()->Position();
        EffectController::ins->AddEffect_FloatNumber({p.x, p.y + 1, 0}, "+" + NumberText(treatNum), FloatNumberType::Treat);
    }
    DataManager::localData.s_recoveryHpCount += treatNum;
}

// Starts the countdown anew: a second call replaces the time left instead of adding to it.
// allInvincibleTime keeps the full span for the bar, so 2 of 5 s left draws a width of 0.36.
void Player::SetInvincibleTime(float time) {
    if (ui_invincibleTimeObj) ui_invincibleTimeObj->SetActive(true);
    if (ui_invincibleTime) ui_invincibleTime->size.x = kHpBarWidth;
    allInvincibleTime = time;
    invincibleTime = time;
    isInvincible = true;
}

// HP must be refilled before RefreshHPBar, which would start the death again on seeing 0 HP with
// dead_ cleared. The hurt second set at death does not run down during the pause, so it plays
// first and the 5 s countdown follows it. IsPause is left as it is.
void Player::RevivePlayer() {
    FollowTemplate();
    playerInfo.HP = playerInfo.MaxHP;
    dead_ = false;
    RefreshHPBar();
    SetInvincibleTime(5);
    if (SceneObject* f = FigureNode()) f->localScale = {1, 1, 1};
    if (Camera* cam = Camera::main()) cam->orthographicSize = 5.5f;
    PlaySound(AudioManager::resurgence_success);
}

void Player::FollowTemplate() {
    // Passive items (Necklace, Love) raise the prepared record during the run; regeneration and
    // the cap follow it so those items act at once, like every other attribute they change.
    const PlayerInfo& t = Template();
    playerInfo.Resilience = t.Resilience;
    playerInfo.MaxHP = t.MaxHP;
}

void Player::PlayLevelUpEffect() {
    FxSprite::Play(animator_LevelUp, "levelUpEffect");
}

// Steering calls this or Walk every unpaused frame; without the state check the animation loop
// would restart each time and stay on its first frame.
void Player::Idle() {
    if (playerState == PlayerState::Idle) return;
    playerState = PlayerState::Idle;
    if (m_playerFigureInfo.skeletonAnimation) m_playerFigureInfo.skeletonAnimation->SetAnimation(0, m_playerFigureInfo.idleAnime, true);
}

void Player::Walk() {
    if (playerState == PlayerState::Walk) return;
    playerState = PlayerState::Walk;
    if (m_playerFigureInfo.skeletonAnimation) m_playerFigureInfo.skeletonAnimation->SetAnimation(0, m_playerFigureInfo.walkAnime, true);
}

void Player::SetFacing(bool right) {
    if (playerSprite) {
        SceneObject* o = playerSprite->gameObject();
        o->localScale = {right ? MoveController::playerSize : -MoveController::playerSize, MoveController::playerSize, 1};
    }
    // Mirroring the parent leaves the scale of the figure below it alone, which the death
    // animation works on.
    if (playerParent) playerParent->localScale = {right ? 1.0f : -1.0f, 1, 1};
}

// Gives the plain sprite's object when no figure is active, and null when there is neither, so
// callers test the result.
SceneObject* Player::FigureNode() const {
    if (playerParent && index >= 0 && size_t(index) < playerParent->childCount()) return playerParent->GetChild(size_t(index));
    return playerSprite ? playerSprite->gameObject() : nullptr;
}

// A short white flash, then a fading warm red, and a ring around the figure meanwhile; the
// figure itself always shows through.
void Player::ShowHurtLook(float elapsed) {
    // The red starts at 0.35 × k and fades over the 0.35 s after the white moment: at 0.275 s half
    // is left, 0.175 × k. If no white flash was granted, red fills the first 0.1 s at full
    // strength.
    const float k = Comfort::Effects();
    if (elapsed < kHurtWhite && hurtFlashed) SetFill(Color::White(), 0.55f * k);
    else if (elapsed < kHurtLook && !Comfort::ReduceFlashing())
        SetFill(kHurtRed, 0.35f * k * (1 - std::max(0.0f, elapsed - kHurtWhite) / (kHurtLook - kHurtWhite)));
    else SetFill(kHurtRed, 0);
    if (!hurtRing) return;
    const bool ring = elapsed < kHurtLook;
    if (hurtRing->gameObject()->activeSelf() != ring) hurtRing->gameObject()->SetActive(ring);
    // Alpha falls from 255 at the hit towards 102 at 0.45 s, when the ring is hidden.
    if (ring) hurtRing->color = Color::White().WithAlpha(uint8_t(std::lround(255 * (1 - 0.6f * elapsed / kHurtLook))));
}

void Player::SetFill(Color color, float phase) {
    // The figure material draws the purple fill at half strength: the hurt fade stays a tint
    // and the figure stays readable under it.
    if (color == Dx_Config::COLOR_PURPLE) phase *= 0.5f;
    // Skeleton and plain sprite both get the fill, so callers need not know which one is on
    // screen.
    if (SkeletonAnimation* s = m_playerFigureInfo.skeletonAnimation) {
        s->flashColor = color;
        s->flashAmount = phase;
    }
    if (playerSprite) {
        playerSprite->flashColor = color;
        playerSprite->flashAmount = phase;
    }
}

// The loop does not test IsPause, which RefreshHPBar sets just before starting it, so it plays
// over the halted game. Each frame covers dt of the remaining distance to the death scale: 2
// percent at a dt of 0.02, so the change slows as it nears the target. Once y is no longer above
// 0, the figure is held flat.
Routine Player::ShowPlayerDieAnim() {
    float tempTime = 2;
    float cameraSpeed = 1;
    while (tempTime > 0) {
        const float dt = Time::deltaTime;
        tempTime -= dt;
        if (SceneObject* f = FigureNode()) {
            // The plain sprite faces left through a negative x scale; carrying the sign over keeps
            // it from turning round while dying.
            const float sign = f->localScale.x < 0 ? -1.0f : 1.0f;
            if (f->localScale.y > 0) {
                const float k = std::min(dt, 1.0f);
                const Vec3 s = f->localScale;
                const Vec3 to = Dx_Config::V3_PLAYERDIE;
                f->localScale = {s.x + (to.x * sign - s.x) * k, s.y + (to.y - s.y) * k, 1};
                // A smaller orthographic size zooms in, at a speed that rises from 1 to a little
                // over 1.25 units per second.
                if (Camera* cam = Camera::main()) cam->orthographicSize -= dt * cameraSpeed;
                if (cameraSpeed < 1.25f) cameraSpeed += dt;
            } else {
                f->localScale = {sign, 0, 1};
            }
        }
        co_await WaitEndOfFrame();
    }
    co_await WaitSeconds(1);
    // Without a template for the revive screen, the run ends through onRunLost, if a handler is
    // installed.
    if (BundleManager::HasTemplate(Screens::ResurgenceUI)) {
        Screens::Show(Screens::ResurgenceUI, Screens::UI, {});
    } else if (onRunLost) {
        onRunLost();
    }
}

// ---------------------------------------------------------------- weapons

namespace {
// Outlives a single run so that the next CreateRunWeapons can find the previous holder and destroy
// it.
ObjectHandle g_weaponHolder;
}

void Player::CreateRunWeapons() {
    PlayerInfo& t = Template();
    t.WeaponList = std::make_shared<PlayerInfo::WeaponPtrList>();
    if (SceneObject* old = g_weaponHolder.get(); old && old == DxWeaponManager::WeaponParent) old->Destroy();
    SceneObject* holder = Scene::Create("DX_WeaponObjParent");
    g_weaponHolder = ObjectHandle(holder);
    DxWeaponManager::WeaponParent = holder;
    for (int i = 0; i < Dx_Config::INITIATIVE_COUNT; ++i) {
        const auto type = WeaponType(i);
        SceneObject* obj = holder->AddChild(EnumName(type));
        BaseWeapon* weapon = WeaponClasses::AddWeapon(obj, type);
        if (!weapon) continue;
        // A type can have a weapon object without being listed; only listed weapons are
        // initialised and enter WeaponList. Five are open from the start, five depend on an
        // unlocked role, and other types stay off the list.
        bool listed = false;
        switch (type) {
            case WeaponType::Knife:
            case WeaponType::FireBall:
            case WeaponType::Bible:
            case WeaponType::HolyWater:
            case WeaponType::Axe: listed = true; break;
            case WeaponType::Garlic: listed = RoleUnlocked(7); break;
            case WeaponType::Bone: listed = RoleUnlocked(3); break;
            case WeaponType::Cross: listed = RoleUnlocked(6); break;
            case WeaponType::Lightning: listed = RoleUnlocked(5); break;
            case WeaponType::Laser: listed = RoleUnlocked(9); break;
            default: break;
        }
        if (!listed) continue;
        t.WeaponList->push_back(weapon);
        weapon->Init();
    }
}

void Player::InitPassiveWeapon() {
    PlayerInfo& t = Template();
    t.PassiveWeaponList = std::make_shared<PlayerInfo::PassivePtrList>();
    for (int i = 0; i < Dx_Config::PASSIVE_COUNT; ++i) {
        const auto type = PassiveWeaponType(i);
        BasePassiveWeapon* item = WeaponClasses::CreatePassiveWeapon(type);
        if (!item || type == PassiveWeaponType::Dice) continue;
        // The presence of the key is enough here; its value is not read, unlike in RoleUnlocked.
        if (!DataManager::localData.unlockedPassiveWeaponDic.ContainsKey(i)) continue;
        t.PassiveWeaponList->push_back(item);
        item->Init();
    }
}

void Player::InitPlayerSelectInfo(PlayerType playerType, WeaponType weaponType) {
    PlayerInfo& t = Template();
    t.PlayerType = playerType;
    // Only a weapon in WeaponList can be the starting one; for another type nothing is upgraded
    // and just PlayerType changes.
    for (BaseWeapon* w : *t.WeaponList) {
        if (w->weaponInfo.WeaponType != weaponType) continue;
        w->Upgrade();
        // Set after Upgrade, so these starting counts stand whatever Upgrade leaves in Count.
        if (weaponType == WeaponType::HolyWater || weaponType == WeaponType::Lightning) w->weaponInfo.Count = 3;
        else if (weaponType == WeaponType::Axe) w->weaponInfo.Count = 2;
        return;
    }
}

// The weapons are created in the static preparation, without a Player at hand, so they get their
// owner here.
void Player::InitWeapon() {
    for (BaseWeapon* w : *playerInfo.WeaponList) w->player = this;
}

// ---------------------------------------------------------------- body

void Player::SetVelocity(Vec2 v) {
    // Kept even when there is a rigidbody, because IntegrateBody moves by this value if that body
    // is disabled.
    velocity_ = v;
    if (rigidbody) rigidbody->SetVelocity(v);
}

Vec2 Player::Velocity() const { return rigidbody ? rigidbody->velocity() : velocity_; }

void Player::IntegrateBody(float dt) {
    // An active physics body carries the object itself; stepping here as well would move it twice.
    // Otherwise a velocity of 2.75 over 0.02 s moves it 0.055 units.
    if (rigidbody && rigidbody->isActiveAndEnabled()) return;
    SceneObject* body = gameObject();
    body->SetPosition(body->Position().xy() + velocity_ * dt);
}
