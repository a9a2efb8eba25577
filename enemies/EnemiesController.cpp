/*
 * Runs the enemy side of a battle: each unpaused frame it advances the clocks, runs either the
 * boss level or the waves, keeps the crowd near the view and rebuilds the target list. Enemies
 * come from a ring of reusable slots that GenerateEnemy() walks with enemyPoolIndex, and they live
 * under enemyParent. OnSortEnemy() works on the children of that parent, not on the pool, and the
 * target queries just read the list it left. That list is as old as the last update, so an enemy
 * found in it may have died since.
 */
#include "enemies/EnemiesController.h"

#include <algorithm>
#include <cmath>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "core/RunModes.h"
#include "core/ScriptRegistry.h"
#include "enemies/BaseBoss.h"
#include "enemies/BossHud.h"
#include "services/AudioManager.h"
#include "enemies/Boss_Chomper.h"
#include "enemies/Enemy.h"
#include "enemies/HurtNumber.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Time.h"

namespace {
constexpr float kWreathRadius = 13;
constexpr float kPi = 3.14159265358979f;
constexpr float kRockMassFrom = 999;
}  // namespace

void EnemiesController::Awake() { ins = this; }

void EnemiesController::OnDestroy() {
    // Clears the pointer only if it is still this object's, so destroying an old controller can't
    // unregister a newer one.
    if (ins == this) ins = nullptr;
}

float& EnemiesController::GameTime() { return GamePanel::ins ? GamePanel::ins->gameInfo.Gametime : localGameTime_; }

void EnemiesController::Update() {
    if (GameConfig::IsPause) return;
    OnCheckFlowers();
    const float dt = Time::deltaTime;
    // A short run plays the same schedule on a faster wave clock.
    generateAcTime += dt * RunModes::WaveClockRate();
    float& gameTime = GameTime();
    gameTime += dt;
    // Once a boss is due no waves are run, and before that only map 0 has a schedule here.
    if (IsBossDue(gameTime)) {
        OnBossLevelLogic();
    } else if (GameConfig::MapId == 0) {
        UpdateLogic_Map0();
    }
    KeepCrowdInView();
    OnSortEnemy();
}

bool EnemiesController::IsBossDue(float gameTime) const {
    // Negative until a boss has fallen. With endlessBossEvery at 300, a fall at 600 makes the next
    // boss due at 900; isCallBoss keeps the answer true once that boss has been called.
    const float fell = RunModes::Current().bossFellAt;
    // Once a boss has fallen in an endless run, the next comes a fixed while later.
    if (fell >= 0) return isCallBoss || gameTime >= fell + RunModes::Rules().endlessBossEvery;
    return gameTime >= RunModes::BossTime();
}

void EnemiesController::OnBossFellGoingOn(BaseBoss* boss) {
    RunModes::Current().bossFellAt = GameTime();
    // The fence and any summons go with the boss; the waves start again from the next one.
    if (enemyParent)
        for (size_t i = enemyParent->childCount(); i-- > 0;) {
            SceneObject* child = enemyParent->GetChild(i);
            auto* e = child->GetComponent<BaseEnemy>();
            // Only the boss object is destroyed; the others go through Died(), and children that
            // are no enemies stay. Walking backwards keeps the indices still to visit valid if a
            // child leaves the parent.
            if (boss && e == boss) child->Destroy();
            else if (e) e->Died();
        }
    flowersList.clear();
    flowerUses_.clear();
    ResetBossLogicAbout();
    // The wave clock starts over but enemyWave is kept, so the waves go on from the number
    // reached. ResetEnemies() clears that too.
    generateAcTime = 0;
    sortEnemycount = 30;
    if (BossHud::hideBoss) BossHud::hideBoss();
    if (AudioManager::ins) AudioManager::ins->PlayBGM(AudioManager::BGM_0, true, 1);
    GameConfig::IsPause = false;
}

// ---------------------------------------------------------------- reset

void EnemiesController::ResetEnemies() {
    enemyPoolIndex = 0;
    generateAcTime = 0;
    sortEnemycount = 30;
    enemyWave = 0;
    spawnCarry_ = 0;
    GameTime() = 0;
    DestroyEnemies();
    ResetBossLogicAbout();
    Destroy_Flowers_time = -1;
    flowersList.clear();
    flowerUses_.clear();
    ResetCrowd();
}

void EnemiesController::DestroyEnemies() {
    // Pool, target list and flowers are emptied before the objects are destroyed, so none of them
    // is left holding a dead pointer.
    enemyPool.clear();
    // An empty ring refills from slot 0: a new enemy is appended and then used at the index.
    enemyPoolIndex = 0;
    sortEnemyList.clear();
    flowersList.clear();
    flowerUses_.clear();
    if (!enemyParent) return;
    for (size_t i = enemyParent->childCount(); i-- > 0;) enemyParent->GetChild(i)->Destroy();
}

