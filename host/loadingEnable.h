#pragma once
#include "platform/Behaviour.h"

/// Hides its object 2 seconds after its first frame.
class loadingEnable : public Behaviour {
public:
    void Start() override;

private:
    Routine HideLater();
};
