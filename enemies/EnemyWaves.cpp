// The built-in wave schedule of map 0: one call per wave number, 0.6 s of game time apart.
#include "enemies/EnemiesController.h"

#include <algorithm>
#include <cmath>

#include "core/RunModes.h"

namespace {
using E = EnemyType;
constexpr GenerateType Focus = GenerateType::Focus;
constexpr GenerateType Wreath = GenerateType::Wreath;

bool Even(int n) { return n % 2 == 0; }
// Both ends count, so In(n, 102, 198) holds at 102 and at 198.
bool In(int n, int lo, int hi) { return n >= lo && n <= hi; }

/// Second-pass threshold of the band holding wave n.
int BandThreshold(int n) {
    static constexpr struct {
        int last, threshold;
    } kBands[] = {{100, 1},   {200, 1},   {300, 8},   {400, 10},  {500, 20},  {600, 30},  {700, 30},
                  {800, 50},  {900, 50},  {1000, 100}, {1100, 30}, {1200, 50}, {1300, 50}, {1400, 50},
                  {1500, 50}, {1600, 50}, {1700, 50}, {1800, 50}, {1900, 100}, {2000, 100}, {2100, 100},
                  {2200, 100}, {2300, 100}, {2400, 150}, {2500, 100}, {2600, 30}, {2700, 30}, {2800, 30},
                  {2900, 30}};
    // The bands must stay in ascending order, because the first one whose last wave reaches n
    // wins: wave 350 passes 100, 200 and 300, stops at 400 and gets 10.
    for (const auto& b : kBands)
        if (n <= b.last) return b.threshold;
    // Reached from wave 2901 on.
    return 30;
}
}  // namespace

// Sends at most one wave per call and keeps the leftover time, so a long frame is caught up over
// the following calls. A thin field gets the same wave a second time: at wave 250 the threshold is
// 8, so with 7 enemies listed beforehand its group of 3 bats is sent twice.
void EnemiesController::UpdateLogic_Map0() {
    if (generateAcTime < GenerateInterval) return;
    generateAcTime -= GenerateInterval;
    ++enemyWave;
    // Counted before this wave's own enemies join the list (they are sorted next).
    const size_t livingBefore = sortEnemyList.size();
    GenerateEnemies_Map0();
    // GenerateEnemies_Map0 has just set sortEnemycount to this wave's threshold, so the test has
    // to come after that call. The limit of 20 is checked against the running wave counter, not
    // the schedule number.
    if (int(livingBefore) < sortEnemycount && enemyWave > 20) {
        // Makes Wave see first as false, which leaves the once-only groups out of the repeat. It
        // must be back at 0 before the next wave, or that wave would lose them too.
        is_focus = 1;
        GenerateEnemies_Map0();
        is_focus = 0;
    }
    sortEnemycount = 30;
}

int EnemiesController::ScheduleWave(int n) {
    constexpr int kLast = 3000;
    if (n <= kLast) return n;
    const ModeRules& r = RunModes::Rules();
    // The clamps keep 1 <= from <= to <= 3000, so the loop is at least one wave long and the
    // remainder below never divides by zero.
    const int from = std::clamp(r.endlessLoopFrom, 1, kLast), to = std::clamp(r.endlessLoopTo, from, kLast);
    // With bounds 2001 and 3000, wave 3001 plays 2001, wave 4000 plays 3000 and wave 4001 is back
    // at 2001.
    return from + (n - kLast - 1) % (to - from + 1);
}

void EnemiesController::GenerateEnemies_Map0() {
    // Threshold and groups both go by the schedule number, so a looped wave behaves like the one
    // it repeats.
    const int n = ScheduleWave(enemyWave);
    sortEnemycount = BandThreshold(n);
    Wave(n, is_focus == 0);
}

// The carry is shared by all types, so a fraction left by one group can add an enemy to a later
// group of another type. At a factor of 1.4 and no carry, three groups of 1 send 1, 1 and 2 while
// the carry goes 0.4, 0.8, 0.2.
void EnemiesController::Group(EnemyType type, int count, GenerateType formation) {
    // The tier sends more of each group; fractions carry over to later groups.
    spawnCarry_ += double(count) * RunModes::SpawnFactor();
    // The factors are floats: 5 × 1.4f lands a hair under 7, which must still send 7.
    count = int(std::floor(spawnCarry_ + 1e-4));
    // The small margin above can leave the carry a hair below zero; the next group evens that out.
    spawnCarry_ -= count;
    // A group can come to nothing, such as 1 at a factor of 0.5 with no carry. Its fraction is
    // already kept for the next one.
    if (count <= 0) return;
    // A Focus group gets one position, picked once for the whole group.
    if (formation == GenerateType::Focus)
        GenerateEnemy(type, count, formation, {PosAroundPlayer()});
    else
        GenerateEnemy(type, count, formation);
}

