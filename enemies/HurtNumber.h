#pragma once
#include <string>

#include "core/Enums.h"
#include "platform/Renderer.h"
#include "services/EffectsController.h"

class WorldText;

/// A floating damage or heal number: rises 0.3 units over its one-second life, also while
/// paused, then goes back to the "HurtNumber" pool.
class HurtNumber : public BaseEffect {
public:
    static constexpr Color COLOR_RED{255, 103, 103, 255};
    static constexpr Color COLOR_WHITE{181, 181, 181, 255};
    static constexpr Color COLOR_GREEN{128, 255, 128, 255};

    WorldText* text = nullptr;
    /// Seconds left.
    float life = 1;

    void Init(const std::string& str, FloatNumberType type);
    void InitGreen(const std::string& data);
    void OnDesObj() override;
    void Update() override;

    /// Registers the "HurtNumber" template and installs the effects controller's number hook.
    static void RegisterTemplate();
};
