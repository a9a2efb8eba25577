#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class Button;
class SceneObject;

/// One level-up option as the planning bot weighs it.
struct BotOption {
    enum class Kind { Evolution, Weapon, Passive, Other };
    Kind kind = Kind::Other;
    /// The run's first weapon (the role's, or the first one taken).
    bool startingWeapon = false;
    /// An upgrade of something already held.
    bool held = false;
    /// The item a held weapon's evolution recipe needs.
    bool partner = false;
};

/// What the smart bot knows of the level-up actions left.
struct BotActions {
    int reroll = 0, banish = 0, skip = 0, lock = 0;
    /// The offer on show is already kept for the next level-up.
    bool locked = false;
    /// The starting weapon's evolution is still to come.
    bool evolutionPending = false;
    /// A new draw can offer the starting weapon (up to level 4 only weapons not yet held come up).
    bool drawsHeldWeapons = false;
};

/// The smart bot's move at a level-up: pick option `index`, or use an action (a banish names the
/// card it banishes).
struct BotChoice {
    enum class Kind { Pick, Reroll, Banish, Skip, Lock };
    Kind kind = Kind::Pick;
    int index = -1;
    bool operator==(const BotChoice&) const = default;
};

/// A built-in player for headless runs: presses the start button, steers away from crowds and
/// towards gems and chickens through the game controller's stick, and presses a choice on any
/// screen that offers one. It never moves the player itself.
class BattleBot : public Behaviour {
public:
    /// Random picks any option; Smart follows a plan; Idle takes the first option and never steers.
    enum class Skill { Random, Smart, Idle };
    Skill skill = Skill::Random;
    static Skill SkillNamed(const std::string& name);

    /// The planned pick: an evolution, then the starting weapon, then a held weapon's evolution
    /// partner, then held weapons, then new weapons, then held items, new items and the fallbacks;
    /// the first offered wins a tie. -1 when nothing is offered.
    static int SmartPick(const std::vector<BotOption>& options);
    /// The plan's use of the actions: take an evolution; banish a new item no recipe of its
    /// weapons needs (the plan never takes one); re-roll while its evolution is pending and
    /// neither the starting weapon nor its partner is offered; skip when only such items are
    /// offered; lock an offer with both; otherwise pick as SmartPick does.
    static BotChoice SmartChoice(const std::vector<BotOption>& options, const BotActions& actions);

    /// Seconds a screen must have been showing before the bot presses one of its buttons.
    float readSeconds = 0.6f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnDisable() override;
    /// Presses a screen's button where a person's tap lands: in the tick's input, before the
    /// behaviours run, so a run it starts begins as a tapped one does.
    void HandleInput();
    /// A new run begins: steering remembers nothing of the last one.
    void ForgetRun();

    /// The direction a person would steer now (y up); zero when standing is fine.
    Vec2 ChooseDirection();

    static inline BattleBot* ins = nullptr;

private:
    void PressScreens();
    void Steer();
    Button* ChooseButton(SceneObject* screen);
    /// The button of the smart bot's move at the level-up screen, or null to fall back on a pick.
    static Button* SmartLevelUpButton(const std::vector<Button*>& options);
    /// The level-up screen's options as the plan sees them, in button order.
    static std::vector<BotOption> OfferedOptions();
    /// Steering while a boss fights: true with `dir` set, false when there is no boss to fight.
    bool FightBoss(Vec2* dir);

    std::string lastScreen_;
    float screenTime_ = 0;
    Vec2 lastPos_;
    float stuckTime_ = 0;
    float detourTime_ = 0;
    float wanderAngle_ = 0;
    Vec2 detour_;
    /// +1 or -1: which way round the boss the bot circles.
    float circleSign_ = 1;
    float circleTime_ = 0;
    /// Seconds until the bot looks at the boss fight again, and the way it chose last time.
    float reactTime_ = 0;
    Vec2 bossWay_;
};
