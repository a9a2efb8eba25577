/*
 * Plays the game in place of a person by writing the controller stick and clicking on-screen
 * buttons. Two entry points share the work: HandleInput looks for the top-most screen and clicks a
 * button once it has been up long enough, while Update sets the stick for movement. Level-up
 * choices go through a planner that turns the shown options into plain records, ranks them and
 * maps the result back to a button, so the ranking itself needs no running game. Steering keeps
 * position, detour and wander state between ticks, which ForgetRun clears for a new run.
 */
#include "app/BattleBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemiesController.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"
#include "platform/GameInput.h"
#include "platform/Scene.h"
#include "platform/Rng.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "ui/BattleKit.h"
#include "ui/GameUI.h"
#include "ui/LevelUpUI.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"

namespace {
// Screens that offer nothing to press, or whose buttons the bot leaves alone.
bool IsPassive(const std::string& name) { return name == "GameUI" || name == "GamePanel" || name == "LoadingUI"; }

// Skips an inactive node together with its whole subtree. Buttons come out parent first and then
// in child order, and SmartLevelUpButton relies on that order to match buttons to options by
// index.
void CollectButtons(SceneObject* node, std::vector<Button*>& out) {
    if (!node->activeSelf()) return;
    if (auto* b = node->GetComponent<Button>(); b && b->interactable) out.push_back(b);
    for (auto& c : node->children()) CollectButtons(c.get(), out);
}

bool NameHas(const SceneObject* o, const char* part) { return o->name.find(part) != std::string::npos; }
}  // namespace

// Any other name, including an empty one, gives Random.
BattleBot::Skill BattleBot::SkillNamed(const std::string& name) {
    if (name == "smart") return Skill::Smart;
    if (name == "idle") return Skill::Idle;
    return Skill::Random;
}

int BattleBot::SmartPick(const std::vector<BotOption>& options) {
    using K = BotOption::Kind;
    // A lower rank is better. A partner ranks 2 even when already held, ahead of a held weapon at
    // 3.
    auto rank = [](const BotOption& o) {
        switch (o.kind) {
            case K::Evolution: return 0;
            case K::Weapon: return o.startingWeapon ? 1 : o.held ? 3 : 4;
            case K::Passive: return o.partner ? 2 : o.held ? 5 : 6;
            case K::Other: break;
        }
        return 7;
    };
    // The strict comparison keeps the earlier option on a tie. For a new weapon (4), a partner (2)
    // and a held item (5), the result is index 1.
    int best = -1;
    for (size_t i = 0; i < options.size(); ++i)
        if (best < 0 || rank(options[i]) < rank(options[size_t(best)])) best = int(i);
    return best;
}

namespace {
// Such an item has rank 6 in SmartPick, so it can still be picked when nothing better is offered
// and no action applies.
bool NeverTaken(const BotOption& o) { return o.kind == BotOption::Kind::Passive && !o.held && !o.partner; }
// A partner already held does not count here, although SmartPick still ranks it 2.
bool Wanted(const BotOption& o) {
    return (o.kind == BotOption::Kind::Weapon && o.startingWeapon) || (o.kind == BotOption::Kind::Passive && o.partner && !o.held);
}
}  // namespace

// The order of the checks is the plan: an earlier action wins even when a later one would also
// apply. With one banish left and the offer {new weapon, unneeded new item}, the result is Banish
// with index 1, before any re-roll is considered.
BotChoice BattleBot::SmartChoice(const std::vector<BotOption>& options, const BotActions& a) {
    using K = BotChoice::Kind;
    if (options.empty()) return {K::Pick, -1};
    const int pick = SmartPick(options);
    if (options[size_t(pick)].kind == BotOption::Kind::Evolution) return {K::Pick, pick};
    if (a.banish > 0)
        for (size_t i = 0; i < options.size(); ++i)
            if (NeverTaken(options[i])) return {K::Banish, int(i)};
    const int wanted = int(std::count_if(options.begin(), options.end(), Wanted));
    if (wanted == 0 && a.evolutionPending && a.drawsHeldWeapons && a.reroll > 0) return {K::Reroll, -1};
    if (a.skip > 0 && std::all_of(options.begin(), options.end(), NeverTaken)) return {K::Skip, -1};
    // Testing `locked` lets the next call fall through to Pick; without it the bot would ask for
    // the lock again while any were left.
    if (wanted >= 2 && a.lock > 0 && !a.locked) return {K::Lock, -1};
    return {K::Pick, pick};
}

