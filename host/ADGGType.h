#pragma once
#include "platform/Behaviour.h"

/// Hides its object shortly after each activation when ads are off (video buttons and the like).
class ADGGType : public Behaviour {
public:
    void OnEnable() override;

private:
    Routine HideIfAdsOff();
};
