/*
 * Carries out the boss's attacks, each started by Attack() with a delay, a power and a stage. Fog
 * hands everything to one pooled bullet at once, while summon and venom finish in a routine that
 * waits out the delay. Vine and charge run over many frames: Attack() aims and shows the warning,
 * then OnUpdate() steps the attack to its end. These two also report through Dangers() where and
 * how soon they will hurt, from the same aim that places their strips, so changes to aim or reach
 * must keep both in agreement.
 */
#include "enemies/ChomperWeapons.h"

#include <algorithm>
#include <cmath>

#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "enemies/BaseBoss.h"
#include "core/Dx_Config.h"
#include "enemies/ChomperBossBullets.h"
#include "enemies/EnemiesController.h"
#include "platform/Rng.h"
#include "platform/Skeleton.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "services/ObjectPool.h"

namespace {
constexpr float kVineWidth = 0.5f;
/// Length of the warning strip's art, in units.
constexpr float kStripArtLength = 9;
/// The rushing body: its root plus this, where the bite is measured from.
constexpr Vec2 kChargeBody{0, 0.4f};

Vec3 Unit(Vec3 v) { return Vec3(v.xy().Normalized(), 0); }
}  // namespace

Vec3 ChomperWeapons::Rotated(Vec3 v, float deg) {
    // Plain 2D rotation: (0, 1) turned by 90° gives (-1, 0), so positive angles turn left from up.
    const float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, 0};
}

Vec3 ChomperWeapons::UpRotated(float deg) { return Rotated({0, 1, 0}, deg); }

// ---------------------------------------------------------------- fog

void ChomperWeapon_Fog::SetBullet() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BOSS_BULLET_CHOMPER_FOG, 1); }

void ChomperWeapon_Fog::Attack(float delayTime, float power, int stageState) {
    auto* fog = TakeBullet<BossBulletFog>(Dx_Config::BOSS_BULLET_CHOMPER_FOG);
    if (fog) fog->Init(power, Life, {delayTime, gameObject(), stageState});
}

// ---------------------------------------------------------------- summon

void ChomperWeapon_Summon::SetBullet() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BOSS_BULLET_SUMMON, 20); }

void ChomperWeapon_Summon::Attack(float delayTime, float, int stageState) {
    bulletCount = stageState == 2 ? 30 : 20;
    EnemiesController* spawner = EnemiesController::ins;
    for (int i = 0; i < bulletCount; ++i) {
        auto* marker = TakeBullet<BossBulletSummon>(Dx_Config::BOSS_BULLET_SUMMON);
        // A marker that can't be had is skipped, yet CallAfter() still asks for the full count of
        // flowers.
        if (!marker) continue;
        if (spawner) marker->gameObject()->SetPosition(spawner->GetEnemyPos_ForBoss(i, bulletCount));
        marker->Init(0, delayTime, {});
    }
    // The count is copied into the routine, so a later Attack() cannot change what this one calls.
    StartRoutine(CallAfter(delayTime, bulletCount));
}

Routine ChomperWeapon_Summon::CallAfter(float delayTime, int count) {
    co_await WaitUnpaused(delayTime);
    if (EnemiesController::ins) EnemiesController::ins->OnCallEnemy_ForBoss(EnemyType::Flower_chomperBoss, count);
}

// ---------------------------------------------------------------- venom

void ChomperWeapon_Venom::SetBullet() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BOSS_BULLET_CHOMPER_VENOM, 10); }

void ChomperWeapon_Venom::Attack(float delayTime, float power, int stage) {
    // ThrowAfter() reads these fields when its wait ends, so they have to hold until then. No aim
    // is taken yet; Throw() does that.
    m_atkPower = power;
    stageState = stage;
    bulletCount = stage == 2 ? 10 : 5;
    StartRoutine(ThrowAfter(delayTime));
}

Routine ChomperWeapon_Venom::ThrowAfter(float delayTime) {
    co_await WaitUnpaused(delayTime);
    isAtking = true;
    Throw(bulletCount, stageState == 2 ? RingFar_2 : RingFar);
    isAtking = false;
}

