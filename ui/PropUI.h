#pragma once
#include "services/BaseUI.h"

class Button;

/// A page about the things found on the field: what each prop is and what it gives.
class PropUI : public BaseUI {
public:
    Button* closeBtn = nullptr;

    void Awake() override;
    void Start() override;

    static void RegisterTemplate();
};
