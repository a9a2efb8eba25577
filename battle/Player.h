#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/PlayerInfo.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

class Animator;
class Rigidbody2D;
class SkeletonAnimation;
class SpriteRenderer;

/// One skeletal figure of the player (child `index` of `playerParent`).
struct PlayerFigureInfo {
    std::string name;
    SkeletonAnimation* skeletonAnimation = nullptr;
    std::string walkAnime = "walk";
    std::string idleAnime = "idle";
    /// Units above the feet where the health bar sits.
    float hpBarPosY = 1.17f;
};

/// The player character. The static Init* steps prepare the template record
/// (`DataManager::localData.playerInfo`) before a run; the behaviour copies it at battle set-up
/// and plays the run: figure, regeneration, hits, heals, flashes, death and revive.
/// A hurt the player took, for the death recap.
struct PlayerHit {
    float time = 0;      ///< run seconds
    std::string source;  ///< an enemy kind's name ("Bat"), "boss" or a boss skill ("boss_fog")
    float amount = 0;    ///< hit points lost
};

class Player : public Behaviour {
public:
    /// Seconds of hurts and health the recap keeps.
    static constexpr float kRecapSeconds = 30;

    static inline Player* ins = nullptr;

    /// The run copy: live `HP` and the run's `gold`. Lists are shared with the template;
    /// `Resilience` and `MaxHP` follow the template every unpaused frame.
    PlayerInfo playerInfo;

    // Scene references (set by the GamePanel template).
    Rigidbody2D* rigidbody = nullptr;
    SpriteRenderer* playerSprite = nullptr;
    Animator* animator_0 = nullptr;
    /// A ring around the figure for the first moments of a hurt, so the player stays in sight.
    SpriteRenderer* hurtRing = nullptr;
    Animator* animator_1 = nullptr;
    Animator* animator_treat = nullptr;
    Animator* animator_LevelUp = nullptr;
    /// Health bar fill; its width is the HP fraction.
    SpriteRenderer* HPBar = nullptr;
    SceneObject* ui_invincibleTimeObj = nullptr;
    SpriteRenderer* ui_invincibleTime = nullptr;
    SceneObject* hpBarTF = nullptr;
    SceneObject* hpBarBgTF = nullptr;
    std::string cornMan = "player/cornMan";
    std::string pepperMan = "player/pepperMan";
    std::string tomatoMan = "player/tomatoMan";
    std::vector<PlayerFigureInfo> playerFigureInfos;
    PlayerFigureInfo m_playerFigureInfo;
    SceneObject* playerParent = nullptr;

    /// Seconds of the current invincibility.
    float allInvincibleTime = 5;
    /// Last movement direction; read by aiming weapons.
    Vec2 orientation{1, 0};
    float acc_resilience = 0;
    /// Seconds of hurt flash left.
    float hurtRestTime = 0;
    /// When the white hurt flash last started (scaled seconds; negative: not yet) and whether
    /// the current hurt got one.
    double lastFlashStart = -1;
    bool hurtFlashed = false;
    /// Seconds of heal flash left.
    float treatTime = -1;
    PlayerState playerState = PlayerState::Idle;
    /// Active figure; -1 until a role with a figure was shown.
    int index = -1;
    bool isInvincible = false;
    /// Set only by the automation driver's "invincible" (the benchmark's fixed workload): no hurt
    /// reaches the player, whatever the run.
    static inline bool scriptInvincible = false;
    float invincibleTime = 0;
    /// Hurts of the last kRecapSeconds, oldest first.
    std::deque<PlayerHit> recentHits;
    /// Health once a second over the last kRecapSeconds, oldest first (the death ends it with 0).
    std::deque<float> hpTrail;

    /// Shows or hides the HUD's low-health tint (installed by the HUD).
    static inline std::function<void(bool)> setScreenDamage;
    /// Ends a lost run when there is no revive screen to show.
    static inline std::function<void()> onRunLost;

    // --- preparation of the template, in this order
    static void InitPlayerBaseInfo();
    static void InitPlayerTalentInfo();
    static void InitPlayerRoleInfo(int index);
    static void InitPlayerSelectInfo(PlayerType playerType, WeaponType weaponType);
    static void InitPassiveWeapon();
    /// The prepared template (`DataManager::localData.playerInfo`).
    static PlayerInfo& Template();
    /// Figure index of a role type; -1 for types drawn as the plain sprite.
    static int FigureOf(PlayerType type);

    // --- run operations
    void InitPlayerInfo();
    void InitWeapon();
    void ActiveRole(int index);
    void RefreshHPBar();
    /// `source` names what hurt (see PlayerHit).
    void PlayerHurt(float num, const std::string& source = "");
    void TreatPlayer(float treatNum, float time);
    void SetInvincibleTime(float time);
    void RevivePlayer();
    void HurtEffect();
    void PlayLevelUpEffect();
    void Idle();
    void Walk();

    /// Body velocity in world units per second.
    void SetVelocity(Vec2 v);
    Vec2 Velocity() const;
    /// The figure (or plain sprite) faces right.
    void SetFacing(bool right);
    bool IsDead() const { return dead_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// Creates the run's weapon holder and one weapon object per type; lists the obtainable ones.
    static void CreateRunWeapons();
    /// Moves the body by its velocity when no physics body carries it.
    void IntegrateBody(float dt);
    /// Takes the live regeneration and hit-point cap from the prepared record.
    void FollowTemplate();
    Routine ShowPlayerDieAnim();
    void SetFill(Color color, float phase);
    /// The hurt look `elapsed` seconds after the hit.
    void ShowHurtLook(float elapsed);
    SceneObject* FigureNode() const;
    bool dead_ = false;
    float trailClock_ = 0;
    void NoteHealth(float dt);
    Vec2 velocity_;
};
