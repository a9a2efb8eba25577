#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/Enums.h"
#include "core/PlayerInfo.h"
#include "services/BaseUI.h"

class BaseWeapon;
class BasePassiveWeapon;
class Button;

/// One candidate of a level-up: the weapon or the passive item it would upgrade.
struct LevelUpOptionStruct {
    LevelUpOptionType type = LevelUpOptionType::InitiativeWeapon;
    BaseWeapon* weapon = nullptr;          ///< set for InitiativeWeapon (not owned)
    BasePassiveWeapon* passive = nullptr;  ///< set for PassiveWeapon (not owned)
};

/// The level-up choice: a few random upgrades of the run's weapons and items, an evolution
/// when a recipe is complete, or a medical kit and a purse when nothing is left. The run's
/// level-up actions steer it: a re-roll draws again, a banish takes a weapon or item out of the
/// run's offers, a skip takes a little gold and experience instead, a lock keeps the offer for the
/// next level-up. A card counts only a tap that began a moment after the screen opened.
class LevelUpUI : public BaseUI {
public:
    static inline LevelUpUI* ins = nullptr;

    SceneObject* optionsParent = nullptr;
    /// Template name of one option button.
    std::string optionTemplate = "LevelUpUI_Option";
    Button* exchangeBtn = nullptr;
    /// The free actions; each card's "banishBtn" banishes what it offers.
    Button* rerollBtn = nullptr;
    Button* skipBtn = nullptr;
    Button* lockBtn = nullptr;
    SceneObject* ligth = nullptr;
    SceneObject* allBtn = nullptr;
    Button* evolveBtn = nullptr;
    SceneObject* evolveUI = nullptr;
    Button* evolveCloseBtn = nullptr;
    SceneObject* titleUI = nullptr;
    /// The light's angle, degrees.
    float num = 0;
    /// Guide cursor position and seconds since it last moved.
    int showState = 0;
    float showtime = 0;

    /// What the buttons show, in order (scripts read it).
    struct ShownOption {
        std::string kind;  ///< "weapon", "passive", "evolution", "medkit", "purse"
        std::string type;  ///< enumeration name of the weapon or item; "" for the fallbacks
        std::string name;
        std::string levelDesc;
        /// What the pick changes, before and after ("伤害 12 → 15"); "" when nothing is counted.
        std::string change;
    };
    std::vector<ShownOption> shown;
    /// The card the arrows or the stick chose (Enter or A presses it).
    int selected = 0;

    /// Seconds after the screen opens before a tap on it counts.
    static constexpr float kArmSeconds = 0.35f;
    /// What a skip gives: gold into the run, and this share of the current level's experience.
    static constexpr int kSkipGold = 10;
    static constexpr float kSkipExpShare = 0.2f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Update() override;
    void OnShow(const UIArgs& args) override;
    void HideUI(const UIArgs& args) override;

    /// Shown and not on its way out (hiding animates for a moment).
    bool IsOpen() const;
    void InitUI();
    void DestroyOptionBtns();
    /// The option cards on show, in order (buttons on their way out left aside).
    std::vector<SceneObject*> Cards() const;
    /// Runs action after duration seconds of scaled time.
    void WaitForSeconds(float duration, std::function<void()> action);
    void CheckUMengEvent();

    /// The actions, as their buttons run them; false when not allowed now (none left, nothing to
    /// act on, the screen closing).
    bool Reroll();
    /// Banishes the weapon or item of card `index` and draws another in its place.
    bool Banish(size_t index);
    bool Skip();
    bool Lock();
    /// This screen's offer is kept for the next level-up.
    bool Locked() const { return locked_; }
    /// Ticks since the screen opened, on the tick clock a replay repeats.
    int64_t OpenTicks() const;
    /// True once a tap that begins now would count.
    bool Armed() const;
    /// The candidates of the prepared record (steps 2 and 3 of the option rules).
    static std::vector<LevelUpOptionStruct> BuildPool(const PlayerInfo& t);
    /// How many to draw from the pool, after topping up at low levels (may append to pool).
    static int DrawCount(const PlayerInfo& t, std::vector<LevelUpOptionStruct>& pool);
    /// The first held weapon whose recipe is complete, or null.
    static BaseWeapon* FindEvolvable(const PlayerInfo& t);
    static bool IsBanished(const PlayerInfo& t, const LevelUpOptionStruct& o);
    /// "伤害 12 → 15"-style lines for what upgrading changes ("" when the card is a new pick).
    static std::string WeaponChange(const BaseWeapon& w);
    static std::string PassiveChange(const BasePassiveWeapon& p);
    static void RegisterTemplate();

private:
    Routine WaitRoutine(float duration, std::function<void()> action);
    /// The offer's draw: a kept (locked) offer first, then random draws up to the count.
    void DrawOffer();
    /// Makes the cards of the current offer and refreshes the action bar.
    void BuildCards();
    void RefreshActions();
    void HandleKeys();
    /// A listener's press counts: not during the closing, and not a tap that began too early.
    bool PressCounts() const;
    LevelUpOptionStruct DrawOne(std::vector<LevelUpOptionStruct>& pool);
    SceneObject* NewOption(const std::string& bg);
    void AddWeaponOption(BaseWeapon* w);
    void AddPassiveOption(BasePassiveWeapon* p);
    void AddFallbackOptions();
    void AddEvolutionOption(BaseWeapon* w);
    void OnChoose(const LevelUpOptionStruct& o);
    void OnEvolve(BaseWeapon* w);
    void Resume();
    bool choosing_ = false;
    bool closing_ = false;
    /// The drawn options (weapons and items), in card order; the evolution and fallbacks are not in it.
    std::vector<LevelUpOptionStruct> offer_;
    bool locked_ = false;
    int64_t openedFrame_ = 0;
    /// The stick has come back to the middle since it last moved the selection.
    bool stickFree_ = true;
    /// Arrows or a stick have been used: the chosen card shows its frame (a finger needs none).
    static inline bool keysUsed_ = false;
};
