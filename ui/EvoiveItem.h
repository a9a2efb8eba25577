#pragma once
#include "core/ConfigRecords.h"
#include "platform/Behaviour.h"

class Image;
class Label;

/// One row of the recipe list: weapon + item gives the evolved weapon.
class EvoiveItem : public Behaviour {
public:
    Image* weaponIcon_1 = nullptr;
    Image* weaponIcon_2 = nullptr;
    Image* weaponIcon_3 = nullptr;
    Label* nameTxt_1 = nullptr;
    Label* nameTxt_2 = nullptr;
    Label* nameTxt_3 = nullptr;

    void Awake() override;
    /// Fills the three pairs as "Lv.{level} {name}"; hides the row when a look-up fails.
    void Init(const WeaponFormula& formula);

    static void RegisterTemplate();
};
