#pragma once
#include <optional>

#include "platform/Math.h"
#include "services/BaseUI.h"

class Button;

/// The gold offer: 1000 gold for a rewarded video, coins flying to the counter that asked.
class GetGoldUI : public BaseUI {
public:
    static inline GetGoldUI* ins = nullptr;
    static constexpr int kReward = 1000;

    Button* getBtn = nullptr;
    Button* closeBtn = nullptr;
    /// Screen rectangle of the gold counter to fly to; empty when the asker named none.
    std::optional<RectF> targetPos;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// args[0], when given, is the counter's scene object (SceneObject* or ObjectHandle).
    void OnShow(const UIArgs& args) override;
    void GetBtnOnClick();
    void CloseBtnOnClick();

    static void RegisterTemplate();
};
