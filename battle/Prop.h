#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Behaviour.h"

class SpriteRenderer;

/// A breakable object standing on the battle map. Any player projectile that touches it opens it:
/// it drops a roast chicken or a coin and leaves the field until the controller revives it.
class Prop : public Behaviour {
public:
    bool isAlive = true;
    PropType propType = PropType::Torch;
    SpriteRenderer* spriteRenderer = nullptr;
    /// Alternative looks; one is taken at random each time the prop is activated.
    std::vector<std::string> sprites;
    /// Template of the pieces left for a moment where the prop broke ("" = none).
    std::string breakEffectTemplate;

    void OnEnable() override;
    /// Breaks the prop and asks for its drop; a broken prop ignores further contacts.
    void Open();

    /// The coin kind a value drops as: Gold_1 below 10, Gold_2 from 10.
    static ItemType CoinFor(int value);

private:
    void ShowBreak();
};
