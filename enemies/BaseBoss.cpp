/*
 * Runs a boss from being enabled to the end of its death sequence. Each unpaused frame measures
 * the way to the player and, while the boss lives, applies contact damage and counts down
 * m_ramdomTime; when that runs out, ChangeState picks the next state, and an attack hands its
 * effect to the skill's weapon. Damaged lowers the hit points, may switch the stage and starts the
 * death once. Dying then pauses the game and starts DieFeature, which moves the camera, plays the
 * victory title and ends in Died, where the run's mode decides what follows.
 */
#include "enemies/BaseBoss.h"

#include <algorithm>
#include <cmath>

#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/Dx_Config.h"
#include "core/BundleManager.h"
#include "core/GameConfig.h"
#include "core/RunModes.h"
#include "enemies/EnemiesController.h"
#include "enemies/BaseBossWeapon.h"
#include "enemies/BossHud.h"
#include "enemies/HurtNumber.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"
#include "platform/Skeleton.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/AchievementController.h"
#include "services/AudioManager.h"
#include "services/EffectsController.h"
#include "services/Screens.h"

namespace {
/// Asks a standard run whose boss fell whether to go on (endless) or take the result.
const char* const kGoOnScreen = "GoOnUI";
constexpr float kHoldOnBoss = 1;
constexpr float kBeforeVictory = 2;
constexpr float kAfterVictory = 2;
constexpr float kCameraZ = -8;
/// Seconds over which the boss's reading of the player's motion settles.
constexpr float kWatchSeconds = 0.25f;
constexpr float kJumpUnits = 1;
/// A lead stops this far inside the fence: nobody walks through it.
constexpr float kLeadFenceMargin = 1;

// Two values are a range to draw from, a single one is a fixed value, and an empty list gives the
// fallback.
float Uniform(const std::vector<float>& range, float fallback) {
    if (range.size() < 2) return range.empty() ? fallback : range[0];
    return Rng::Global().Range(range[0], range[1]);
}
}  // namespace

// ---------------------------------------------------------------- frame

void BaseBoss::Update() {
    // Returning before OnUpdate also stops the state and contact timers, so a pause costs the boss
    // none of its time.
    if (GameConfig::IsPause) {
        SetVelocity({});
        // A dead boss keeps playing its death under the paused death sequence.
        if (m_state != BossState::Death && skeletonAnimation)
            if (TrackEntry* t = skeletonAnimation->GetCurrent(0)) {
                t->timeScale = 0;
                tempTrackEntry = t;
            }
        return;
    }
    // Released before OnUpdate, which may start another animation and leave this pointer on an
    // entry that is no longer current.
    if (tempTrackEntry) {
        tempTrackEntry->timeScale = 1;
        tempTrackEntry = nullptr;
    }
    OnUpdate();
}

void BaseBoss::OnEnable() {
    m_ramdomTime = Rng::Global().Range(2.0f, 3.0f);
    // The first idle is set up by hand, because Idle() returns at once when the state is already
    // Idle. InitBossInfo has to come before the stage check, which reads bossInfo and the hit
    // points.
    m_state = BossState::Idle;
    PlayAnimation(idleAnime, true);
    InitBossInfo();
    OnOnEnable();
    CheakBossStageState();
}

void BaseBoss::OnCollisionEnter(const Collision2D& other) {
    if (other.tag == Dx_Config::STRING_PLAYER) isAtking = true;
}

void BaseBoss::OnCollisionExit(const Collision2D& other) {
    if (other.tag == Dx_Config::STRING_PLAYER) isAtking = false;
}

void BaseBoss::OnUpdate() {
    // Comes before the state logic, so a skill started in this frame leads by the newest reading
    // of the player's motion.
    WatchPlayer(GamePanel::PlayerPos());
    const Vec2 to = GamePanel::PlayerPos() - Position2();
    // Not normalised: its length is the distance, and the walk normalises it before applying the
    // speed.
    direction = Vec3(to, 0);
    distance = to.Length();
    if (m_state != BossState::Death)
        AliveLogic();
    else
        m_ramdomTime -= Time::deltaTime;
}