// ---------------------------------------------------------------- spawning

void EnemiesController::GenerateEnemy(EnemyType enemyType, int enemyNum, GenerateType generateType,
                                      const std::vector<Vec3>& args) {
    // Each turn looks at one slot: past the end of the pool a new enemy is appended, a dead one is
    // used again, a living one is passed over. The index wraps at MaxEnemyNum, which caps the
    // pool, and stays between calls so the search goes on from where it stopped. Back at the
    // start, a full lap has been made and the call gives up.
    const int start = enemyPoolIndex;
    int placed = 0;
    while (placed < enemyNum) {
        if (int(enemyPool.size()) <= enemyPoolIndex) {
            SceneObject* obj = Templates::Instantiate(enemyTemplate, enemyParent);
            Enemy* e = obj ? obj->GetComponent<Enemy>() : nullptr;
            // Without an Enemy the index would not move on and the same slot would be tried for
            // ever, so the whole call ends.
            if (!e) {
                if (obj) obj->Destroy();
                return;
            }
            enemyPool.push_back(e);
            // Passes the number placed, not the slot, so a wreath stays evenly spaced when living
            // enemies are skipped.
            InitEnemy(enemyType, enemyNum, generateType, placed, args);
            ++placed;
        } else if (enemyPool[size_t(enemyPoolIndex)]->enemyInfo.EnemyState == EnemyState::Death) {
            enemyPool[size_t(enemyPoolIndex)]->gameObject()->SetActive(true);
            InitEnemy(enemyType, enemyNum, generateType, placed, args);
            ++placed;
        }
        enemyPoolIndex = (enemyPoolIndex + 1) % GameConfig::MaxEnemyNum;
        if (enemyPoolIndex == start) {
            WarnPoolFull();
            return;
        }
    }
}

void EnemiesController::WarnPoolFull() {
    ++poolFullCount;
    ++poolFullUnreported_;
    // At most one line a second, on the unscaled clock, with the calls in between added up: after
    // a line at 10.0 s, calls at 10.2, 10.4 and 11.1 give a single one marked ×3.
    if (Time::unscaledTime - poolFullWarnedAt_ < 1) return;
    Log::Warning(poolFullUnreported_ > 1 ? "怪兽池已满 ×" + std::to_string(poolFullUnreported_) : std::string("怪兽池已满"));
    poolFullWarnedAt_ = Time::unscaledTime;
    poolFullUnreported_ = 0;
}

void EnemiesController::InitEnemy(EnemyType enemyType, int enemyNum, GenerateType generateType, int index,
                                  const std::vector<Vec3>& args) {
    Enemy* e = enemyPool[size_t(enemyPoolIndex)];
    SceneObject* obj = e->gameObject();
    switch (generateType) {
        case GenerateType::Disperse: obj->SetPosition(PosAroundPlayer()); break;
        case GenerateType::Focus: obj->SetPosition(PosAroundPoint(args.empty() ? Vec3{} : args[0])); break;
        case GenerateType::Wreath: {
            // Half the angle, doubled again below. With four enemies index 1 gives π / 4, so 90°:
            // 13 units straight above the player.
            const float a = float(index) / float(enemyNum) * kPi;
            const Vec2 p = GamePanel::PlayerPos();
            obj->SetPosition(Vec3(p.x + std::cos(2 * a) * kWreathRadius, p.y + std::sin(2 * a) * kWreathRadius, 0));
            flowersList.push_back(e);
            // Kept index for index with flowersList; OnCheckFlowers() compares it to tell whether
            // the slot has been reused, so the two lists must change together.
            flowerUses_.push_back(e->useCount());
            break;
        }
    }
    e->Init(enemyType, generateType);
}

