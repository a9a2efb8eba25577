#pragma once
#include <string>
#include <vector>

#include "services/BaseUI.h"

class Button;
class Image;

/// The notice of a newly won role, with the choice to play it at once.
class LockRoleUI : public BaseUI {
public:
    Image* icon = nullptr;
    /// Pictures by role identifier.
    std::vector<std::string> icon_sprite;
    Button* closeBtn = nullptr;
    Button* selectBtn = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnShow(const UIArgs& args) override;

    static void RegisterTemplate();
};