void BaseBoss::WatchPlayer(Vec2 at) {
    const float dt = Time::deltaTime;
    // A jump of more than a unit in a frame is no walk (a revive, a test placing the player).
    if (seenPlayer_ && dt > 0 && (at - lastSeenPlayer_).Length() < kJumpUnits) {
        const Vec2 now = (at - lastSeenPlayer_) * (1 / dt);
        // Closes part of the gap to the new reading: a frame of 0.05 s closes 0.05 / 0.25 = 0.2 of
        // it, so from rest a player moving at 4 units per second reads as 0.8 after one frame. The
        // cap at 1 keeps a long frame from overshooting.
        seenPlayerVelocity += (now - seenPlayerVelocity) * std::min(1.0f, dt / kWatchSeconds);
    }
    // Stored after a jump as well, so the next frame measures from the new place; the smoothed
    // velocity is left as it was.
    lastSeenPlayer_ = at;
    seenPlayer_ = true;
}

Vec3 BaseBoss::LeadPlayer(float seconds) const {
    const Vec2 p = GamePanel::PlayerPos();
    Vec2 lead = seenPlayerVelocity * seconds;
    // Caps the lead but keeps its direction: 4 units per second over 2 seconds would be 8 ahead
    // and is cut to 6.
    if (lead.Length() > MaxLead) lead = lead.Normalized() * MaxLead;
    Vec2 at = p + lead;
    if (EnemiesController* spawner = EnemiesController::ins; spawner && spawner->isCallBoss) {
        const Vec2 c = spawner->m_BossLevel_CenterPos.xy();
        const float inside = EnemiesController::FenceRadius - kLeadFenceMargin;
        // The fence limit comes after the lead is added, and pulls the point straight towards the
        // centre of the boss level.
        if ((at - c).Length() > inside) at = c + (at - c).Normalized() * inside;
    }
    return Vec3(at, 0);
}

void BaseBoss::CheckMelee() {
    atkCoolTime -= Time::deltaTime;
    if (atkCoolTime > 0 || !isAtking) return;
    // Set, not added to, so time below zero is not made up: steady contact hurts about once a
    // second, and a touch after a longer gap hurts at once.
    atkCoolTime = 1;
    if (Player::ins) Player::ins->PlayerHurt(enemyInfo.ATK, "boss");
}

void BaseBoss::AliveLogic() {
    CheckMelee();
    m_ramdomTime -= Time::deltaTime;
    if (m_ramdomTime <= 0) {
        // The new state takes over steering from the next frame; this one returns without setting
        // a walking or skill velocity.
        ChangeState();
        return;
    }
    if (m_state != BossState::Walk) {
        // A skill that carries the boss (a charge) steers it; every other state stands.
        Vec2 v;
        // The cast turns a negative index into a huge one, so the single bound check below rejects
        // it too.
        const size_t i = size_t(m_nowAtkIndex);
        const bool carried = m_state == BossState::Atk && i < bossSkillConfigs.size() && bossSkillConfigs[i].weapon &&
                             bossSkillConfigs[i].weapon->MovesBoss(&v);
        SetVelocity(carried ? v : Vec2{});
        return;
    }
    // Close enough: a timer below zero ends the walk, and the next frame's ChangeState attacks if
    // the player is within m_atkRange, or rests if not.
    if (distance < bossInfo.m_stopRange)
        m_ramdomTime = -0.01f;
    else
        SetVelocity(direction.xy().Normalized() * enemyInfo.Speed);
    FacePlayer();
}

// Runs when a state's time is up. With m_atkRange 5 and the player 8 away, the boss alternates
// between walking and resting; within 5 it attacks from either state. An attack leads to Idle, so
// two never follow each other without a rest.
void BaseBoss::ChangeState() {
    switch (m_state) {
        case BossState::Idle:
            if (distance > bossInfo.m_atkRange) Walk();
            else RunARandomAtk();
            break;
        case BossState::Walk:
            if (distance <= bossInfo.m_atkRange) RunARandomAtk();
            else Idle();
            break;
        case BossState::Atk: Idle(); break;
        case BossState::Death: break;
    }
}

// ---------------------------------------------------------------- states

void BaseBoss::Idle() {
    if (m_state == BossState::Idle) return;
    m_ramdomTime = GetARandomIdleNum();
    m_state = BossState::Idle;
    PlayAnimation(idleAnime, true);
}

void BaseBoss::Walk() {
    if (m_state == BossState::Walk) return;
    // Each walk draws its own speed; with no range configured the present speed is kept.
    enemyInfo.Speed = Uniform(bossInfo.m_speed, enemyInfo.Speed);
    m_ramdomTime = Rng::Global().Range(3.0f, 4.0f);
    m_state = BossState::Walk;
    PlayAnimation(walkAnime, true);
}

