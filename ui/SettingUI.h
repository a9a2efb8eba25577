#pragma once
#include <string>

#include "services/BaseUI.h"

class Button;
class Toggle;

/// Settings: music, sound effects and floating damage numbers on or off, the comfort panel
/// (reduce flashing, text size, colour aid, screen effects, battery mode), and an about panel
/// behind four hidden buttons, and the licences page.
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
    SceneObject* comfortPanel = nullptr;
    Toggle* reduceFlashToggle = nullptr;
    Toggle* colourAidToggle = nullptr;
    Toggle* batteryToggle = nullptr;
    Button* textSizeBtn = nullptr;
    Button* effectsBtn = nullptr;
    SceneObject* kvrt = nullptr;
    /// The open-source licences of what this build carries, behind `licencesBtn`.
    SceneObject* licencesPanel = nullptr;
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
    /// 100 → 125 → 150 → 100 %.
    void OnClickTextSize();
    /// 100 → 50 → 0 → 100 %.
    void OnClickEffects();

    /// Puts the saved comfort settings into effect (text size, frame rate); called at start-up
    /// and after every change.
    static void ApplyComfort();
    /// The screen's ribbon, hidden under a panel that brings its own.
    void ShowHeader(bool shown);

    /// The about panel's text: version and the seed of this process's random source.
    static std::string AboutText();
    /// One line per library and font this build carries, with its licence.
    static std::string LicencesText();

    static void RegisterTemplate();
};
