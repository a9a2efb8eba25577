#pragma once
#include "services/BaseUI.h"

class Image;

/// The first screen of every launch: fills its bar for loadingTime seconds, then shows StartUI.
class LoadingUI : public BaseUI {
public:
    float loadingTime = 1.5f;
    Image* slider = nullptr;
    float time = 0;
    int state = -1;

    void OnShow(const UIArgs& args) override;
    void Start() override;
    void Update() override;
    void CheckUMengEvent();
    /// The bar's value, 0..1.
    float SliderValue() const;

    static void RegisterTemplate();
};