void BaseBoss::RunARandomAtk() {
    // Turns the boss once before the attack. AliveLogic turns it again only while walking, so it
    // holds this facing until the attack ends.
    FacePlayer();
    const float r = Rng::Global().Range(0.0f, 100.0f);
    // Thresholds and powers are taken together for the current stage, because ATK uses the chosen
    // index on the powers as well.
    m_atkRate = stageState == 2 ? bossInfo.m_atkRate_2 : bossInfo.m_atkRate_1;
    m_atkPower = stageState == 2 ? bossInfo.m_atkNum_2 : bossInfo.m_atkNum_1;
    m_nowAtkIndex = PickSkill(m_atkRate, r, m_nowAtkIndex);
    ATK();
}

// Thresholds are cumulative and need to ascend. With {30, 70, 100}, a draw of 45 picks index 1,
// which has a 40 percent share; a draw of exactly 30 also falls to index 1. A threshold no higher
// than an earlier one can never be picked.
int BaseBoss::PickSkill(const std::vector<float>& rates, float r, int current) {
    for (size_t i = 0; i < rates.size(); ++i)
        if (r < rates[i]) return int(i);
    return current;
}

void BaseBoss::ATK() {
    if (m_state == BossState::Atk) return;
    const size_t i = size_t(m_nowAtkIndex);
    if (i >= bossSkillConfigs.size() || i >= m_atkPower.size() || !bossSkillConfigs[i].weapon) {
        // The template and the boss record disagree: rest instead of attacking.
        Log::Error("boss skill " + std::to_string(m_nowAtkIndex) + " has no weapon or power (boss " +
                   std::to_string(bossInfo.m_id) + ")");
        // Idle() ignores a boss that is already idle. Posing as an attack gets past that guard, so
        // a fresh rest time is drawn; otherwise the expired timer would bring the boss back here,
        // with another log line, on the next frame.
        m_state = BossState::Atk;
        Idle();
        return;
    }
    const BossSkillConfig& skill = bossSkillConfigs[i];
    SetVelocity({});
    // The state lasts as long as the configured time, whatever the length of the animation itself.
    m_ramdomTime = skill.animDurationTime;
    m_state = BossState::Atk;
    PlayAnimation(skill.anim, false);
    skill.weapon->Attack(skill.delayFireTime, m_atkPower[i], stageState);
}

void BaseBoss::Death() {
    // A second call must not restart the death animation.
    if (m_state == BossState::Death) return;
    SetVelocity({});
    m_ramdomTime = 5;
    m_state = BossState::Death;
    PlayAnimation(deathAnime, false);
}

float BaseBoss::GetARandomIdleNum() const {
    return Uniform(stageState == 2 ? bossInfo.m_idleTimeRange_2 : bossInfo.m_idleTimeRange_1, 2);
}

void BaseBoss::CheakBossStageState() {
    // m_changeStageHP is a fraction: at 0.5 with a maximum of 1000, the change comes at 500 or
    // below. Testing for stage 1 makes it happen once, even if hit points rise again.
    if (stageState == 1 && float(enemyInfo.HP) <= bossInfo.m_changeStageHP * float(enemyInfo.MaxHP)) {
        stageState = 2;
        if (BossHud::announceStage2) BossHud::announceStage2();
    }
    if (BossHud::showBossHp) BossHud::showBossHp(bossInfo.m_name, enemyInfo.HP, enemyInfo.MaxHP);
}

// ---------------------------------------------------------------- hits and death

void BaseBoss::Damaged(int damage, Vec3 pos) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::EnemyHurt, 1);
    // Armour is rounded down and a hit takes at least 1: damage 10 against armour 3.7 takes 7,
    // damage 2 against armour 5 takes 1.
    const int taken = std::max(damage - int(std::floor(bossInfo.m_armor)), 1);
    tempDamage = taken;
    // Credits just the hit points really removed, so it has to run before the subtraction: a hit
    // of 20 on a boss with 5 left counts as 5.
    if (IsAlive() && GamePanel::ins) GamePanel::ins->gameInfo.DamageDealt += std::max(enemyInfo.HP, 0) - std::max(enemyInfo.HP - taken, 0);
    enemyInfo.HP -= taken;
    HurtNumber::ShowHit(gameObject(), pos, taken, true);
    HurtEffect();
    // Has to follow the subtraction, so that the stage test and the bar see the new hit points.
    CheakBossStageState();
    // Two hits in one contact pass must not start the death twice.
    if (enemyInfo.HP > 0 || !IsAlive()) return;
    if (DropsController::ins) DropsController::ins->AddItem(gameObject()->Position(), enemyInfo.DropItem);
    Dying();
}