std::vector<BotOption> BattleBot::OfferedOptions() {
    std::vector<BotOption> out;
    if (!LevelUpUI::ins) return out;
    const PlayerInfo& t = Player::Template();
    const auto& weapons = *t.EnabledInitiativeWeaponList;
    const auto& passives = *t.EnabledPassiveWeaponList;
    auto holdsWeaponId = [&](int id) {
        for (BaseWeapon* w : weapons)
            if (w->m_config.m_id == id) return true;
        return false;
    };
    for (const LevelUpUI::ShownOption& s : LevelUpUI::ins->shown) {
        BotOption o;
        if (s.kind == "evolution") {
            o.kind = BotOption::Kind::Evolution;
        } else if (s.kind == "weapon") {
            o.kind = BotOption::Kind::Weapon;
            for (size_t i = 0; i < weapons.size(); ++i)
                if (s.type == EnumName(weapons[i]->weaponInfo.WeaponType)) {
                    o.held = true;
                    // The first entry of the weapon list counts as the starting weapon, the same
                    // one whose recipe SmartLevelUpButton looks up.
                    o.startingWeapon = i == 0;
                }
        } else if (s.kind == "passive") {
            o.kind = BotOption::Kind::Passive;
            for (BasePassiveWeapon* p : passives)
                if (s.type == EnumName(p->m_info.Type)) o.held = true;
            // An item is a partner when some recipe joins it to a weapon held now, not just to the
            // starting weapon.
            for (const WeaponFormula& f : DxWeaponManager::weaponFormulLise)
                if (holdsWeaponId(f.m_needWeaponId) &&
                    s.type == EnumName(DxWeaponManager::GetPassiveWeaponTypeByID(f.m_needPassiceId)))
                    o.partner = true;
        }
        // Options of an unknown kind are added too, as Other, so that indices and the total still
        // line up with the buttons.
        out.push_back(o);
    }
    return out;
}

Button* BattleBot::SmartLevelUpButton(const std::vector<Button*>& options) {
    LevelUpUI* ui = LevelUpUI::ins;
    // The buttons are made in the order the screen lists its options.
    const std::vector<BotOption> offered = OfferedOptions();
    // Indices are meaningless if the two lists differ in length; null makes ChooseButton take a
    // random option instead.
    if (!ui || offered.size() != options.size()) return nullptr;
    const PlayerInfo& t = Player::Template();
    BotActions a{t.RerollCount, t.BanishCount, t.SkipCount, t.LockCount, ui->Locked(), false, t.Level > 4};
    if (!t.EnabledInitiativeWeaponList->empty())
        a.evolutionPending = DxWeaponManager::weaponFormula_Dic.count(t.EnabledInitiativeWeaponList->front()->m_config.m_id) > 0;
    auto usable = [](Button* b) { return b && b->interactable && b->gameObject()->activeInHierarchy() ? b : nullptr; };
    const BotChoice c = SmartChoice(offered, a);
    Button* b = nullptr;
    switch (c.kind) {
        case BotChoice::Kind::Pick: return options[size_t(c.index)];
        case BotChoice::Kind::Reroll: b = usable(ui->rerollBtn); break;
        case BotChoice::Kind::Skip: b = usable(ui->skipBtn); break;
        case BotChoice::Kind::Lock: b = usable(ui->lockBtn); break;
        case BotChoice::Kind::Banish: b = usable(BattleKit::ButtonAt(options[size_t(c.index)]->gameObject(), "banishBtn")); break;
    }
    // An action the screen does not offer now (the first level-up's guide): pick instead.
    return b ? b : options[size_t(SmartPick(offered))];
}

void BattleBot::Awake() { ins = this; }

