#pragma once
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "enemies/BaseEnemy.h"
#include "enemies/BaseBossBullet.h"

class BaseBossWeapon;
class SkeletonAnimation;
struct TrackEntry;

/// One skill of a boss as its template sets it up; its index is the one the attack-choice
/// thresholds pick.
struct BossSkillConfig {
    std::string skillName;
    /// Performs the skill (a component of the boss).
    BaseBossWeapon* weapon = nullptr;
    /// Skeletal animation played once.
    std::string anim;
    /// Seconds the attack state lasts.
    float animDurationTime = 2;
    /// Seconds from the animation's start to the skill's effect.
    float delayFireTime = 0.5f;
};

/// A boss: one large enemy with a skeletal rig, a two-stage state machine (idle, walk, attack,
/// death) run by random timers, a set of skills and its own bar on the HUD. Killing it wins the
/// run: the camera shows the dead boss, the HUD plays the victory title, the result screen opens.
class BaseBoss : public BaseEnemy {
public:
    SkeletonAnimation* skeletonAnimation = nullptr;
    std::string idleAnime = "idle";
    std::string walkAnime = "walk";
    std::string deathAnime = "death";
    std::vector<BossSkillConfig> bossSkillConfigs;
    /// Mirrored to face the player.
    SceneObject* artNode = nullptr;
    Bossinfo bossInfo;
    BossState m_state = BossState::Idle;
    /// 1, then 2 for good once hit points fall to m_changeStageHP of the maximum.
    int stageState = 1;
    /// From the boss to the player.
    Vec3 direction;
    /// Touching the player.
    bool isAtking = false;
    /// Seconds until contact may hurt again (runs down with or without contact).
    float atkCoolTime = 0;
    /// Seconds left in the current state.
    float m_ramdomTime = 0;
    /// Thresholds and powers of the current stage.
    std::vector<float> m_atkRate;
    std::vector<float> m_atkPower;
    int m_nowAtkIndex = 0;
    /// The track frozen by a pause (it is the player's current entry: no ownership).
    TrackEntry* tempTrackEntry = nullptr;
    /// Hit points the last hit took.
    int tempDamage = 0;
    /// Camera targets of the death sequence (z −8).
    Vec3 bossPos;
    Vec3 playerPos;
    float m_bossLevelTime = 0;
    /// Seconds of the camera move of the death sequence.
    float WaitTime = 0.5f;
    /// Fraction per second of the remaining way the camera moves.
    float speed = 0;
    /// The player's motion as the boss has watched it (units per second, smoothed over about a
    /// quarter of a second): what its aimed skills lead by.
    Vec2 seenPlayerVelocity;

    /// Contact damage per second of touching the player.
    static constexpr float ContactATK = 10;
    /// Physics mass: heavy, but sorted by distance like any enemy (rocks start at 999).
    static constexpr float BossMass = 666;

    void Update() override;
    void OnEnable() override;
    void OnCollisionEnter(const Collision2D& other) override;
    void OnCollisionExit(const Collision2D& other) override;

    void OnUpdate() override;
    void Damaged(int damage, Vec3 pos) override;
    void Dying() override;
    void Died() override;

    virtual void OnOnEnable() {}
    virtual void CheckMelee();
    virtual void AliveLogic();
    virtual void ChangeState();
    virtual void RunARandomAtk();
    virtual void CheakBossStageState();
    virtual void InitBossInfo() {}
    virtual void Idle();
    virtual void Walk();
    virtual void ATK();
    virtual void Death();

    /// Where the player will be in `seconds` if they keep moving as they do: at most MaxLead ahead,
    /// and inside the fence during the boss level.
    Vec3 LeadPlayer(float seconds) const;
    /// The farthest a lead reaches ahead of the player, in units.
    static constexpr float MaxLead = 6;

    /// The first skill whose threshold lies above the draw r; `current` when none does.
    static int PickSkill(const std::vector<float>& rates, float r, int current);

    Routine DieFeature();
    void MoveCameraToBoss();
    float GetARandomIdleNum() const;

    /// The skill now playing (its name), or "" outside an attack.
    std::string CurrentSkillName() const;
    /// Ground every skill of this boss covers or announces now: its weapons' warnings and every
    /// live boss bullet.
    std::vector<BossDanger> Dangers() const;

private:
    void WatchPlayer(Vec2 at);
    void FacePlayer();
    void PlayAnimation(const std::string& name, bool loop);
    void SetVelocity(Vec2 v);
    Vec2 lastSeenPlayer_;
    bool seenPlayer_ = false;
};
