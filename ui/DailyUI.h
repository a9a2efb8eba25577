#pragma once
#include <string>
#include <vector>

#include "services/BaseUI.h"

class Button;
class DailyItem;
class Label;

/// Today's daily tasks: progress, the reward buttons and the time left until new tasks.
class DailyUI : public BaseUI {
public:
    static inline DailyUI* ins = nullptr;

    std::string itemPre = "DailyItem";
    SceneObject* itemParent = nullptr;
    Button* backBtn = nullptr;
    Label* goldText = nullptr;
    /// Target of the flying gold.
    SceneObject* goldIcon = nullptr;
    /// Time left until the tasks are drawn again.
    Label* timeTxt = nullptr;
    /// Rows in display order.
    std::vector<DailyItem*> dailyItems;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void RefreshUI();
    /// Shows and saves a reward the row has taken: `num` gold when `type` is 0.
    void GetReward(int type, int num);
    /// "HH:MM:SS".
    static std::string FormatCountdown(int seconds);

    static void RegisterTemplate();

private:
    void BuildRows();
    /// Draws new tasks once the date has changed while the game runs.
    void CheckRollOver();
    void MoveRow(DailyItem* item, size_t index);
    void LayoutRows();
    int shownSeconds_ = -1;
};
