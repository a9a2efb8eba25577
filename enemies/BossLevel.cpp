// The boss level: from 1800 s of game time the spawner clears the field, brings in the boss,
// fences an arena round the player, shows the boss and hands the fight to the player.
#include <algorithm>
#include <cmath>

#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/MapController.h"
#include "battle/PropsController.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "enemies/BaseBoss.h"
#include "enemies/BossHud.h"
#include "enemies/Boss_Chomper.h"
#include "enemies/ChomperWeapons.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/AudioManager.h"

namespace {
constexpr float kCameraZ = -8;
constexpr float kBossAbovePlayer = 3;
constexpr float kCameraAbovePlayer = 5.5f;
constexpr float kBannerSeconds = 3;
constexpr float kCameraRate = 2.5f;

Vec3 PlayerPos3() { return Vec3(GamePanel::PlayerPos(), 0); }

void MoveCameraTowards(Vec3 target, float fraction) {
    Camera* cam = Camera::main();
    if (!cam) return;
    SceneObject* o = cam->gameObject();
    const Vec3 at = o->localPosition;
    // The clamp keeps a long frame from carrying the camera past its target.
    o->localPosition = at + (target - at) * std::clamp(fraction, 0.0f, 1.0f);
}
}  // namespace

void EnemiesController::OnBossLevelLogic() {
    if (GameConfig::IsPause) return;
    // The entrance advances one step per call: clearing, boss, fence, camera. Each step moves
    // m_BossLogicState on itself, so it is not repeated by the next call. States 4 (camera under
    // way) and 5 (fight on) fall to the default and do nothing.
    if (!isCallBoss) {
        Dx_Config::ENEMY_AUTOHIDE_DISTANCE = Dx_Config::ENEMY_AUTOHIDE_DISTANCE_BIG;
        Dx_Config::isBossLevel = true;
        // The arena's centre is fixed here, once: the fence and later summons are placed round
        // this point wherever the player has gone since.
        m_BossLevel_CenterPos = PlayerPos3();
        isCallBoss = true;
        OnClearScreen();
        return;
    }
    switch (m_BossLogicState) {
        case 1: OnCallBoss(); break;
        case 2: OnCreateFowers(); break;
        case 3:
            // The pause also stops this function at its first line; MoveCamera_IEnumerator lifts
            // it when it ends.
            GameConfig::IsPause = true;
            m_BossLogicState = 4;
            cameraRoutine_ = StartRoutine(MoveCamera_IEnumerator());
            break;
        default: break;
    }
}

void EnemiesController::ResetBossLogicAbout() {
    // A run left during the boss's entrance must not have its camera or fence finish in the next.
    if (cameraRoutine_) StopRoutine(cameraRoutine_);
    if (fenceRoutine_) StopRoutine(fenceRoutine_);
    // Zero stands for no routine, which is what the tests above rely on.
    cameraRoutine_ = fenceRoutine_ = 0;
    Dx_Config::isBossLevel = false;
    isCallBoss = false;
    m_BossLogicState = 0;
    m_bossLevelTime = 0;
    boss_ = {};
    Dx_Config::ENEMY_AUTOHIDE_DISTANCE = Dx_Config::ENEMY_AUTOHIDE_DISTANCE_SMALL;
}

void EnemiesController::OnClearScreen() {
    m_BossLogicState = 1;
    // Runs from the last child down, so a child that leaves the parent during Died does not shift
    // those still to visit.
    if (enemyParent)
        for (size_t i = enemyParent->childCount(); i-- > 0;)
            if (auto* e = enemyParent->GetChild(i)->GetComponent<BaseEnemy>()) e->Died();
    flowersList.clear();
    flowerUses_.clear();
    if (DropsController::ins) DropsController::ins->DestroyDrops();
    // No props on the boss field: the standing ones go with the enemies and drops.
    if (PropsController::ins) PropsController::ins->DestroyProps();
    if (GamePanel::ins && GamePanel::ins->mapController) {
        GamePanel::ins->mapController->ClearBarrier();
        GamePanel::ins->mapController->Init();
    }
}

void EnemiesController::OnCallBoss() {
    m_BossLogicState = 2;
    SceneObject* obj = DxWeaponManager::GetBullet(Boss_Chomper::TemplateName);
    const Vec3 p = PlayerPos3();
    // bossPos is the camera's target, not the boss's place. With the player at (10, 20) the boss
    // stands at (10, 23) and the camera heads for (10, 25.5, -8). It is set before the null test,
    // so the camera has a target even when no boss could be made.
    bossPos = {p.x, p.y + kCameraAbovePlayer, kCameraZ};
    if (!obj) return;
    obj->SetPosition(Vec3(p.x, p.y + kBossAbovePlayer, 0));
    if (enemyParent) obj->SetParent(enemyParent, true);
    boss_ = obj->handle();
}

void EnemiesController::OnCreateFowers() {
    m_BossLogicState = 3;
    fenceRoutine_ = StartRoutine(GenerateEnemy_ForBossFlowers(EnemyType::flowers, FenceFlowers, GenerateType::Wreath));
}

// Tries the slot at enemyPoolIndex and leaves the index to the caller. Null with failed false
// means the slot is busy and the next may be tried; null with failed true means the template gave
// no Enemy, so callers give up.
Enemy* EnemiesController::TakeFreeSlot(bool* failed) {
    *failed = false;
    const size_t i = size_t(enemyPoolIndex);
    // The pool grows on demand: an index past its end appends a new enemy, which is free by
    // definition.
    if (enemyPool.size() <= i) {
        SceneObject* obj = Templates::Instantiate(enemyTemplate, enemyParent);
        Enemy* e = obj ? obj->GetComponent<Enemy>() : nullptr;
        if (!e) {
            if (obj) obj->Destroy();
            *failed = true;
            return nullptr;
        }
        enemyPool.push_back(e);
        return e;
    }
    Enemy* e = enemyPool[i];
    // Only an enemy in state Death may be reused; one in another state still belongs to the field.
    if (e->enemyInfo.EnemyState != EnemyState::Death) return nullptr;
    e->gameObject()->SetActive(true);
    return e;
}

