#pragma once
#include "battle/GameInfo.h"
#include "services/BaseUI.h"

class EnemiesController;
class DropsController;
class MapController;
class PropsController;
class EffectController;
class MoveController;
class Player;

/// The battle scene: owns the player, spawner, drops, map, props and effects of one run and the run's
/// counters. Showing and hiding it both reset the whole field. Lives under the root "NORMAL".
class GamePanel : public BaseUI {
public:
    static inline GamePanel* ins = nullptr;

    /// The player's physics body; its position is the player's position.
    SceneObject* playerNode = nullptr;
    /// Node under the body mirrored to face left or right; child i is figure i.
    SceneObject* playerparent = nullptr;
    /// Parent of the run's projectiles and weapon effects.
    SceneObject* weaponParent = nullptr;
    /// Parent of hit and pickup effects.
    SceneObject* effectParent = nullptr;
    /// Parent of boss projectiles.
    SceneObject* enemyBulletParent = nullptr;
    EnemiesController* enemiesController = nullptr;
    DropsController* dropsController = nullptr;
    MapController* mapController = nullptr;
    PropsController* propsController = nullptr;
    EffectController* effectController = nullptr;
    /// Steering and camera follow (the HUD reaches it through here).
    MoveController* moveController = nullptr;
    GameInfo gameInfo;
    Player* player = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void OnShow(const UIArgs& args) override;
    void HideUI(const UIArgs& args) override;

    /// Resets the battle: weapons' projectiles, counters and player, spawner, map, drops, props,
    /// boss projectiles, effects, the once-per-battle frame-rate flag.
    void Init();
    void InitGameInfo();
    /// Active children of weaponParent go back to their pool (projectiles) or are deleted.
    void DestroyWeapon();
    void DestroyBossBullet();

    /// The player's world position (the body's).
    static Vec2 PlayerPos();
    /// Seconds of the current battle (0 when none is set up).
    static float BattleTime();

    /// Registers "GamePanel" and the battle's own templates.
    static void RegisterTemplates();
};
