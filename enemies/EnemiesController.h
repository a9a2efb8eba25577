#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

class BaseBoss;
class BaseEnemy;
class Enemy;

/// The battle's enemy spawner: advances the run's game time, emits a wave every 0.6 s from the
/// built-in schedule, recycles enemies through a 300-slot ring and keeps the distance-sorted list
/// of living enemies that weapons query.
class EnemiesController : public Behaviour {
public:
    static inline EnemiesController* ins = nullptr;
    static constexpr float GenerateInterval = 0.6f;
    /// Index last drawn by GetRandomEnemy.
    static inline int randomNum = 0;

    /// Parent of every enemy and of the boss.
    SceneObject* enemyParent = nullptr;
    /// The single template of ordinary enemies.
    std::string enemyTemplate = "Enemy";
    /// The ring of enemy slots (grows to MaxEnemyNum).
    std::vector<Enemy*> enemyPool;
    int enemyPoolIndex = 0;
    float generateAcTime = 0;
    int is_focus = 0;
    int sortEnemycount = 30;
    int enemyWave = 0;
    float Destroy_Flowers_Time_Config = 20;
    float Destroy_Flowers_time = 61;
    std::vector<Enemy*> flowersList;
    /// Living enemies, nearest first (hard rocks appended unsorted); rebuilt every frame.
    std::vector<BaseEnemy*> sortEnemyList;
    bool isAdd = false;
    int m_LitmitIndex = -1;

    // The boss level, from 1800 s of game time on.
    /// The boss level has begun.
    bool isCallBoss = false;
    /// 0 not begun, 1 field cleared, 2 boss created, 3 fence started, 4 camera sequence, 5 fight.
    int m_BossLogicState = 0;
    /// Where the player stood when the boss level began: centre of the fence and of summons.
    Vec3 m_BossLevel_CenterPos;
    /// Camera target while the boss is shown (z −8).
    Vec3 bossPos;
    float m_bossLevelTime = 0;
    /// Seconds of each camera move.
    float WaitTime = 0.8f;
    static constexpr float BossLevelTime = 1800;
    static constexpr int FenceFlowers = 180;
    static constexpr float FenceRadius = 15;
    static constexpr float SummonRadius = 12;
    /// Units per second a boss's summons chase at, at least (the player walks 2.75).
    static constexpr float SummonSpeed = 1.7f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ResetEnemies();
    void DestroyEnemies();
    /// `args` holds the group's point for Focus; empty otherwise.
    void GenerateEnemy(EnemyType enemyType, int enemyNum, GenerateType generateType,
                       const std::vector<Vec3>& args = {});
    void InitEnemy(EnemyType enemyType, int enemyNum, GenerateType generateType, int index,
                   const std::vector<Vec3>& args);
    static Vec3 PosAroundPlayer();
    static Vec3 PosAroundPoint(Vec3 point);
    void SetDestroyFlowersTime(float time);
    void OnCheckFlowers();
    void OnSortEnemy();

    BaseEnemy* GetNearestEnemy() const;
    std::vector<BaseEnemy*> GetNearestEnemyArr(int count) const;
    BaseEnemy* GetRandomEnemy();
    /// The nearest enemy if strictly nearer than limitDis.
    BaseEnemy* GetNearestEnemyInLimitDistance(float limitDis) const;
    /// count entries; entry i is list entry i when within limitDis (inclusive), else null.
    std::vector<BaseEnemy*> GetNearestEnemyArrInLimitDistance(int count, float limitDis) const;
    /// Same, filling `out` (resized to count) without allocating once it has the capacity.
    void GetNearestEnemyArrInLimitDistance(int count, float limitDis, std::vector<BaseEnemy*>& out) const;
    BaseEnemy* GetRandomEnemyInLimitDistance(float limitDis);

    /// The boss-level flow, one step per unpaused frame once game time reaches 1800 s.
    void OnBossLevelLogic();
    /// Back to no boss level: flags, step 0, normal culling; stops the level's routines.
    void ResetBossLogicAbout();
    /// Removes every enemy without kills or drops, all drops, props and map obstacles.
    void OnClearScreen();
    void OnCallBoss();
    void OnCreateFowers();
    Routine MoveCamera_IEnumerator();
    void MoveCameraToBoss();
    void MoveCameraToPalyer();
    /// Places enemyNum immovable flowers on the fence circle, one per frame.
    Routine GenerateEnemy_ForBossFlowers(EnemyType enemyType, int enemyNum, GenerateType generateType);
    void InitEnemy_ForBossFlowers(EnemyType enemyType, GenerateType generateType, int index);
    /// Summons count enemies onto the ring around the boss-level centre.
    void OnCallEnemy_ForBoss(EnemyType enemyType, int count);
    /// Point `index` of `allCount` on the summon ring (radius 12, from 45°).
    Vec3 GetEnemyPos_ForBoss(int index, int allCount) const;
    /// The boss of this run (null before the boss level creates it and after a reset).
    BaseBoss* Boss() const;

