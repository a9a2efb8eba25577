#pragma once
#include <string>

#include "core/MetaRecords.h"
#include "platform/Behaviour.h"

class Image;
class Label;

/// One row of the achievement list: description, reward and a tick once unlocked.
class AchievementItem : public Behaviour {
public:
    Image* bgImage = nullptr;
    Image* rewardImage = nullptr;
    Label* descTxt = nullptr;
    Label* rewardTxt = nullptr;
    /// Gold amount of a gold reward, else empty.
    Label* glodTxt = nullptr;
    /// The tick mark: opaque when unlocked, transparent otherwise.
    Image* gouImage = nullptr;
    std::string normalBgSprite = "ui/frame_received";
    std::string completeBgSprite = "ui/frame_achievement";

    Data_AchievementInfo m_info;
    bool isUnlock = false;

    void Awake() override;
    void Init(const Data_AchievementInfo& data);
    void Refresh();
    void OnClickItem();
    void OnClickItem_WithoutSound();

    /// Row height in the list, design px.
    static constexpr float kHeight = 190;
    static void RegisterTemplate();
};