Routine EnemiesController::GenerateEnemy_ForBossFlowers(EnemyType enemyType, int enemyNum, GenerateType generateType) {
    const int start = enemyPoolIndex;
    int placed = 0;
    while (placed < enemyNum) {
        bool failed = false;
        const bool took = TakeFreeSlot(&failed) != nullptr;
        if (failed) co_return;
        // InitEnemy_ForBossFlowers finds its enemy through enemyPoolIndex, so it must run before
        // the index moves on.
        if (took) InitEnemy_ForBossFlowers(enemyType, generateType, placed++);
        enemyPoolIndex = (enemyPoolIndex + 1) % GameConfig::MaxEnemyNum;
        // One lap is the limit. Busy slots do not yield a frame, so without this test a full pool
        // would keep the loop spinning for good.
        if (enemyPoolIndex == start) {
            Log::Warning("怪兽池已满");
            co_return;
        }
        // One flower a frame, paused or not: the fence closes while the camera shows the boss.
        if (took) co_await WaitEndOfFrame();
    }
}

void EnemiesController::InitEnemy_ForBossFlowers(EnemyType enemyType, GenerateType generateType, int index) {
    Enemy* e = enemyPool[size_t(enemyPoolIndex)];
    // Flowers stand 2° apart: index 45 is turned 90° from index 0, and 180 flowers would close the
    // circle.
    e->gameObject()->SetPosition(m_BossLevel_CenterPos + ChomperWeapons::UpRotated(2.0f * float(index)) * FenceRadius);
    e->Init(enemyType, generateType);
    e->SetHardRock();
}

Routine EnemiesController::MoveCamera_IEnumerator() {
    // Both camera legs share this clock, hence the reset before each. They count deltaTime without
    // testing the pause, because GameConfig::IsPause is set for the whole routine and a wait that
    // honours it would not end.
    m_bossLevelTime = 0;
    while (m_bossLevelTime < WaitTime) {
        m_bossLevelTime += Time::deltaTime;
        MoveCameraToBoss();
        co_await NextFrame();
    }
    m_bossLevelTime = 0;
    if (BossHud::initBossHpbar) BossHud::initBossHpbar();
    if (BossHud::showBanner) BossHud::showBanner(true);
    if (AudioManager::ins) AudioManager::ins->PlayBGM(AudioManager::boss_1, true, 1);
    co_await WaitRealSeconds(kBannerSeconds);
    if (BossHud::showBanner) BossHud::showBanner(false);
    while (m_bossLevelTime < WaitTime) {
        m_bossLevelTime += Time::deltaTime;
        MoveCameraToPalyer();
        co_await NextFrame();
    }
    m_bossLevelTime = 0;
    m_BossLogicState = 5;
    // Forgotten here so that a later reset does not try to stop a routine that has run out.
    cameraRoutine_ = 0;
    GameConfig::IsPause = false;
}

// Each frame covers a share of the gap that is left, so the camera slows as it arrives. Over
// WaitTime the shares add up to 2.5, which with short frames leaves about e^-2.5, or 8 %, of the
// way.
void EnemiesController::MoveCameraToBoss() { MoveCameraTowards(bossPos, kCameraRate / WaitTime * Time::deltaTime); }

void EnemiesController::MoveCameraToPalyer() {
    const Vec2 p = GamePanel::PlayerPos();
    MoveCameraTowards({p.x, p.y, kCameraZ}, kCameraRate / WaitTime * Time::deltaTime);
}

// Walks the pool like the fence does, but places the whole group within one call. It may place
// fewer than count when the slots run out or the template fails.
void EnemiesController::OnCallEnemy_ForBoss(EnemyType enemyType, int count) {
    const int start = enemyPoolIndex;
    int placed = 0;
    while (placed < count) {
        bool failed = false;
        if (Enemy* e = TakeFreeSlot(&failed)) {
            e->Init(enemyType, GenerateType::Disperse);
            // Summons close in on a player who keeps moving instead of trailing behind.
            e->enemyInfo.Speed = std::max(e->enemyInfo.Speed, SummonSpeed);
            e->gameObject()->SetPosition(GetEnemyPos_ForBoss(++placed, count));
        }
        if (failed) return;
        enemyPoolIndex = (enemyPoolIndex + 1) % GameConfig::MaxEnemyNum;
        if (enemyPoolIndex == start) {
            Log::Warning("怪兽池已满");
            return;
        }
    }
}

Vec3 EnemiesController::GetEnemyPos_ForBoss(int index, int allCount) const {
    // Index counts from 1: four summons stand at 135°, 225°, 315° and 405°. The division is whole,
    // so seven get steps of 51° and a last gap of 54°. The max avoids dividing by zero.
    const float deg = float(360 / std::max(allCount, 1) * index + 45);
    return m_BossLevel_CenterPos + ChomperWeapons::UpRotated(deg) * SummonRadius;
}

BaseBoss* EnemiesController::Boss() const {
    SceneObject* o = boss_.get();
    // A boss already marked as destroyed counts as gone even if its handle still yields the
    // object.
    return o && !o->IsDestroyed() ? o->GetComponent<BaseBoss>() : nullptr;
}
