#pragma once
#include <array>

#include "services/BaseUI.h"

class Button;

/// The seven-day sign-in table, shown on top of the start screen: sign in for the day's gold,
/// or twice that after a rewarded video.
class SigninUI : public BaseUI {
public:
    static inline SigninUI* ins = nullptr;

    /// Day items "day_1" … "day_7", each with "rewardDesc", "mask" (taken) and "light" (today).
    std::array<SceneObject*, 7> itemArr{};
    Button* normalBtn = nullptr;
    Button* doubleBtn = nullptr;
    Button* closeBtn = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void RefreshUI();
    void OnSignin(bool isDouble);
    /// Takes today's sign-in and pays it; refused when today is already taken.
    void GetReward(bool isDouble);

    static void RegisterTemplate();
};