Vec3 EnemiesController::PosAroundPlayer() {
    Rng& rng = Rng::Global();
    const Vec2 P = GamePanel::PlayerPos();
    const float W = GameConfig::ViewWidth, H = GameConfig::ViewHeight;
    float x, y;
    const float p = rng.Range(0.0f, 1.0f);
    // Picks a spot in a frame one unit deep around the player, starting W + 2 to the sides and H +
    // 2 above and below. The share for top and bottom roughly follows the side lengths: W 8 and H
    // 5 give 10 / (10 + 8) = 0.56. The x picked here then decides below whether y lies in a band
    // or runs along the side.
    if (p < (W + 2) / ((W + 2) + (H + 3))) {
        x = rng.Range(P.x - (W + 2), P.x + (W + 2));
    } else if (rng.Range(0.0f, 1.0f) < 0.5f) {
        x = rng.Range(P.x - (W + 3), P.x - (W + 2));
    } else {
        x = rng.Range(P.x + (W + 2), P.x + (W + 3));
    }
    if (x > P.x - (W + 2) && x < P.x + (W + 2)) {
        if (rng.Range(0.0f, 1.0f) > 0.5f)
            y = rng.Range(P.y + (H + 2), P.y + (H + 3));
        else
            y = rng.Range(P.y - (H + 3), P.y - (H + 2));
    } else {
        y = rng.Range(P.y - (H + 2), P.y + (H + 2));
    }
    return {x, y, 0};
}

Vec3 EnemiesController::PosAroundPoint(Vec3 point) {
    Rng& rng = Rng::Global();
    const float x = point.x + rng.Range(-0.1f, 0.1f);
    const float y = point.y + rng.Range(-0.1f, 0.1f);
    return {x, y, 0};
}

// ---------------------------------------------------------------- flowers

void EnemiesController::SetDestroyFlowersTime(float time) {
    Destroy_Flowers_Time_Config = time;
    // Starts the countdown and forgets the flowers listed so far, so a wreath meant to wither has
    // to be spawned after this call.
    Destroy_Flowers_time = 0;
    flowersList.clear();
    flowerUses_.clear();
}

void EnemiesController::OnCheckFlowers() {
    // Once the time is up this returns at once, so the flowers are cleared a single time per
    // countdown.
    if (Destroy_Flowers_time >= Destroy_Flowers_Time_Config) return;
    Destroy_Flowers_time += Time::deltaTime;
    if (Destroy_Flowers_time < Destroy_Flowers_Time_Config) return;
    // Only flowers still standing: one already dying would count twice, and a slot reused since
    // holds some other enemy.
    for (size_t i = flowersList.size(); i-- > 0;) {
        Enemy* e = flowersList[i];
        const bool sameUse = i >= flowerUses_.size() || flowerUses_[i] == e->useCount();
        if (sameUse && e->IsAlive()) e->Dying();
    }
    flowersList.clear();
    flowerUses_.clear();
}

// ---------------------------------------------------------------- target list

void EnemiesController::OnSortEnemy() {
    sortEnemyList.clear();
    sortScratch_.clear();
    sortPlaced_.clear();
    // Numbers the ticks. A slot sorted in the previous tick carries that tick's number, which
    // makes its rank usable now; enemies that were left out then carry an older one. Zero is
    // excluded because nothing has been sorted before the first tick.
    const uint32_t last = sortCount_++;
    if (!enemyParent) return;
    bool anyRock = false, anyNaN = false;
    const size_t n = enemyParent->childCount();
    // A changed child count drops the whole cache. With an equal count, comparing handles finds a
    // child that was replaced or moved, and GetComponent() runs only for those.
    if (childCache_.size() != n) childCache_.assign(n, ChildSlot{});
    for (size_t i = 0; i < n; ++i) {
        SceneObject* child = enemyParent->GetChild(i);
        ChildSlot& slot = childCache_[i];
        const ObjectHandle h = child->handle();
        if (!(slot.handle == h)) slot = {h, child->GetComponent<BaseEnemy>()};
        BaseEnemy* e = slot.enemy;
        if (!e || child->IsDestroyed() || !e->IsAlive()) continue;
        if (e->Mass() >= kRockMassFrom) anyRock = true;
        anyNaN = anyNaN || std::isnan(e->distance);
        const SortKey key{e->distance, int(i), e};
        // Laid out in last tick's order, the keys are nearly sorted already.
        if (slot.sortedIn == last && last != 0) {
            // Ranks may arrive in any order, so missing places are filled with entries without an
            // enemy. Those left by enemies now gone are erased below.
            if (sortPlaced_.size() <= slot.rank) sortPlaced_.resize(slot.rank + 1, SortKey{0, -1, nullptr});
            sortPlaced_[slot.rank] = key;
        } else {
            sortScratch_.push_back(key);
        }
    }
    // Equal distances keep child order, as inserting after equals would: with the child index as
    // the tie-break the order is total, so any sort of these keys gives this same list.
    auto before = [](const SortKey& a, const SortKey& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
    };
    if (!anyRock) {
        std::erase_if(sortPlaced_, [](const SortKey& k) { return !k.enemy; });
        sortPlaced_.insert(sortPlaced_.end(), sortScratch_.begin(), sortScratch_.end());
        // Insertion sort is close to linear on last tick's order, with few newcomers at the end.
        // Many newcomers would each travel far, so above 16 std::sort takes over.
        if (anyNaN || sortScratch_.size() > 16) {
            std::sort(sortPlaced_.begin(), sortPlaced_.end(), before);
        } else {
            for (size_t i = 1; i < sortPlaced_.size(); ++i)
                for (size_t j = i; j > 0 && before(sortPlaced_[j], sortPlaced_[j - 1]); --j)
                    std::swap(sortPlaced_[j], sortPlaced_[j - 1]);
        }
        for (size_t r = 0; r < sortPlaced_.size(); ++r) {
            const SortKey& k = sortPlaced_[r];
            sortEnemyList.push_back(k.enemy);
            ChildSlot& slot = childCache_[size_t(k.order)];
            // Read back by the next tick. The path with rocks writes no ranks, so the tick after
            // it treats all enemies as newcomers.
            slot.sortedIn = sortCount_;
            slot.rank = uint32_t(r);
        }
        return;
    }
    // Back in child order for the rocks' rule below.
    for (const SortKey& k : sortPlaced_)
        if (k.enemy) sortScratch_.push_back(k);
    std::sort(sortScratch_.begin(), sortScratch_.end(), [](const SortKey& a, const SortKey& b) { return a.order < b.order; });
    // Hard rocks go to the end as met, and later insertions still scan past them.
    for (const SortKey& k : sortScratch_) {
        // Example in child order: 5, a rock at 2, 3, 6 gives 3, 5, rock, 6. The 3 goes before the
        // 5, while the 6 finds nothing farther and lands behind the rock, so distances need not
        // rise along the list once a rock is in it.
        isAdd = false;
        if (k.enemy->Mass() < kRockMassFrom) {
            for (size_t j = 0; j < sortEnemyList.size(); ++j)
                if (sortEnemyList[j]->distance > k.distance) {
                    sortEnemyList.insert(sortEnemyList.begin() + long(j), k.enemy);
                    isAdd = true;
                    break;
                }
        }
        if (!isAdd) sortEnemyList.push_back(k.enemy);
    }
}

