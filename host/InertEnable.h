#pragma once
#include "platform/Behaviour.h"

/// Asks for an interstitial each time its object is activated, once enough activations have
/// been counted since start-up.
class InertEnable : public Behaviour {
public:
    bool isdelay = false;
    /// Activations of every InertEnable object since start-up.
    static inline int intime = 0;

    void OnEnable() override;

private:
    void Check();
    Routine Delayed();
};
