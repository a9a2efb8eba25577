#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

/// A line of text shown for 2 s: held in the toast band of the screen on top (a node named
/// "toastBand", where it covers nothing the screen shows), following it when the screens change;
/// floating up from the middle where the screen names none. Toasts take turns; words already on show
/// or waiting are not shown twice.
class FloatTextUI : public Behaviour {
public:
    void Awake() override;
    void Update() override;
    void SetText(const std::string& str);
    /// Waits for the toasts before it (called once its text is set).
    void TakeTurn();
    /// Seconds until it is gone, its turn to wait included.
    float TimeLeft() const { return wait_ + kLife - life_; }
    static void RegisterTemplate();

private:
    static constexpr float kLife = 2.0f;
    std::string Text() const;
    void Place();
    float life_ = 0;
    float wait_ = 0;
    bool held_ = false;
};
