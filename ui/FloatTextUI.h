#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

/// A line of text that floats up from the middle of the screen and vanishes after 2 s.
class FloatTextUI : public Behaviour {
public:
    void Awake() override;
    void Update() override;
    void SetText(const std::string& str);
    /// Stays still in a screen's toast band of `band` size instead of floating up.
    void HoldInPlace(Vec2 band);
    static void RegisterTemplate();

private:
    float life_ = 0;
    bool held_ = false;
};