void ChomperWeapon_Venom::Throw(int count, float ringFar) {
    Rng& rng = Rng::Global();
    // Aimed where the player will be when the blob comes down, not where they stand now.
    m_atkPos = LeadPlayer(BossBulletVenom::FlightSeconds);
    const Vec3 d = ChomperWeapons::UpRotated(float(rng.Range(0, 360)));
    // 71° apart for five blobs, 35° for ten: not quite a full turn.
    const float step = float(360 / count - 1);
    const Vec3 start = Origin() + Vec3(0, 3, 0);
    // Blob 0 lands on the aim and the others take steps 1 to count - 1, so none lies on the
    // heading d itself. Five blobs put four at 71°, 142°, 213° and 284° from it, leaving a gap of
    // 147°; ten put the last at 315°, leaving 80°.
    for (int i = 0; i < count; ++i) {
        Vec3 at = m_atkPos;
        if (i > 0) at = m_atkPos + ChomperWeapons::Rotated(d * rng.Range(ringFar - 1, ringFar), step * float(i));
        auto* venom = TakeBullet<BossBulletVenom>(Dx_Config::BOSS_BULLET_CHOMPER_VENOM);
        if (!venom) continue;
        venom->gameObject()->SetPosition(at);
        venom->Init(m_atkPower, PuddleLife, {start});
    }
}

// ---------------------------------------------------------------- vine

void ChomperWeapon_Vien::SetBullet() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BOSS_BULLET_CHOMPER_VIEN, 60); }

void ChomperWeapon_Vien::Attack(float delayTime, float power, int stage) {
    tempTime = 0;
    m_atkPower = power;
    leadSeconds = delayTime + atkViewTime;
    m_direction_ATK_1 = LeadPlayer(leadSeconds) - Origin();
    // Stage and lead must be set before the strips are shown, since their angles and aim come from
    // them.
    stageState = stage;
    ShowAtkView_ATK_1();
    StartRoutine(StartAfter(delayTime));
}

Routine ChomperWeapon_Vien::StartAfter(float delayTime) {
    co_await WaitUnpaused(delayTime);
    isAtking = true;
}

std::vector<float> ChomperWeapon_Vien::LineOffsets() const {
    if (stageState != 2) return {0, 30, -30};
    std::vector<float> out;
    // Integer division: 8 strips stand 45° apart, while 7 stand 51° apart with a last gap of 54°.
    // Without strips the loop doesn't run, so nothing is divided by zero.
    const int n = int(atk_1_viewArr.size());
    for (int i = 0; i < n; ++i) out.push_back(float(360 / n * i));
    return out;
}

void ChomperWeapon_Vien::ShowAtkView_ATK_1() {
    // The vines later fire along the aim taken here, so they follow the strips even if the player
    // turns away.
    m_direction_ATK_1 = LeadPlayer(leadSeconds) - Origin();
    const std::vector<float> offsets = LineOffsets();
    // Distance of the last segment's centre: 1 × 8 + 1 = 9 with the defaults, which is the strip's
    // art at scale 1.
    const float reach = m_bulletRange_ATK_1 * float(m_bulletCount_ATK_1 - 1) + 1;
    for (size_t i = 0; i < atk_1_viewArr.size() && i < offsets.size(); ++i) {
        atk_1_viewArr[i]->SetActive(true);
        atk_1_viewArr[i]->localScale.SetX(reach / kStripArtLength);
        RotateAtkViewOption(atk_1_viewArr[i], offsets[i]);
    }
    viewsShown_ = true;
}

void ChomperWeapon_Vien::RotateAtkViewOption(SceneObject* view, float offset) {
    const Vec3 u = Unit(m_direction_ATK_1);
    // asin() covers only -90° to 90°, so an aim to the left is mirrored: (-0.8, 0.6) gives 36.9°,
    // then 143.1°. The clamp keeps a component rounded past 1 from producing NaN.
    angle = std::asin(std::clamp(u.y, -1.0f, 1.0f)) * kRad2Deg;
    if (u.x < 0) angle = 180 - angle;
    view->SetRotation(angle + offset);
}

