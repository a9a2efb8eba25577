#pragma once
#include <string>
#include <vector>

#include "services/BaseUI.h"

class AchievementItem;
class Button;
class Image;
class Label;

/// The list of every achievement with its state, and a detail panel for the chosen one.
class AchievementUI : public BaseUI {
public:
    static inline AchievementUI* ins = nullptr;

    /// Row template name.
    std::string itemPre = "AchievementItem";
    /// The scrolled content the rows hang under.
    SceneObject* itemParent = nullptr;
    Label* unlockCountTxt = nullptr;
    SceneObject* selectTip = nullptr;
    Image* nowAchievementBgImage = nullptr;
    Image* nowAchievementIconImage = nullptr;
    Label* nowAchievementDescTxt = nullptr;
    Label* nowAchievementRewardTxt = nullptr;
    Button* backBtn = nullptr;
    std::vector<AchievementItem*> achievementItemList;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnShow(const UIArgs& args) override;
    void SelectItem(SceneObject* go, const std::string& sprite, const std::string& desc, const std::string& reward,
                    bool isUnlock);
    /// The unlocked count: "已完成  {0}/{1}".
    static std::string UnlockCountText(size_t unlocked, size_t total);

    static void RegisterTemplate();

private:
    /// One row per frame, from where the list stands (a screen left early finishes later).
    Routine CreateRows();
    RoutineId rows_ = 0;
};
