/*
 * Checks the smart bot's decisions as plain function calls, with no scene or battle running. Small
 * factories build the offered options, and tables pair an offer with the expected answer: first
 * for SmartPick, which only chooses an option, then for SmartChoice, which may also spend a
 * level-up action. The last test covers how the command line names the bot's skill.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/BattleBot.h"
#include "app/App.h"

namespace {
using K = BotOption::Kind;
// In these factories the first flag marks the starting weapon, the second something already held,
// and the third the partner item. The starting weapon is therefore also marked as held.
BotOption Evolution() { return {K::Evolution, false, false, false}; }
BotOption Starting() { return {K::Weapon, true, true, false}; }
BotOption HeldWeapon() { return {K::Weapon, false, true, false}; }
BotOption NewWeapon() { return {K::Weapon, false, false, false}; }
BotOption Partner(bool held = false) { return {K::Passive, false, held, true}; }
BotOption HeldItem() { return {K::Passive, false, true, false}; }
BotOption NewItem() { return {K::Passive, false, false, false}; }
BotOption Fallback() { return {K::Other, false, false, false}; }

struct PickCase {
    const char* what;
    std::vector<BotOption> offered;
    // Index into offered, or -1 when there is nothing to pick.
    int pick;
};

TEST(SmartBot, PicksByItsPlan) {
    const PickCase cases[] = {
        {"an evolution beats everything", {Starting(), Partner(), Evolution()}, 2},
        {"the starting weapon before its partner", {Partner(), NewWeapon(), Starting()}, 2},
        {"the partner before other held weapons", {HeldWeapon(), NewItem(), Partner()}, 2},
        {"a partner already held is still the partner", {HeldWeapon(), Partner(true)}, 1},
        {"held weapons before new ones", {NewWeapon(), HeldWeapon(), NewWeapon()}, 1},
        {"any weapon before items that serve no recipe", {HeldItem(), NewItem(), NewWeapon()}, 2},
        {"held items before new items", {NewItem(), HeldItem()}, 1},
        {"the first of equals", {NewWeapon(), NewWeapon(), NewWeapon()}, 0},
        {"fallbacks when nothing else", {Fallback(), Fallback()}, 0},
        {"nothing offered", {}, -1},
    };
    // The row's text is printed on failure, since a bare index would not tell which rule broke.
    for (const PickCase& c : cases) EXPECT_EQ(BattleBot::SmartPick(c.offered), c.pick) << c.what;
}

// The plan's use of the level-up actions, with every action available unless a case says otherwise.
TEST(SmartBot, UsesTheActionsForItsEvolution) {
    using C = BotChoice::Kind;
    // In the skip row below, only the third number is left above zero and Skip is expected.
    const BotActions all{1, 1, 1, 1, false, true, true};
    // The two plan flags stay on, so the plain pick expected in the last row comes from having no
    // action to spend, not from a finished plan.
    BotActions none;
    none.evolutionPending = none.drawsHeldWeapons = true;
    // This and the next two variants each change one flag of the full set. The same two weapons
    // that give Reroll with all give Pick 0 with early and with evolved, which ties the change to
    // that flag.
    BotActions early = all;
    early.drawsHeldWeapons = false;
    BotActions evolved = all;
    evolved.evolutionPending = false;
    BotActions locked = all;
    locked.locked = true;
    struct Case {
        const char* what;
        std::vector<BotOption> offered;
        BotActions actions;
        // Pick and Banish carry the index of the option they act on; Reroll, Skip and Lock concern
        // the whole offer and carry -1.
        BotChoice choice;
    } cases[] = {
        {"an evolution is taken, never banished", {NewItem(), Evolution()}, all, {C::Pick, 1}},
        {"an item no recipe needs is banished", {Starting(), NewItem()}, all, {C::Banish, 1}},
        {"neither the weapon nor its partner: re-roll", {HeldWeapon(), NewWeapon()}, all, {C::Reroll, -1}},
        {"no re-roll before level 5 can offer the weapon", {HeldWeapon(), NewWeapon()}, early, {C::Pick, 0}},
        {"no re-roll once evolved", {HeldWeapon(), NewWeapon()}, evolved, {C::Pick, 0}},
        {"only items it never takes, no banish left: skip", {NewItem(), NewItem()}, {0, 0, 1, 0, false, true, true}, {C::Skip, -1}},
        {"the weapon and its partner together: lock", {Starting(), Partner()}, all, {C::Lock, -1}},
        {"a locked offer is picked from", {Starting(), Partner()}, locked, {C::Pick, 0}},
        {"nothing left: the plan's pick", {HeldWeapon(), NewItem()}, none, {C::Pick, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(BattleBot::SmartChoice(c.offered, c.actions), c.choice) << c.what;
}

TEST(SmartBot, TheSkillIsAnOptionalWordAfterTheBotOption) {
    std::string error;
    auto parse = [&](std::vector<std::string> args) { return App::ParseOptions(args, &error); };
    // The word after --bot starts with dashes here, so it must be read as the next option and
    // leave the skill at its default, "random".
    auto plain = parse({"--bot", "--seed", "3"});
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->bot);
    EXPECT_EQ(plain->botSkill, "random");
    EXPECT_EQ(plain->seed, 3u);
    EXPECT_EQ(parse({"--headless", "--bot", "smart"})->botSkill, "smart");
    EXPECT_EQ(parse({"--bot=idle"})->botSkill, "idle");
    EXPECT_EQ(BattleBot::SkillNamed("smart"), BattleBot::Skill::Smart);
    EXPECT_FALSE(parse({"--bot", "clever"}));
    // The lambda writes into the shared error text, so this must directly follow the refused parse
    // whose message it reads.
    EXPECT_NE(error.find("--bot"), std::string::npos);
}
}  // namespace