BaseEnemy* EnemiesController::GetNearestEnemy() const { return sortEnemyList.empty() ? nullptr : sortEnemyList[0]; }

std::vector<BaseEnemy*> EnemiesController::GetNearestEnemyArr(int count) const {
    // The result has exactly count entries, padded with null: asking for 5 with 3 enemies listed
    // gives two nulls. A negative count gives none.
    std::vector<BaseEnemy*> out(size_t(std::max(count, 0)), nullptr);
    const size_t m = std::min(out.size(), sortEnemyList.size());
    for (size_t i = 0; i < m; ++i) out[i] = sortEnemyList[i];
    return out;
}

BaseEnemy* EnemiesController::GetRandomEnemy() {
    if (sortEnemyList.empty()) return nullptr;
    randomNum = Rng::Global().Range(0, int(std::min<size_t>(sortEnemyList.size(), 20)));
    return sortEnemyList[size_t(randomNum)];
}

BaseEnemy* EnemiesController::GetNearestEnemyInLimitDistance(float limitDis) const {
    if (sortEnemyList.empty() || !(sortEnemyList[0]->distance < limitDis)) return nullptr;
    return sortEnemyList[0];
}

std::vector<BaseEnemy*> EnemiesController::GetNearestEnemyArrInLimitDistance(int count, float limitDis) const {
    std::vector<BaseEnemy*> out;
    GetNearestEnemyArrInLimitDistance(count, limitDis, out);
    return out;
}

void EnemiesController::GetNearestEnemyArrInLimitDistance(int count, float limitDis, std::vector<BaseEnemy*>& out) const {
    // An enemy out of range leaves a null at its place and the scan goes on, so callers must test
    // each entry instead of stopping at the first null. The limit itself counts as in range here,
    // unlike in the single-enemy query.
    out.assign(size_t(std::max(count, 0)), nullptr);
    const size_t m = std::min(out.size(), sortEnemyList.size());
    for (size_t i = 0; i < m; ++i)
        if (sortEnemyList[i]->distance <= limitDis) out[i] = sortEnemyList[i];
}

BaseEnemy* EnemiesController::GetRandomEnemyInLimitDistance(float limitDis) {
    m_LitmitIndex = -1;
    if (sortEnemyList.empty()) return nullptr;
    // Looks from the tenth entry towards the front, so without rocks the first hit is the farthest
    // of them within the limit.
    for (int j = int(std::min<size_t>(sortEnemyList.size(), 10)) - 1; j >= 0; --j)
        if (sortEnemyList[size_t(j)]->distance < limitDis) {
            m_LitmitIndex = j;
            break;
        }
    if (m_LitmitIndex < 0) return nullptr;
    return sortEnemyList[size_t(Rng::Global().Range(0, m_LitmitIndex))];
}