// The check keeps a bot being destroyed from clearing the pointer to another one that has since
// taken its place.
void BattleBot::OnDestroy() {
    if (ins == this) ins = nullptr;
}

// The stick keeps the last value written, so it is centred here or the player would go on walking.
void BattleBot::OnDisable() { GameInput::stick = {}; }

void BattleBot::HandleInput() {
    if (isActiveAndEnabled()) PressScreens();
}

void BattleBot::ForgetRun() {
    lastPos_ = {};
    stuckTime_ = detourTime_ = wanderAngle_ = circleTime_ = 0;
    detour_ = {};
    circleSign_ = 1;
    reactTime_ = 0;
    bossWay_ = {};
}

void BattleBot::Update() {
    if (skill == Skill::Idle) GameInput::stick = {};
    else Steer();
}

void BattleBot::PressScreens() {
    // A rewarded video covers everything: a person waits for it, so the bot does too.
    if (SceneObject* video = Scene::Find("MainCanvas/HostVideoOverlay"); video && video->activeInHierarchy()) return;
    // The top-most interrupting screen is the last one created among the active ones; the HUD's
    // chest panels pause the battle too without being screens of their own.
    std::string top;
    // No break on a match: the last active screen that is not passive must win.
    for (const std::string& name : UIManager::ActiveScreens())
        if (!IsPassive(name)) top = name;
    Button* hudButton = nullptr;
    if (top.empty() && GameUI::ins) {
        if (GameUI::ins->boxUI && GameUI::ins->boxUI->activeInHierarchy()) hudButton = GameUI::ins->openBtn;
        else if (GameUI::ins->getUI && GameUI::ins->getUI->activeInHierarchy()) hudButton = GameUI::ins->closeBtn;
        if (hudButton) top = hudButton->gameObject()->name;
    }
    // The timer belongs to one screen, so a change of name restarts it. HUD panels are told apart
    // by the name of their button.
    if (top != lastScreen_) {
        lastScreen_ = top;
        screenTime_ = 0;
    }
    if (top.empty() || !GameConfig::Controllable) return;
    // Unscaled time keeps the count running if the game's time scale is zero. With readSeconds at
    // 0.6 and ticks of 0.25 s, the press falls on the third tick.
    screenTime_ += Time::unscaledDeltaTime;
    if (screenTime_ < readSeconds) return;
    // A screen that stays up after a click, as after a lock, gets its next press after another
    // full readSeconds.
    screenTime_ = 0;
    if (hudButton) {
        hudButton->Click();
    } else if (top == UIManager::StartUI) {
        if (StartUI::ins && StartUI::ins->startBtn) StartUI::ins->startBtn->Click();
    } else if (SceneObject* screen = UIManager::GetUI(top)) {
        if (Button* b = ChooseButton(screen)) b->Click();
    }
}

Button* BattleBot::ChooseButton(SceneObject* screen) {
    std::vector<Button*> buttons;
    CollectButtons(screen, buttons);
    if (buttons.empty()) return nullptr;
    // Level-up options first (a random one, as a player who reads them all might pick), then
    // confirming and closing; never paid videos when something else is offered, nor keeping replays.
    std::vector<Button*> options;
    for (Button* b : buttons)
        if (SceneObject* p = b->gameObject()->parent(); p && NameHas(p, "optionsParent")) options.push_back(b);
    if (!options.empty()) {
        if (skill == Skill::Idle) return options.front();
        if (skill == Skill::Smart)
            if (Button* b = SmartLevelUpButton(options)) return b;
        return options[size_t(Rng::Global().Range(0, int(options.size())))];
    }
    // Continuing comes first: a paused run is carried on, never ended by the bot ("backBtn" of
    // the pause screen ends it).
    static const char* kPreferred[] = {"continue", "ok", "Ok", "close", "Close", "back", "Back", "giveUp", "skip", "confirm", "get"};
    // The name part is the outer loop, so its place in the list beats button order: with
    // "closeBtn" before "continueBtn", the second is chosen. Matching is case-sensitive.
    for (const char* part : kPreferred)
        for (Button* b : buttons)
            if (NameHas(b->gameObject(), part)) return b;
    for (Button* b : buttons)
        if (!NameHas(b->gameObject(), "video") && !NameHas(b->gameObject(), "Video") && !NameHas(b->gameObject(), "Replay")) return b;
    return buttons.front();
}

