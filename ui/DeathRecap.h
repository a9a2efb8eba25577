#pragma once
#include <deque>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "platform/Math.h"

class SceneObject;

/// What hurt the player in one source over the recap's window.
struct RecapLine {
    std::string source;  ///< as PlayerHit names it
    int hits = 0;
    float amount = 0;
};

/// The death recap of the result screen: the last hits by what dealt them, and the health line.
namespace DeathRecap {
/// Seconds before the end whose hits the recap lists.
constexpr float kWindow = 10;
constexpr int kLines = 4;

/// Hits of the last kWindow seconds before `endTime` by source: the final hit's source first,
/// then the most damage; at most kLines.
std::vector<RecapLine> Summarise(const std::deque<PlayerHit>& hits, float endTime);
/// The shown name of a source (an enemy kind or a boss skill).
std::string SourceName(const std::string& source);
/// Its picture; empty when there is none.
std::string SourceIcon(const std::string& source);

/// The health chart: a framed box of `size` holding a line of segments.
SceneObject* BuildChart(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
/// Draws `trail` (oldest first, one sample a second) against `maxHP`.
void FillChart(SceneObject* chart, const std::deque<float>& trail, float maxHP);
}  // namespace DeathRecap
