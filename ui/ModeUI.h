#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RunModes.h"
#include "services/BaseUI.h"

class Button;
class Label;

/// The choice of the next run: standard, short, endless or the day's challenge, and the difficulty
/// tier (up to the highest one opened). Its start button starts the run as the start screen's does.
class ModeUI : public BaseUI {
public:
    static inline const std::string Name = "ModeUI";
    /// One button per mode, in RunModes::kModes order ("normalBtn", "shortBtn", "endlessBtn", "dailyBtn").
    std::vector<Button*> modeBtns;
    Button* tierDownBtn = nullptr;
    Button* tierUpBtn = nullptr;
    Button* startBtn = nullptr;
    Button* closeBtn = nullptr;
    Label* infoTxt = nullptr;
    Label* tierTxt = nullptr;
    Label* tierInfoTxt = nullptr;

    void Awake() override;
    void Start() override;
    void OnShow(const UIArgs& args) override;
    void Refresh();

    /// "标准 · 难度 2" for the start screen's mode button and the result screen (a tier below 0
    /// leaves it out); with modeName false, `mode` is shown as it is (a role's name).
    static std::string ChoiceText(const std::string& mode, int tier, bool modeName = true);
    /// The day's challenge with today's best kept result, for the daily card.
    static std::string DailyText();
    static void RegisterTemplate();
    /// The state fields "mode" and "tier".
    static void AddStateFields();
    /// Adds the daily run's challenge (date, seed, role, tier, the day's best) to the "daily" state field.
    static void AddDailyRunState(nlohmann::ordered_json& out);
    /// The run in play while a battle is up; otherwise what the next run starts with.
    static const RunModes::Run& CurrentOrChosen();

private:
    void Choose(const std::string& mode);
    void StepTier(int by);
};
