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
/// when a recipe is complete, or a medical kit and a purse when nothing is left.
class LevelUpUI : public BaseUI {
public:
    static inline LevelUpUI* ins = nullptr;

    SceneObject* optionsParent = nullptr;
    /// Template name of one option button.
    std::string optionTemplate = "LevelUpUI_Option";
    Button* exchangeBtn = nullptr;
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
    };
    std::vector<ShownOption> shown;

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
    /// Runs action after duration seconds of scaled time.
    void WaitForSeconds(float duration, std::function<void()> action);
    void CheckUMengEvent();

    /// The candidates of the prepared record (steps 2 and 3 of the option rules).
    static std::vector<LevelUpOptionStruct> BuildPool(const PlayerInfo& t);
    /// How many to draw from the pool, after topping up at low levels (may append to pool).
    static int DrawCount(const PlayerInfo& t, std::vector<LevelUpOptionStruct>& pool);
    /// The first held weapon whose recipe is complete, or null.
    static BaseWeapon* FindEvolvable(const PlayerInfo& t);

    static void RegisterTemplate();

private:
    Routine WaitRoutine(float duration, std::function<void()> action);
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
};
