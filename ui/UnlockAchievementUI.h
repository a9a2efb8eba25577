#pragma once
#include <string>
#include <vector>

#include "core/MetaRecords.h"
#include "services/BaseUI.h"

class Button;
class Label;

/// A pending achievement and its row on the unlock notice.
struct UnlockAchievementItemInfo {
    Data_AchievementInfo data;
    SceneObject* obj = nullptr;
};

/// The notice of newly unlocked achievements, shown by the start screen's follow-up queue: one
/// summary listing each with its reward, scrolling when long. It pays them all when it is set up.
class UnlockAchievementUI : public BaseUI {
public:
    static inline UnlockAchievementUI* ins = nullptr;

    /// Row template name (children "RewardIcon", "nameTxt", "descTxt" and "rewardNameTxt", an
    /// image of its own).
    std::string itemPre = "UnlockAchievementItem";
    SceneObject* itemParent = nullptr;
    /// How many were unlocked, and the gold they pay together.
    Label* indexTxt = nullptr;
    Label* descTxt = nullptr;
    Button* closeBtn = nullptr;
    std::vector<UnlockAchievementItemInfo> tempAchievementList;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnShow(const UIArgs& args) override;
    void HideUI(const UIArgs& args) override;

    /// The part after the first full-width colon, or the whole text.
    static std::string GetRewardDesc(const std::string& desc);
    /// Grants one reward into saved progress; a gold reward redraws the gold counters.
    static void GetReward(const Data_AchievementInfo& data);
    static constexpr float kRowHeight = 150;
    static constexpr float kRowGap = 14;

    static void RegisterTemplate();

private:
    void LayoutRows();
    Routine BringToFront();
};