// ---------------------------------------------------------------- debug

// 0.6 has no exact float: 60 / 0.6f comes out just below 100 and would floor to 99 waves, so
// round the whole number of waves instead.
void EnemiesController::DebugAddTime() {
    GameTime() += 60;
    // The wave number moves along with the clock, or the waves would lag behind the time. At
    // double the clock rate the same minute is worth 200 waves.
    enemyWave += int(std::lround(60 * RunModes::WaveClockRate() / GenerateInterval));
}

void EnemiesController::DebugAddTime_ToBoss() {
    // An endless run past its first boss is brought to its next one.
    const float fell = RunModes::Current().bossFellAt;
    // The whole span is added, not just what is left of it, so the boss is due whatever the time
    // was: with BossTime() at 600, a run at 200 goes to 800.
    const float add = fell >= 0 ? RunModes::Rules().endlessBossEvery : RunModes::BossTime();
    GameTime() += add;
    enemyWave += int(std::lround(add * RunModes::WaveClockRate() / GenerateInterval));
}

// ---------------------------------------------------------------- automation

std::vector<int> EnemiesController::AliveCountByType() const {
    std::vector<int> counts(EnemyTypeCount, 0);
    for (const Enemy* e : enemyPool)
        if (e->IsAlive() && int(e->enemyInfo.EnemyType) < EnemyTypeCount) ++counts[size_t(e->enemyInfo.EnemyType)];
    return counts;
}

int EnemiesController::AliveCount() const {
    int n = 0;
    for (const Enemy* e : enemyPool) n += e->IsAlive() ? 1 : 0;
    return n;
}

void EnemiesController::RegisterTemplates() {
    Enemy::RegisterTemplate();
    HurtNumber::RegisterTemplate();
    Boss_Chomper::RegisterTemplates();
    AddStateFields();
}

void EnemiesController::AddStateFields() {
    // The lambda looks up ins when the state is read, so the field can be registered before a
    // controller exists.
    Automation::AddStateField("enemies", [] {
        Automation::Json j = Automation::Json::object();
        if (!ins) {
            j["alive"] = 0;
            j["byType"] = Automation::Json::object();
            return j;
        }
        const int inView = ins->CountInView(nullptr);
        j["alive"] = ins->AliveCount();
        j["wave"] = ins->enemyWave;
        j["inView"] = inView;
        const double mean = ins->CrowdInViewMean();
        // A negative mean is reported as null; others are rounded to three decimals, 12.34567 to
        // 12.346.
        j["inViewMean"] = mean < 0 ? Automation::Json() : Automation::Json(std::round(mean * 1000) / 1000);
        j["moved"] = ins->crowdMoved;
        j["poolFull"] = ins->poolFullCount;
        Automation::Json byType = Automation::Json::object();
        const auto counts = ins->AliveCountByType();
        for (size_t t = 0; t < counts.size(); ++t)
            if (counts[t] > 0) byType[EnumName(EnemyType(t))] = counts[t];
        j["byType"] = std::move(byType);
        return j;
    });
    Automation::AddStateField("boss", [] {
        if (!ins || !ins->isCallBoss) return Automation::Json();
        Automation::Json j{{"m_BossLogicState", ins->m_BossLogicState},
                           {"center", {ins->m_BossLevel_CenterPos.x, ins->m_BossLevel_CenterPos.y}}};
        if (const BaseBoss* b = ins->Boss()) {
            const Vec3 p = b->gameObject()->Position();
            const std::string skill = b->CurrentSkillName();
            j["HP"] = b->enemyInfo.HP;
            j["MaxHP"] = b->enemyInfo.MaxHP;
            j["stage"] = b->stageState;
            j["state"] = EnumName(b->m_state);
            j["skill"] = skill.empty() ? Automation::Json() : Automation::Json(skill);
            j["position"] = {p.x, p.y};
        }
        return j;
    });
    // Debug only: jumps the run to the boss level.
    Automation::AddCommand("skip-to-boss", [](const std::string&, std::string* error) {
        // Refused unless a battle is active. The command moves only time and wave number; the next
        // unpaused Update() finds the boss due and starts its level.
        if (!ins || !GamePanel::ins || !GamePanel::ins->gameObject()->activeInHierarchy()) {
            *error = "no battle is running";
            return false;
        }
        ins->DebugAddTime_ToBoss();
        return true;
    });
}
