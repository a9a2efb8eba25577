#pragma once
#include <string>

#include "services/BaseUI.h"

class Button;
class Toggle;

/// Settings: music, sound effects and floating damage numbers on or off, and an about panel
/// behind four hidden buttons.
class SettingUI : public BaseUI {
public:
    static inline SettingUI* ins = nullptr;
    static constexpr int kHiddenButtons = 4;

    Button* backBtn = nullptr;
    /// Each toggle's first child is its "off" mark.
    Toggle* bgmToggle = nullptr;
    Toggle* soundToggle = nullptr;
    Toggle* floatTextToggle = nullptr;
    Button* kvrtBtn[kHiddenButtons] = {};
    SceneObject* kvrt = nullptr;
    /// Hidden-button presses since the screen was last activated.
    int state = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnClickToggle_BGM(bool isOn);
    void OnClickToggle_Sound(bool isOn);
    void OnClickToggle_FloatText(bool isOn);
    void CheckKVRT();

    /// The about panel's text: version, the seed of this process's random source, licences.
    static std::string AboutText();

    static void RegisterTemplate();
};
