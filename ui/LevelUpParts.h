#pragma once
// Internals shared by the level-up screen's files (LevelUpUI, LevelUpCards, LevelUpLayout).
#include <cmath>
#include <string>

#include "services/AudioManager.h"
#include "ui/BattleKit.h"

namespace LevelUpParts {
constexpr float kCardW = 990, kCardH = 292, kCardStep = 310;

inline void Click() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
}

inline std::string Number(float v) { return BattleKit::Shortest(std::round(v * 100) / 100); }
}  // namespace LevelUpParts
