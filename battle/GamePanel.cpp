/*
 * Runs the battle's life cycle: showing and hiding the panel both end in Init, which clears the
 * field and resets the counters and the player. The static getters read through ins and fall back
 * to zero when no panel exists, so callers need no check of their own.
 */
#include "battle/GamePanel.h"

#include "battle/BattleSetup.h"
#include "battle/DropsController.h"
#include "battle/MapController.h"
#include "battle/MoveController.h"
#include "battle/Player.h"
#include "battle/PropsController.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "enemies/BaseBossBullet.h"
#include "enemies/EnemiesController.h"
#include "host/AAAUMengEvent.h"
#include "platform/Physics2D.h"
#include "services/AudioManager.h"
#include "services/EffectsController.h"
#include "weapons/BaseBullet.h"

void GamePanel::Awake() {
    ins = this;
    Physics2D::Install();
    BattleSetup::AddStateFields();
}

void GamePanel::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void GamePanel::Start() {
    DataManager::localData.isFirstGame = false;
    DataManager::SaveData();
}

void GamePanel::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    if (AudioManager::ins) AudioManager::ins->PlayBGM(AudioManager::BGM_0, true, 1);
    Init();
}

void GamePanel::HideUI(const UIArgs&) {
    BaseUI::HideUI({});
    if (AudioManager::ins) AudioManager::ins->StopBGM();
    // Resetting on hide as well keeps projectiles, drops and counters of a finished run from
    // lingering until the next show.
    Init();
}

void GamePanel::Init() {
    DestroyWeapon();
    InitGameInfo();
    if (enemiesController) enemiesController->ResetEnemies();
    if (mapController) mapController->Init();
    if (dropsController) dropsController->DestroyDrops();
    if (propsController) propsController->Init();
    DestroyBossBullet();
    if (effectController) effectController->ClearEffect();
    AAAUMengEvent::isOnFrameEvent = false;
}

void GamePanel::InitGameInfo() {
    // Assigning a fresh GameInfo restores the defaults, so Gamelv returns to 1, not 0, and a new
    // counter is reset without a change here.
    gameInfo = GameInfo{};
    if (player) player->InitPlayerInfo();
}

namespace {
// Last child first; active children only (pooled objects waiting for reuse stay put).
template <class Returner>
void ClearChildren(SceneObject* parent, Returner returnToPool) {
    if (!parent) return;
    // Handles are collected first because returning or destroying a child may alter the list being
    // walked; a child freed meanwhile reads as null and is skipped.
    std::vector<ObjectHandle> children;
    for (auto& c : parent->children()) children.push_back(c->handle());
    for (size_t i = children.size(); i-- > 0;) {
        SceneObject* c = children[i].get();
        if (!c || !c->activeSelf()) continue;
        // The callback returns true when it has handed the child back through OnDesObj; a child
        // without the bullet component is destroyed instead.
        if (!returnToPool(c)) c->Destroy();
    }
}
}  // namespace

void GamePanel::DestroyWeapon() {
    ClearChildren(weaponParent, [](SceneObject* c) {
        auto* b = c->GetComponent<BaseBullet>();
        if (b) b->OnDesObj();
        return b != nullptr;
    });
}

void GamePanel::DestroyBossBullet() {
    ClearChildren(enemyBulletParent, [](SceneObject* c) {
        auto* b = c->GetComponent<BaseBossBullet>();
        if (b) b->OnDesObj();
        return b != nullptr;
    });
}

float GamePanel::BattleTime() { return ins ? ins->gameInfo.Gametime : 0.0f; }

Vec2 GamePanel::PlayerPos() {
    if (ins && ins->playerNode) return ins->playerNode->Position().xy();
    return {};
}
