#pragma once
#include "platform/Behaviour.h"

/// The more-games button: offered only by a domestic store build that has the page.
class MoreScript : public Behaviour {
public:
    void Start() override;
    void clickMore();
};
