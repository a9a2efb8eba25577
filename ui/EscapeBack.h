#pragma once
#include "platform/Behaviour.h"

/// Put on a screen's way-back button: Escape presses it, as a tap would, while it is on screen.
/// One press per frame at most, so two screens' buttons never both go back at once.
class EscapeBack : public Behaviour {
public:
    void Update() override;
};
