#pragma once
#include <string>

#include "platform/Behaviour.h"

/// A line of text that floats up from the middle of the screen and vanishes after 2 s.
class FloatTextUI : public Behaviour {
public:
    void Awake() override;
    void Update() override;
    void SetText(const std::string& str);
    static void RegisterTemplate();

private:
    float life_ = 0;
};
