#pragma once
#include "services/BaseUI.h"

class Button;

/// The peas-role offer: role 3 for one rewarded video.
class VideoGetPeasUI : public BaseUI {
public:
    static inline VideoGetPeasUI* ins = nullptr;
    static constexpr int kPeasRole = 3;

    Button* videoBtn = nullptr;
    Button* closeBtn = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnShow(const UIArgs& args) override;
    void VideoBtnOnClick();
    /// The video was watched to the end.
    static void OnVideoComplete();

    static void RegisterTemplate();
};
