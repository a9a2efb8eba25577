#pragma once
#include "enemies/BaseBoss.h"

/// The chomper boss of the boss level: fog, summon, venom and vine. Beating it reveals role 5.
class Boss_Chomper : public BaseBoss {
public:
    static inline const char* TemplateName = "Boss_Chomper";
    /// The role its death makes available for unlocking.
    static constexpr int RevealedRole = 5;

    void InitBossInfo() override;
    void Died() override;

    /// Registers the boss template and its bullets.
    static void RegisterTemplates();
};