// Each branch begins just after the upper bound of the one before, so their order matters. Tests
// inside a branch are mostly independent and add up. Counts are those before Group scales them,
// and groups not tied to first are sent again on a second pass.
void EnemiesController::Wave(int n, bool first) {
    if (n <= 100) {
        if (n == 1) Group(E::Bat, 5);
        // Wave 15 meets this test and the next, and so sends two single bats.
        if (n % 3 == 0) Group(E::Bat, 1);
        if (n % 5 == 0) Group(E::Bat, 1);
    } else if (n <= 200) {
        if (n % 3 == 0 && In(n, 102, 198)) {
            Group(E::Zombie_1, 1);
            Group(E::Zombie_2, 1);
            Group(E::Bat, 1);
        }
        if (n == 200) {
            Group(E::Zombie_1, 1);
            Group(E::Zombie_2, 1);
        }
    } else if (n <= 300) {
        if (n % 5 == 0 && In(n, 205, 260)) Group(E::Bat, 3);
        // Falls on 210, 225, 240 and 255, on top of the 3 bats from the line above.
        if (first && n % 15 == 0 && In(n, 210, 255)) Group(E::Bats, 20, Focus);
        if (Even(n) && In(n, 262, 298)) Group(E::Bat, 5);
        if (n == 300) {
            Group(E::Bat, 7);
            Group(E::Bat_box, 1);
        }
    } else if (n <= 400) {
        if (n % 3 == 0 && In(n, 303, 399)) Group(E::skeleton_1, 2);
        if (n == 400) {
            Group(E::skeleton_1, 6);
            Group(E::Bat_box, 1);
        }
    } else if (n <= 500) {
        if (n % 3 == 1 && In(n, 403, 448)) {
            Group(E::skeleton_1, 2);
            Group(E::ghost_1, 1);
        }
        if (n % 3 == 1 && In(n, 451, 499)) {
            Group(E::ghost_1, 2);
            Group(E::skeleton_1, 1);
        }
        if (n == 500) Group(E::ghost_1, 6);
    } else if (n <= 600) {
        // Not tied to first: with fewer than 30 enemies listed beforehand the pair is sent again.
        if (n == 508) Group(E::mantis_box, 2);
        if (n == 510 && first) {
            SetDestroyFlowersTime(15);
            Group(E::flowers, 80, Wreath);
        }
        if (Even(n) && In(n, 502, 598)) Group(E::Hulk, 1);
    } else if (n <= 700) {
        if (n % 3 == 0 && In(n, 603, 660)) {
            Group(E::white_hulk, 2);
            Group(E::Zombie_1, 1);
        }
        if (Even(n) && In(n, 662, 700)) {
            Group(E::white_hulk, 1);
            Group(E::Zombie_1, 2);
        }
        Group(E::Zombie_2, 1);
    } else if (n <= 800) {
        if (Even(n) && In(n, 702, 798)) {
            Group(E::Bat, 2);
            Group(E::white_hulk, 1);
        }
        // The second pass repeats this as well, and each pass picks its own position.
        if (n == 715 || n == 730 || n == 745 || n == 760) Group(E::Bats, 20, Focus);
        if (n == 800) Group(E::mantis_box, 1);
    } else if (n <= 900) {
        if (Even(n)) {
            Group(E::Gargouille, 2);
            Group(E::Zombie_1, 2);
            Group(E::Zombie_2, 2);
        }
    } else if (n <= 1000) {
        if (Even(n)) Group(E::Gargouille, 3);
        // Adds to the line above: wave 910 gets 3 + 4.
        if (n % 10 == 0 && In(n, 910, 990)) Group(E::Gargouille, 4);
    } else if (n <= 1100) {
        // 1018 % 3 is 1, so that wave would match; it is kept for the boxes and flowers below, and
        // its second pass sends nothing.
        if (n % 3 == 1 && In(n, 1003, 1099) && n != 1018) {
            Group(E::Hulk, 2);
            Group(E::white_hulk, 2);
        }
        if (n == 1018 && first) {
            Group(E::bigmantis_box, 2);
            Group(E::flowers, 80, Wreath);
        }
    } else if (n <= 1200) {
        if (n % 4 == 0) Group(E::skeleton_1, 25);
        // 1136 divides by 4 and also gets the 25 skeleton_1; 1118 does not.
        if (first && (n == 1118 || n == 1136)) Group(E::Bats, 20, Focus);
    } else if (n <= 1300) {
        // The range stops short of 1300, which leaves that wave to the box alone.
        if (n % 4 == 0 && In(n, 1204, 1296)) {
            Group(E::ghost_1, 15);
            Group(E::Halfhuman, 10);
        }
        if (first && (n == 1218 || n == 1236)) Group(E::Bats, 20, Focus);
        if (first && n == 1300) Group(E::bigmantis_box, 1);
    } else if (n <= 1400) {
        const int k = n <= 1350 ? 3 : 5;
        Group(E::ghost_1, k);
        Group(E::Halfhuman, k);
    } else if (n <= 1500) {
        // Wave 1412 meets both tests and, with the two groups below, gets 12 Gargouille and 17
        // Halfhuman.
        if (n % 4 == 0) Group(E::Gargouille, 10);
        if (n % 3 == 2) Group(E::Halfhuman, 15);
        Group(E::Gargouille, 2);
        Group(E::Halfhuman, 2);
    } else if (n <= 1600) {
        if (n <= 1599) {
            Group(E::Hulk, 1);
            Group(E::Halfhuman, 1);
            Group(E::Gargouille, 1);
            // Every eighth wave from 1508 on: with the single ones above, 11 of each type.
            if (n % 8 == 4) {
                Group(E::Hulk, 10);
                Group(E::Halfhuman, 10);
                Group(E::Gargouille, 10);
            }
            if (first && (n == 1520 || n == 1530 || n == 1540 || n == 1550)) Group(E::flowers, 50, Wreath);
        } else if (first) {
            Group(E::Big_Halfhuman, 2);
        }
    } else if (n <= 1700) {
        if (n <= 1699) {
            Group(E::white_hulk, 2);
            Group(E::Halfhuman, 3);
            // From 1603 on, every third wave totals 10 white_hulk and 11 Halfhuman.
            if (n % 3 == 1) {
                Group(E::white_hulk, 8);
                Group(E::Halfhuman, 8);
            }
        } else {
            Group(E::Bat_box, 1);
        }
    } else if (n <= 1800) {
        Group(E::mummy, 2);
        if (Even(n)) Group(E::mummy, 5);
    } else if (n <= 1900) {
        Group(E::white_hulk, 3);
        if (n % 4 == 0) Group(E::mummy, 5);
        // Wave 1812 divides by both 4 and 3: 13 white_hulk and 5 mummy.
        if (n % 3 == 0) Group(E::white_hulk, 10);
    } else if (n <= 2000) {
        Group(E::mummy, 1);
        Group(E::white_hulk, 1);
        Group(E::white_hulk, 2);
        if (n % 4 == 0) Group(E::mummy, 10);
        if (n % 3 == 1) Group(E::white_hulk, 10);
        if (first && n == 2000) Group(E::big_mummy, 1);
    } else if (n <= 2100) {
        if (n <= 2099) {
            Group(E::white_hulk, 2);
            if (n % 4 == 0) Group(E::Gargouille, 15);
            if (n % 3 == 2) Group(E::Hulk, 15);
            // All four waves divide by 4, so each totals 35 Gargouille, 20 of them in the Focus
            // group.
            if (first && (n == 2016 || n == 2024 || n == 2032 || n == 2040)) Group(E::Gargouille, 20, Focus);
            if (first && n == 2020) Group(E::flowers, 80, Wreath);
        } else if (first) {
            Group(E::big_mummy, 2);
        }
    } else if (n <= 2200) {
        // The other three waves in four send nothing.
        if (n % 4 == 0) Group(E::flower, 20);
    } else if (n <= 2300) {
        if (n % 3 == 1) Group(E::mummy, 20);
        if (first && n == 2300) Group(E::whiteBat_box, 1);
    } else if (n <= 2400) {
        if (n % 3 == 2) Group(E::mummy, 15);
        if (n % 4 == 0) Group(E::flower, 15);
    } else if (n <= 2500) {
        if (n % 3 == 0) Group(E::mummy, 20);
        // Wave 2500 lies outside the range and does not divide by 3, so it sends nothing.
        if (n % 4 == 0 && In(n, 2404, 2496)) Group(E::flower, 15);
    } else if (n <= 2600) {
        if (Even(n)) {
            Group(E::purple_flower, 10);
            Group(E::flower, 10);
        }
        // Not tied to first, unlike the box at 2300, so a second pass sends another.
        if (n == 2600) Group(E::whiteBat_box, 1);
    } else if (n <= 2700) {
        if (Even(n)) {
            Group(E::purple_flower, 10);
            Group(E::Elite_Bat, 10);
        }
    } else if (n <= 2800) {
        if (Even(n)) {
            Group(E::mummy, 10);
            Group(E::purple_flower, 10);
            Group(E::Elite_Bat, 10);
        }
    } else if (n <= 2900) {
        if (Even(n)) {
            Group(E::whiteBat, 15);
            Group(E::Elite_Bat, 15);
        }
    } else {
        // Waves 2901 to 3000, with no gaps; ScheduleWave returns nothing higher.
        Group(E::whiteBat, 20);
    }
}
