/*
 * Turns the player's recorded hits and health samples into what the death recap shows. Summarise
 * groups recent hits by source and ranks them, and the source keys it returns go to SourceName and
 * SourceIcon for the shown name and picture. The chart works in two steps: BuildChart creates a
 * fixed pool of hidden line segments, and FillChart finds them by name, then places, turns and
 * shows as many as the samples need.
 */
#include "ui/DeathRecap.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/ShownText.h"
#include "platform/UI.h"
#include "ui/BattleKit.h"
#include "services/ScreenKit.h"

namespace {
struct Source {
    // Must equal the text in PlayerHit::source exactly, case included; a source with no match gets
    // the unknown name and an empty icon.
    const char* key;
    ShownText name;
    const char* icon;
};
// Enemy kinds by their enumeration names, then the boss and its skills.
const Source kSources[] = {
    {"Bat", ShownText{"蝙蝠"}, "enemy/Bat"},
    {"Zombie_1", ShownText{"僵尸"}, "enemy/Zombie_1"},
    {"Zombie_2", ShownText{"壮僵尸"}, "enemy/Zombie_2"},
    {"Bat_box", ShownText{"宝箱蝙蝠"}, "enemy/Bat_box"},
    {"skeleton_1", ShownText{"骷髅"}, "enemy/skeleton_1"},
    {"ghost_1", ShownText{"幽灵"}, "enemy/ghost_1"},
    {"mantis_box", ShownText{"宝箱螳螂"}, "enemy/mantis_box"},
    {"Hulk", ShownText{"巨人"}, "enemy/Hulk"},
    {"white_hulk", ShownText{"白巨人"}, "enemy/white_hulk"},
    {"Gargouille", ShownText{"石像鬼"}, "enemy/Gargouille"},
    {"bigmantis_box", ShownText{"大螳螂"}, "enemy/bigmantis_box"},
    {"Halfhuman", ShownText{"半兽人"}, "enemy/Halfhuman"},
    {"Big_Halfhuman", ShownText{"大半兽人"}, "enemy/Big_Halfhuman"},
    {"flowers", ShownText{"花丛"}, "enemy/flowers"},
    {"Bats", ShownText{"蝙蝠群"}, "enemy/Bats"},
    {"mummy", ShownText{"木乃伊"}, "enemy/mummy"},
    {"big_mummy", ShownText{"大木乃伊"}, "enemy/big_mummy"},
    {"flower", ShownText{"怪花"}, "enemy/flower"},
    {"purple_flower", ShownText{"紫花"}, "enemy/purple_flower"},
    {"Elite_Bat", ShownText{"精英蝙蝠"}, "enemy/Elite_Bat"},
    {"whiteBat_box", ShownText{"白宝箱蝙蝠"}, "enemy/whiteBat_box"},
    {"whiteBat", ShownText{"白蝙蝠"}, "enemy/whiteBat"},
    {"Flower_chomperBoss", ShownText{"食人花苗"}, "enemy/Flower_chomperBoss"},
    {"boss", ShownText{"食人花王"}, "boss/full"},
    {"boss_fog", ShownText{"食人花王·毒雾"}, "boss/fog_0"},
    {"boss_summon", ShownText{"食人花王·召唤"}, "boss/full"},
    {"boss_venom", ShownText{"食人花王·毒液"}, "boss/full"},
    {"boss_vine", ShownText{"食人花王·藤蔓"}, "boss/roots"},
    {"boss_charge", ShownText{"食人花王·冲撞"}, "boss/full"},
};
const ShownText kUnknown{"未知"};

const Source* Find(const std::string& key) {
    for (const Source& s : kSources)
        if (key == s.key) return &s;
    return nullptr;
}

constexpr float kLineWidth = 6;
}  // namespace