    /// The boss level begins now: at the run's boss time, or in an endless run a while after the last boss fell.
    bool IsBossDue(float gameTime) const;
    /// An endless run goes on after its boss fell: the arena is cleared and the waves resume.
    void OnBossFellGoingOn(BaseBoss* boss);
    /// The schedule's wave that wave n plays (past the schedule's end, an endless run loops its last waves).
    static int ScheduleWave(int n);

    void DebugAddTime();
    void DebugAddTime_ToBoss();
    void UpdateLogic_Map0();
    void GenerateEnemies_Map0();
    void UpdateLogic_Map1() {}
    void GenerateEnemies_Map1() {}

    /// The run's game time (GamePanel's counter; a local one without a battle scene).
    float& GameTime();
    /// Ordinary enemies left this far outside the view behind a moving player are brought round
    /// to just outside the view ahead of it, so the ring carries the field the player sees.
    static constexpr float CrowdFarMargin = 4;
    /// The crowd pass: relocates the enemies a moving player left behind, then samples how much
    /// of the crowd is in view. Not in the boss level, whose boss and summons keep their rules.
    void KeepCrowdInView();
    /// Whether `e` is one the crowd pass brings round, given the player at `player` moving along
    /// the unit vector `heading`.
    static bool IsLeftBehind(const Enemy& e, Vec2 player, Vec2 heading);
    /// A point just outside the view on the side the player heads for.
    static Vec3 PosAheadOfPlayer(Vec2 heading);
    /// Living ordinary enemies within the view plus 2 units, of `alive` in all.
    int CountInView(int* alive) const;
    /// Mean share of the crowd within the view plus 2 units over minutes 5 to 28 (-1 before any sample).
    double CrowdInViewMean() const { return crowdSamples_ ? crowdShareSum_ / crowdSamples_ : -1; }
    /// Enemies the crowd pass has brought round this run; times the ring was full.
    int crowdMoved = 0;
    int poolFullCount = 0;
    /// The player's smoothed motion (world units per second).
    Vec2 playerMotion;

    /// Living enemies per type (automation), and their total.
    std::vector<int> AliveCountByType() const;
    int AliveCount() const;

    /// Registers the enemy templates (enemy, damage numbers).
    static void RegisterTemplates();
    /// Adds the automation state field "enemies".
    static void AddStateFields();

private:
    void Wave(int n, bool firstPass);
    /// The enemy in slot enemyPoolIndex when it is free (made or revived for use), else null.
    Enemy* TakeFreeSlot(bool* failed);
    ObjectHandle boss_;
    RoutineId cameraRoutine_ = 0;
    RoutineId fenceRoutine_ = 0;
    void Group(EnemyType type, int count, GenerateType formation = GenerateType::Disperse);
    float localGameTime_ = 0;
    /// Fractions of enemies the tier's spawn factor has owed so far (a group sends whole ones).
    double spawnCarry_ = 0;
    /// Activation count of each flowersList entry when it joined: a flower culled meanwhile may
    /// have been reused as another enemy, which the timer must leave alone.
    std::vector<uint32_t> flowerUses_;
    struct SortKey {
        float distance;
        int order;
        BaseEnemy* enemy;
    };
    std::vector<SortKey> sortScratch_;
    std::vector<SortKey> sortPlaced_;  ///< last tick's order, refilled with this tick's keys
    /// Each child's enemy behaviour, looked up once per object, and its place in the last sort.
    struct ChildSlot {
        ObjectHandle handle;
        BaseEnemy* enemy = nullptr;
        uint32_t sortedIn = 0;  ///< the sort that placed it; 0 = none
        uint32_t rank = 0;
    };
    std::vector<ChildSlot> childCache_;
    uint32_t sortCount_ = 0;  ///< sorts run so far; each stamps the ranks it hands out
    /// A full ring is reported at most once a second, with how often it was full meanwhile.
    void WarnPoolFull();
    double poolFullWarnedAt_ = -1e9;
    int poolFullUnreported_ = 0;
    Vec2 lastPlayerPos_;
    bool havePlayerPos_ = false;
    double crowdShareSum_ = 0;
    int crowdSamples_ = 0;
    void ResetCrowd();
};