void BaseBoss::Dying() {
    isAtking = false;
    if (GamePanel::ins) GamePanel::ins->gameInfo.KilledNum++;
    if (Player::ins && Player::ins->ui_invincibleTimeObj) Player::ins->ui_invincibleTimeObj->SetActive(false);
    enemyInfo.EnemyState = EnemyState::Dying;
    // Must set the Death state before the pause takes hold, because Update freezes the animation
    // of a paused boss in any other state.
    Death();
    GameConfig::IsPause = true;
    StartRoutine(DieFeature());
    AchievementController::OnAchievementEvent(11, bossInfo.m_id, 1);
}

// With the default WaitTime the sequence takes about 5.5 seconds: 0.5 of camera movement, 1 of
// holding, 2 before the victory title and 2 after it.
Routine BaseBoss::DieFeature() {
    m_bossLevelTime = 0;
    const Vec3 me = gameObject()->Position();
    const Vec2 p = GamePanel::PlayerPos();
    bossPos = {me.x, me.y + 2, kCameraZ};
    playerPos = {p.x, p.y, kCameraZ};
    // WaitTime is a divisor here and so must not be zero.
    speed = (bossPos.xy() - playerPos.xy()).Length() / WaitTime;
    while (m_bossLevelTime < WaitTime) {
        m_bossLevelTime += Time::deltaTime;
        MoveCameraToBoss();
        co_await NextFrame();
    }
    for (float hold = kHoldOnBoss; hold > 0; hold -= Time::deltaTime) co_await NextFrame();
    co_await WaitSeconds(kBeforeVictory);
    if (BossHud::playVictory) BossHud::playVictory();
    co_await WaitSeconds(kAfterVictory);
    Died();
}

void BaseBoss::MoveCameraToBoss() {
    Camera* cam = Camera::main();
    if (!cam) return;
    SceneObject* o = cam->gameObject();
    // A share of the way still left, so the camera slows as it nears the boss: a distance of 4
    // gives speed 4 / 0.5 = 8, and a frame of 0.05 s covers 0.4 of the rest. The clamp stops a
    // long frame from passing the target.
    const float k = std::clamp(speed * Time::deltaTime, 0.0f, 1.0f);
    const Vec3 at = o->localPosition;
    o->localPosition = at + (bossPos - at) * k;
}

void BaseBoss::Died() {
    // An endless run goes on at once; a standard one first asks whether to.
    const std::string& mode = RunModes::Current().mode;
    if (mode == "endless" && EnemiesController::ins) {
        // Handed over before the pause and screen changes below, which belong to runs that stop
        // here.
        EnemiesController::ins->OnBossFellGoingOn(this);
        return;
    }
    GameConfig::IsPause = true;
    // The HUD stays under the question: going on keeps the run's HUD as it is.
    if (mode == "normal" && BundleManager::HasTemplate(kGoOnScreen)) {
        Screens::Show(kGoOnScreen, Screens::UI, {});
        return;
    }
    // Reached by the other modes, and also by a normal run without the question's template or an
    // endless run without a controller.
    Screens::Hide(Screens::GameUI);
    Screens::Show(Screens::ResultUI, Screens::UI, {true});
}

// ---------------------------------------------------------------- helpers

std::string BaseBoss::CurrentSkillName() const {
    if (m_state != BossState::Atk || size_t(m_nowAtkIndex) >= bossSkillConfigs.size()) return "";
    return bossSkillConfigs[size_t(m_nowAtkIndex)].skillName;
}

std::vector<BossDanger> BaseBoss::Dangers() const {
    std::vector<BossDanger> out;
    for (const BossSkillConfig& s : bossSkillConfigs)
        if (s.weapon) s.weapon->Dangers(out);
    // Bullets are found through their shared parent, not through the current skill, so those still
    // live after their attack has ended are counted. Inactive or dead ones are skipped.
    if (SceneObject* parent = BaseBossWeapon::BulletParent())
        for (const auto& c : parent->children())
            if (c->activeSelf())
                if (auto* b = c->GetComponent<BaseBossBullet>(); b && b->isAlive) b->Dangers(out);
    return out;
}

void BaseBoss::FacePlayer() {
    // A player exactly above or below (x of 0) counts as being on the left.
    if (artNode) artNode->localScale.SetX(direction.x > 0 ? 1.0f : -1.0f);
}

void BaseBoss::PlayAnimation(const std::string& name, bool loop) {
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, name, loop);
}

void BaseBoss::SetVelocity(Vec2 v) {
    if (rigidbody) rigidbody->SetVelocity(v);
}