namespace DeathRecap {
// Expects `hits` oldest first, since the last entry is taken as the killing one. Empty input gives
// an empty list.
std::vector<RecapLine> Summarise(const std::deque<PlayerHit>& hits, float endTime) {
    std::vector<RecapLine> lines;
    for (const PlayerHit& h : hits) {
        // The window's edge is included: with endTime 60, a hit at 50 counts and one at 49.9 does
        // not. Hits that took no health are dropped.
        if (h.time < endTime - kWindow || h.amount <= 0) continue;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const RecapLine& l) { return l.source == h.source; });
        // Takes the iterator insert returns, because the vector may have moved its storage.
        if (it == lines.end()) it = lines.insert(lines.end(), {h.source, 0, 0});
        it->hits++;
        it->amount += h.amount;
    }
    const std::string killer = hits.empty() ? "" : hits.back().source;
    // The killer's line leads whatever its damage: Bat 30, Hulk 50 and a final mummy hit of 10
    // give mummy, Hulk, Bat. Equal amounts keep the order in which the sources first hit.
    std::stable_sort(lines.begin(), lines.end(), [&](const RecapLine& a, const RecapLine& b) {
        if ((a.source == killer) != (b.source == killer)) return a.source == killer;
        return a.amount > b.amount;
    });
    // Cut only after sorting, so the killer stays and the smallest amounts drop out.
    if (lines.size() > size_t(kLines)) lines.resize(size_t(kLines));
    return lines;
}

std::string SourceName(const std::string& source) {
    const Source* s = Find(source);
    return s ? std::string(s->name) : std::string(kUnknown);
}

std::string SourceIcon(const std::string& source) {
    const Source* s = Find(source);
    return s ? s->icon : "";
}

SceneObject* BuildChart(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject* chart = UIBuild::Node(parent, name, anchor, pos, size);
    ScreenKit::Slice(UIBuild::AddImage(chart, "ui/panel_inset"), 32, 1.0f);
    chart->GetComponent<Image>()->raycastTarget = false;
    // Inset by 20 px on each side, so the line stays clear of the frame.
    SceneObject* plot = UIBuild::Node(chart, "plot", {0.5f, 0.5f}, {0, 0}, {size.x - 40, size.y - 40});
    // Half-health guide.
    UIBuild::AddImage(UIBuild::Node(plot, "half", {0.5f, 0.5f}, {0, 0}, {size.x - 40, 2}), "", Color::Hex(0x8a5a2b).WithAlpha(70))
        ->raycastTarget = false;
    // One segment joins two neighbouring samples, so this pool can draw kRecapSeconds + 1 samples.
    // FillChart relies on these names and on the top-left anchor.
    for (int i = 0; i < int(Player::kRecapSeconds); ++i) {
        SceneObject* seg = UIBuild::Node(plot, "seg_" + std::to_string(i), {0, 0}, {0, 0}, {1, kLineWidth});
        UIBuild::AddImage(seg, "", Color::Hex(0xd8402c))->raycastTarget = false;
        seg->SetActive(false);
    }
    return chart;
}

void FillChart(SceneObject* chart, const std::deque<float>& trail, float maxHP) {
    SceneObject* plot = chart ? chart->Find("plot") : nullptr;
    if (!plot) return;
    const Vec2 box = plot->rect()->sizeDelta;
    const int samples = int(trail.size());
    const float step = box.x / std::max(1.0f, Player::kRecapSeconds);
    // The newest sample sits at the right edge; a short run starts further right.
    auto at = [&](int i) {
        // Health above the maximum or below 0 stays inside the box, and a maximum of 0 draws along
        // the bottom. With a step of 20 in a box 600 wide, three samples sit at x 560, 580 and
        // 600.
        const float fraction = maxHP > 0 ? std::clamp(trail[size_t(i)] / maxHP, 0.0f, 1.0f) : 0;
        return Vec2{box.x - step * float(samples - 1 - i), box.y * (1 - fraction)};
    };
    for (int k = 0; k < int(Player::kRecapSeconds); ++k) {
        SceneObject* seg = plot->Find("seg_" + std::to_string(k));
        if (!seg) continue;
        const bool used = k + 1 < samples;
        // Hides surplus segments too, so a chart can be filled again with a shorter trail. A
        // single sample draws no line.
        seg->SetActive(used);
        if (!used) continue;
        const Vec2 a = at(k), b = at(k + 1);
        const Vec2 d = b - a;
        seg->rect()->anchoredPosition = (a + b) * 0.5f;
        // The extra half line width makes neighbouring segments overlap, which closes the gaps at
        // bends.
        seg->rect()->sizeDelta = {d.Length() + kLineWidth / 2, kLineWidth};
        // y grows downwards in the box, so the angle's sign is turned: a drop of 20 over a step of
        // 20 gives -45 degrees.
        seg->localRotation = -std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    }
}
}  // namespace DeathRecap
