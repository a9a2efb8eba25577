#pragma once
#include <string>

#include "core/MetaRecords.h"
#include "platform/Behaviour.h"

class Button;
class Image;
class Label;

/// One row of the daily-task screen: the task, its progress and its reward button.
class DailyItem : public Behaviour {
public:
    Label* nameTxt = nullptr;
    Label* descTxt = nullptr;
    Label* rewardNumTxt = nullptr;
    Label* progressTxt = nullptr;
    Image* rewardIconImg = nullptr;
    SceneObject* progressObj = nullptr;
    SceneObject* getRewardBtnObj = nullptr;
    SceneObject* receivedObj = nullptr;
    Button* getRewardBtn = nullptr;
    Image* bg = nullptr;
    std::string normalBg = "ui/frame_daily";
    std::string receivedBg = "ui/frame_received";

    Data_DailyTaskInfo m_info;

    void Awake() override;
    void Init(const Data_DailyTaskInfo& info);
    void RefreshUI();
    /// The reward button: takes the reward once the task is finished; refused otherwise.
    void GetReward();

    /// Row height in the list, design px.
    static constexpr float kHeight = 250;
    static void RegisterTemplate();
};