void ChomperWeapon_Vien::OnUpdate() {
    if (!isAtking) return;
    tempTime += Time::deltaTime;
    if (tempTime < atkViewTime) return;
    // One step every frame from here on: the lines grow a unit per frame.
    for (float offset : LineOffsets()) Fire_ATK_1(ChomperWeapons::Rotated(m_direction_ATK_1, offset), m_atkCount_ATK_1);
    // Nine steps with the defaults, index 0 to 8. The counter is cleared at the end because
    // Attack() doesn't reset it.
    if (++m_atkCount_ATK_1 < m_bulletCount_ATK_1) return;
    m_atkCount_ATK_1 = 0;
    HideViews();
    isAtking = false;
}

void ChomperWeapon_Vien::Fire_ATK_1(Vec3 direction, int index) {
    auto* seg = TakeBullet<BossBulletVien>(Dx_Config::BOSS_BULLET_CHOMPER_VIEN);
    if (!seg) return;
    seg->Init(m_atkPower, 4, {});
    seg->gameObject()->SetPosition(Origin() + Unit(direction) * (m_bulletRange_ATK_1 * float(index) + 1));
}

void ChomperWeapon_Vien::HideViews() {
    for (SceneObject* v : atk_1_viewArr) v->SetActive(false);
    viewsShown_ = false;
}

void ChomperWeapon_Vien::Dangers(std::vector<BossDanger>& out) const {
    if (!viewsShown_) return;
    const Vec2 from = Origin().xy();
    const float reach = m_bulletRange_ATK_1 * float(m_bulletCount_ATK_1 - 1) + 1 + BossBulletVien::Radius;
    // tempTime starts counting after the delay, so until then the whole atkViewTime is given;
    // while the vines grow it is 0.
    const float in = isAtking ? std::max(0.0f, atkViewTime - tempTime) : atkViewTime;
    for (float offset : LineOffsets()) {
        const Vec2 dir = Unit(ChomperWeapons::Rotated(m_direction_ATK_1, offset)).xy();
        out.push_back({from, from + dir * reach, kVineWidth, in});
    }
}

// ---------------------------------------------------------------- charge

float ChomperWeapon_Charge::RushSeconds() const { return (laneTo - laneFrom).Length() / RushSpeed; }

float ChomperWeapon_Charge::Duration(float delayTime) const {
    const int rushes = stageState == 2 ? 2 : 1;
    // Counts full lanes, so a rush cut short by the fence ends sooner. Without a delay stage 1
    // takes 0.8 + 11 / 16 + 0.5 = 1.9875 s, stage 2 takes 2 × (0.55 + 0.6875) + 0.5 = 2.975 s.
    return delayTime + float(rushes) * (WindUp() + LaneLength / RushSpeed) + Recover;
}

Vec2 ChomperWeapon_Charge::Body() const {
    const BaseBoss* b = Boss();
    return (b ? b->Position2() : Origin().xy()) + kChargeBody;
}

void ChomperWeapon_Charge::Attack(float delayTime, float power, int stage) {
    m_atkPower = power;
    stageState = stage;
    rushesLeft = stage == 2 ? 2 : 1;
    delay_ = delayTime;
    // The boss stays in its attack until the last rush is over.
    if (BaseBoss* b = Boss()) b->m_ramdomTime = std::max(b->m_ramdomTime, Duration(delayTime));
    Aim();
}

void ChomperWeapon_Charge::Aim() {
    // Starts one crouch: from Attack() with its delay, and from OnUpdate() between rushes, when
    // delay_ is already 0.
    const BaseBoss* b = Boss();
    const Vec2 from = b ? b->Position2() : Origin().xy();
    // Through where the player will be halfway into the rush.
    const float ahead = delay_ + WindUp() + 0.5f * LaneLength / RushSpeed;
    Vec2 dir = (LeadPlayer(ahead).xy() - from).Normalized();
    // Too short a direction means the target lies on the boss; try where the player is now, then
    // straight down.
    if (dir.SqrLength() < 0.5f) dir = (GamePanel::PlayerPos() - from).Normalized();
    if (dir.SqrLength() < 0.5f) dir = {0, -1};
    float length = LaneLength;
    // The fence stops a rush: the lane ends short of it.
    if (EnemiesController* spawner = EnemiesController::ins; spawner && spawner->isCallBoss) {
        const Vec2 c = spawner->m_BossLevel_CenterPos.xy();
        // Shortened in half-unit steps until the end is inside, but never below one unit, which
        // leaves MovesBoss() a direction to read off the lane.
        const float inside = EnemiesController::FenceRadius - 2;
        while (length > 1 && (from + dir * length - c).Length() > inside) length -= 0.5f;
    }
    laneFrom = from;
    laneTo = from + dir * length;
    phase = 1;
    phaseTime = 0;
    hasBitten = false;
    ShowLane(true);
    if (b && b->artNode) b->artNode->localScale.SetX(dir.x > 0 ? 1.0f : -1.0f);
}

