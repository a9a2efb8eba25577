#pragma once
#include <vector>

#include "enemies/BaseBossWeapon.h"

/// The fog: a cloud around the boss that hurts once, after its warning.
class ChomperWeapon_Fog : public BaseBossWeapon {
public:
    static constexpr float Life = 5;
    void Attack(float delayTime, float power, int stageState) override;
    void SetBullet() override;
};

/// The summon: markers on the ring around the arena's centre, then flowers on them.
class ChomperWeapon_Summon : public BaseBossWeapon {
public:
    int bulletCount = 10;
    void Attack(float delayTime, float power, int stageState) override;
    void SetBullet() override;

private:
    Routine CallAfter(float delayTime, int count);
};

/// The venom: blobs lobbed onto the player's position and around it, each leaving a puddle.
class ChomperWeapon_Venom : public BaseBossWeapon {
public:
    static constexpr float PuddleLife = 4;
    /// Units from the aimed blob to the far edge of the ring around it (the ring is a unit deep):
    /// five blobs close enough that the gaps are a step wide, so a player walking into them has to
    /// find the way round; stage 2's ten wider, a fence with one opening.
    static constexpr float RingFar = 3.2f, RingFar_2 = 4.6f;
    int stageState = 1;
    float m_atkPower = 30;
    bool isAtking = false;
    /// Where the throw aims: the player's position when it is thrown.
    Vec3 m_atkPos;
    int bulletCount = 5;

    void Attack(float delayTime, float power, int stageState) override;
    void SetBullet() override;
    /// One throw of `count` blobs: the first on m_atkPos, the rest in a ring around it reaching
    /// `ringFar` units out.
    void Throw(int count, float ringFar);

private:
    Routine ThrowAfter(float delayTime);
};

/// The vine: lines of segments shooting out from the boss, announced by warning strips. Stage 1
/// aims three lines at the player (0°, ±30°), stage 2 one line per warning strip all around.
class ChomperWeapon_Vien : public BaseBossWeapon {
public:
    /// Warning strips (children of this object), at least three.
    std::vector<SceneObject*> atk_1_viewArr;
    /// Seconds the warnings show after the delay before the vines grow.
    float atkViewTime = 1.5f;
    /// Units between segments.
    float m_bulletRange_ATK_1 = 1;
    /// Segments per line (one per frame).
    int m_bulletCount_ATK_1 = 9;
    int m_atkCount_ATK_1 = 0;
    float tempTime = 0;
    bool isAtking = false;
    int stageState = 1;
    float m_atkPower = 30;
    Vec3 m_direction_ATK_1;
    float angle = 0;

    void OnUpdate() override;
    void Attack(float delayTime, float power, int stageState) override;
    void SetBullet() override;
    void Dangers(std::vector<BossDanger>& out) const override;

    /// Seconds from the attack to the vines' strike: the lines aim where the player will be then.
    float leadSeconds = 0;

    void ShowAtkView_ATK_1();
    void RotateAtkViewOption(SceneObject* view, float offset);
    void Fire_ATK_1(Vec3 direction, int index);
    /// Offsets in degrees of the lines of this attack from the aim.
    std::vector<float> LineOffsets() const;

private:
    Routine StartAfter(float delayTime);
    void HideViews();
    bool viewsShown_ = false;
};

/// The charge: the boss crouches while a lane from it through where the player is heading is
/// marked on the ground, then rushes down the lane and bites whoever stands in it. Stage 2
/// crouches shorter and charges twice, aiming again between the rushes.
class ChomperWeapon_Charge : public BaseBossWeapon {
public:
    /// Seconds the lane shows before the rush (stage 1, stage 2).
    static constexpr float WindUp_1 = 0.8f, WindUp_2 = 0.55f;
    /// Units per second of the rush and the lane's length.
    static constexpr float RushSpeed = 16, LaneLength = 11;
    /// Half the lane's width: the rushing body bites within this of its root.
    static constexpr float BiteRadius = 1.4f;
    /// Seconds the boss stands after its last rush.
    static constexpr float Recover = 0.5f;

    /// Rushes left in this attack, and whether the current one has bitten.
    int rushesLeft = 0;
    bool hasBitten = false;
    /// 0 idle, 1 crouching behind the marked lane, 2 rushing.
    int phase = 0;
    float phaseTime = 0;
    float m_atkPower = 30;
    int stageState = 1;
    Vec2 laneFrom, laneTo;

    void OnUpdate() override;
    void Attack(float delayTime, float power, int stageState) override;
    void Dangers(std::vector<BossDanger>& out) const override;
    bool MovesBoss(Vec2* velocity) const override;
    void OnDisable() override;
    /// Seconds from the attack's start until its last rush has ended.
    float Duration(float delayTime) const;

private:
    void Aim();
    void ShowLane(bool shown);
    float WindUp() const { return stageState == 2 ? WindUp_2 : WindUp_1; }
    float RushSeconds() const;
    Vec2 Body() const;
    ObjectHandle lane_;
    float delay_ = 0;
};

namespace ChomperWeapons {
/// `v` rotated by `deg` degrees counter-clockwise about the view axis.
Vec3 Rotated(Vec3 v, float deg);
/// The upward unit vector rotated by `deg` degrees.
Vec3 UpRotated(float deg);
}  // namespace ChomperWeapons
