#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/Math.h"

class BaseWeapon;
class SceneObject;

/// One held weapon's part in a run: what the result screen and a history row show.
struct WeaponLine {
    int id = 0;  ///< weapon config id (its sprite)
    int level = 0;
    int64_t damage = 0;
    int kills = 0;
    /// Run seconds it was held.
    float seconds = 0;
    /// Damage per second held (one second at least).
    float Dps() const;
};

/// The per-weapon table: icon and level, damage, share of the total, kills, damage per second.
namespace WeaponTable {
constexpr int kRows = 6;

std::vector<WeaponLine> FromRun(const std::vector<BaseWeapon*>& held, float runSeconds);
nlohmann::json ToJson(const std::vector<WeaponLine>& lines);
/// Lines from a stored table; damaged entries are skipped.
std::vector<WeaponLine> FromJson(const nlohmann::json& table);
/// 12345 stays "12345"; 123456 reads "123k", 1234567 "1.2M".
std::string Compact(int64_t value);

/// Builds the header and kRows rows ("row_0" …) under a node of `size` at `pos`.
SceneObject* Build(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
/// Fills the rows; shares are of `total` (the lines' sum when it is 0). Unused rows are hidden.
void Fill(SceneObject* table, const std::vector<WeaponLine>& lines, int64_t total);
}  // namespace WeaponTable
