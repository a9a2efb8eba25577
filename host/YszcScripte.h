#pragma once
#include "platform/Behaviour.h"

/// The privacy-policy button: offered only by a domestic store build.
class YszcScripte : public Behaviour {
public:
    void Start() override;
    void clickMore();
};