void BattleBot::Steer() {
    // These checks must come before ChooseDirection, which dereferences Player::ins.
    if (GameConfig::IsPause || !GamePanel::ins || !Player::ins || GameInput::pointerHeld) {
        GameInput::stick = {};
        return;
    }
    Vec2 dir = ChooseDirection();
    // The stick reports y down.
    GameInput::stick = {dir.x, -dir.y};
}

// Call this once per tick: it advances the timers and lastPos_, and a second call would see no
// movement and count it as being stuck.
Vec2 BattleBot::ChooseDirection() {
    if (Vec2 fight; FightBoss(&fight)) return fight;
    const float dt = Time::deltaTime;
    const Vec2 me = GamePanel::PlayerPos();
    const PlayerInfo& live = Player::ins->playerInfo;

    // Crowds push: nearer enemies push harder.
    Vec2 away;
    int near = 0;
    if (EnemiesController::ins) {
        for (BaseEnemy* e : EnemiesController::ins->sortEnemyList) {
            // Stopping here relies on the list being sorted nearest first.
            if (e->distance > 4.5f) break;
            Vec2 d = me - e->Position2();
            // The floor avoids dividing by zero when an enemy stands on the player. Dividing by
            // the squared length gives a push of 1/distance: 2 at 0.5 units, 0.25 at 4.
            float len = std::max(d.Length(), 0.15f);
            away += d * (1.0f / (len * len));
            ++near;
        }
    }

    // Food when hurt, else the nearest gem (or any drop) pulls.
    Vec2 pull;
    const bool hungry = live.HP < 0.6f * live.MaxHP;
    if (DropsController::ins) {
        float best = 1e9f;
        for (const DropsController::Spot& d : DropsController::ins->Spots()) {
            if (!d.alive) continue;
            Vec2 to = d.position - me;
            float score = to.SqrLength();
            // Scores are squared distances. When hungry, a chicken 4 units away scores 16 * 0.05 =
            // 0.8 and beats a gem 1 unit away; otherwise it scores 12.8 and loses.
            if (d.type == ItemType::RoastChicken) score *= hungry ? 0.05f : 0.8f;
            if (score < best) {
                best = score;
                pull = to;
            }
        }
    }
    // One enemy 2 units away pushes with 1.25 and outweighs the pull of 0.8; at 4 units it pushes
    // with 0.625 and the drop wins.
    Vec2 want = away * 2.5f;
    if (pull.SqrLength() > 0) want += pull.Normalized() * (near > 0 ? 0.8f : 1.0f);

    // Nothing to do: drift in a slowly turning circle so the waves keep coming round.
    if (want.SqrLength() < 0.01f) {
        // At 0.4 radians a second, a full turn takes about 16 seconds.
        wanderAngle_ += dt * 0.4f;
        want = {std::cos(wanderAngle_), std::sin(wanderAngle_)};
        want *= 0.5f;
    }

    // A body stuck on a barrier walks sideways for a moment.
    if (Vec2::Distance(me, lastPos_) < 0.5f * 2.75f * dt) stuckTime_ += dt;
    else stuckTime_ = 0;
    // Updated after the distance check above, which needs the previous tick's position.
    lastPos_ = me;
    if (stuckTime_ > 0.4f && detourTime_ <= 0) {
        Vec2 n = want.Normalized();
        // Turns the wanted direction by 90 degrees to a random side: (1, 0) becomes (0, 1) or (0,
        // -1).
        detour_ = Rng::Global().Range(0, 2) ? Vec2{-n.y, n.x} : Vec2{n.y, -n.x};
        detourTime_ = 0.8f;
        stuckTime_ = 0;
    }
    // The detour replaces crowd and drop steering completely, and its direction stays fixed until
    // the 0.8 seconds run out.
    if (detourTime_ > 0) {
        detourTime_ -= dt;
        want = detour_;
    }
    return want.Normalized();
}