void ChomperWeapon_Charge::OnUpdate() {
    if (phase == 0) return;
    const BaseBoss* b = Boss();
    if (b && b->m_state != BossState::Atk) {
        // A boss that stopped attacking (it died, the battle was reset) stops rushing.
        phase = 0;
        ShowLane(false);
        return;
    }
    phaseTime += Time::deltaTime;
    if (phase == 1) {
        // The small slack stops rounding in the summed frame times from costing an extra frame.
        if (phaseTime + 1e-4f < delay_ + WindUp()) return;
        phase = 2;
        phaseTime = 0;
        // The delay belongs to the first crouch; left in place it would lengthen the second too.
        delay_ = 0;
        ShowLane(false);
        return;
    }
    if (!hasBitten && (GamePanel::PlayerPos() - Body()).Length() < BiteRadius && Player::ins) {
        hasBitten = true;
        const float r = Rng::Global().Range(0.8f, 1.2f);
        Player::ins->PlayerHurt(std::floor(m_atkPower * r), "boss_charge");
    }
    // A rush ends by time, not by place: a full lane of 11 units takes 0.6875 s, one cut to 8
    // takes 0.5 s.
    if (phaseTime + 1e-4f < RushSeconds()) return;
    phase = 0;
    if (--rushesLeft > 0) {
        Aim();
        if (BaseBoss* boss = Boss(); boss && boss->skeletonAnimation)
            boss->skeletonAnimation->SetAnimation(0, boss->bossSkillConfigs[size_t(boss->m_nowAtkIndex)].anim, false);
    }
}

bool ChomperWeapon_Charge::MovesBoss(Vec2* velocity) const {
    if (phase != 2) return false;
    *velocity = (laneTo - laneFrom).Normalized() * RushSpeed;
    return true;
}

void ChomperWeapon_Charge::Dangers(std::vector<BossDanger>& out) const {
    if (phase == 1) {
        const Vec2 o = kChargeBody;
        out.push_back({laneFrom + o, laneTo + o, BiteRadius, std::max(0.0f, delay_ + WindUp() - phaseTime)});
    } else if (phase == 2) {
        out.push_back({Body(), laneTo + kChargeBody, BiteRadius, 0});
    }
}

void ChomperWeapon_Charge::ShowLane(bool shown) {
    // The strip is made on first use and kept. If the handle yields nothing, showing makes a new
    // one and hiding does nothing.
    SceneObject* lane = lane_.get();
    if (!lane && shown) {
        lane = Templates::Instantiate(ChomperBossBullets::VineWarning, BulletParent());
        if (!lane) return;
        lane->name = "atkView_charge";
        lane_ = ObjectHandle(lane);
    }
    if (!lane) return;
    lane->SetActive(shown);
    if (!shown) return;
    const Vec2 d = laneTo - laneFrom;
    lane->SetPosition(laneFrom + kChargeBody);
    lane->SetRotation(std::atan2(d.y, d.x) * kRad2Deg);
    // Drawn as wide as the bite, 2 × 1.4 = 2.8 units, and stretched to 11 / 9 = 1.22 times the art
    // for a full lane.
    lane->localScale = {d.Length() / kStripArtLength, 2 * BiteRadius, 1};
}

void ChomperWeapon_Charge::OnDisable() {
    phase = 0;
    ShowLane(false);
}
