/*
 * Turns the weapons held in a run into plain lines, converts those to and from JSON, and shows
 * them in a table of fixed rows. FromRun takes the snapshot; Build creates the nodes once, and
 * Fill can then be called repeatedly to write lines into them. Fill finds rows and cells by name,
 * so the names in both must agree. Lines beyond kRows are not shown.
 */
#include "ui/WeaponTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/UI.h"
#include "services/ResourceUtils.h"
#include "ui/BattleKit.h"
#include "services/ScreenKit.h"
#include "weapons/BaseWeapon.h"

namespace {
constexpr float kHeader = 50;
/// The tallest a row grows; a shorter table shares its height among the rows.
constexpr float kRowHeight = 70;
constexpr float kBarWidth = 120;
const Color kBarBack = Color::Hex(0xd9c49a);
const Color kBar = Color::Hex(0xe0672f);

struct Column {
    const char* name;
    const char* caption;
    float x, width;
};
// x: column centre from the table's left edge.
constexpr Column kColumns[] = {{"damage", "伤害", 270, 200}, {"share", "占比", 480, 220}, {"kills", "击败", 680, 160},
                               {"dps", "秒伤", 850, 160}};

Label* Cell(SceneObject* parent, const std::string& name, const std::string& text, float x, float width, float size, Color c) {
    // The cell is 10 lower than its row, with the row counted as 70 at most: 40 in the 50-high
    // header, 60 in a full row.
    Label* l = BattleKit::Caption(parent, name, text, {0, 0.5f}, {x, 0}, {width, std::min(kRowHeight, parent->rect()->sizeDelta.y) - 10}, size, c);
    l->outlineWidth = 0;
    return l;
}
}  // namespace

// The one-second floor avoids division by zero and inflated rates: 50 damage in 0.2 seconds reads
// 50, not 250.
float WeaponLine::Dps() const { return float(damage) / std::max(1.0f, seconds); }

namespace WeaponTable {
std::vector<WeaponLine> FromRun(const std::vector<BaseWeapon*>& held, float runSeconds) {
    std::vector<WeaponLine> lines;
    // Keeps the order of held, whose pointers must not be null. A weapon held since second 40 of a
    // 100-second run gets 60 seconds; a start later than runSeconds gives 0.
    for (const BaseWeapon* w : held)
        lines.push_back({w->m_config.m_id, w->weaponInfo.Level, w->damage, w->kills, std::max(0.0f, runSeconds - w->heldSince)});
    return lines;
}

nlohmann::json ToJson(const std::vector<WeaponLine>& lines) {
    nlohmann::json out = nlohmann::json::array();
    for (const WeaponLine& l : lines)
        out.push_back({{"id", l.id}, {"level", l.level}, {"damage", l.damage}, {"kills", l.kills}, {"seconds", l.seconds}});
    return out;
}

std::vector<WeaponLine> FromJson(const nlohmann::json& table) {
    std::vector<WeaponLine> lines;
    if (!table.is_array()) return lines;
    for (const nlohmann::json& e : table) {
        // Only the integer id is required. The other fields become 0 when absent, and negative
        // damage, kills and seconds are raised to 0.
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) continue;
        WeaponLine l;
        l.id = e["id"].get<int>();
        l.level = e.value("level", 0);
        // value() reads the number as the type of its default, so int64_t(0) keeps damage beyond
        // the int range intact.
        l.damage = std::max<int64_t>(0, e.value("damage", int64_t(0)));
        l.kills = std::max(0, e.value("kills", 0));
        l.seconds = std::max(0.0f, e.value("seconds", 0.0f));
        lines.push_back(l);
    }
    return lines;
}

std::string Compact(int64_t value) {
    char buf[32];
    if (value < 100000) return std::to_string(value);
    // Integer division cuts rather than rounds, so 999999 reads "999k" and never "1000k". The cast
    // matches %lld on platforms where int64_t is a different type.
    if (value < 1000000) std::snprintf(buf, sizeof buf, "%lldk", (long long)(value / 1000));
    else std::snprintf(buf, sizeof buf, "%.1fM", double(value) / 1e6);
    return buf;
}

SceneObject* Build(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    using namespace BattleKit;
    SceneObject* table = UIBuild::Node(parent, name, anchor, pos, size);
    SceneObject* head = UIBuild::Node(table, "head", {0, 0}, {size.x / 2, kHeader / 2}, {size.x, kHeader});
    Cell(head, "weapon", "武器", 80, 150, 36, ScreenKit::kBrown);
    for (const Column& c : kColumns) Cell(head, c.name, c.caption, c.x, c.width, 36, ScreenKit::kBrown);
    // A table 350 high leaves 300 for six rows, 50 each; from 470 upwards the rows stay at 70 and
    // the rest is left empty.
    const float rowHeight = std::min(kRowHeight, (size.y - kHeader) / float(kRows));
    for (int i = 0; i < kRows; ++i) {
        SceneObject* row = UIBuild::Node(table, "row_" + std::to_string(i), {0, 0},
                                         {size.x / 2, kHeader + rowHeight * (float(i) + 0.5f)}, {size.x, rowHeight});
        if (i % 2 == 0) UIBuild::AddImage(row, "", Color::Hex(0x8a5a2b).WithAlpha(28))->raycastTarget = false;
        Decor(row, "icon", "", {0, 0.5f}, {50, 0}, {rowHeight - 8, rowHeight - 8});
        Cell(row, "level", "", 125, 70, 30, Color::Hex(0x8a5a2b));
        Cell(row, "damage", "", kColumns[0].x, kColumns[0].width, 40, ScreenKit::kBrown)->halign = HAlign::Right;
        // Bar and percentage share one column: the bar spans 380 to 500 and the text box 505 to
        // 605, so they do not overlap.
        SceneObject* bar = UIBuild::Node(row, "bar", {0, 0.5f}, {kColumns[1].x - 40, 0}, {kBarWidth, 22});
        UIBuild::AddImage(bar, "", kBarBack)->raycastTarget = false;
        SceneObject* fill = UIBuild::Node(bar, "fill", {0, 0.5f}, {kBarWidth / 2, 0}, {kBarWidth, 22});
        UIBuild::AddImage(fill, "", kBar)->raycastTarget = false;
        Cell(row, "shareTxt", "", kColumns[1].x + 75, 100, 34, ScreenKit::kBrown);
        Cell(row, "kills", "", kColumns[2].x, kColumns[2].width, 40, ScreenKit::kBrown);
        Cell(row, "dps", "", kColumns[3].x, kColumns[3].width, 40, ScreenKit::kBrown);
    }
    return table;
}

void Fill(SceneObject* table, const std::vector<WeaponLine>& lines, int64_t total) {
    if (!table) return;
    // Without a usable total the sum covers all lines, including those past the last row, so the
    // visible shares may add up to less than 100%.
    if (total <= 0)
        for (const WeaponLine& l : lines) total += l.damage;
    for (int i = 0; i < kRows; ++i) {
        SceneObject* row = table->Find("row_" + std::to_string(i));
        if (!row) continue;
        const bool used = size_t(i) < lines.size();
        // Sets the cells both ways, so refilling with fewer lines hides old values and refilling
        // with more brings the cells back.
        for (const char* cell : {"icon", "level", "damage", "bar", "shareTxt", "kills", "dps"}) BattleKit::SetShown(row, cell, used);
        if (!used) continue;
        const WeaponLine& l = lines[size_t(i)];
        const double share = total > 0 ? double(l.damage) / double(total) : 0;
        BattleKit::SetSprite(row, "icon", ResourceUtils::GetSprite_Weapon(l.id));
        BattleKit::SetText(row, "level", "Lv." + std::to_string(l.level));
        BattleKit::SetText(row, "damage", Compact(l.damage));
        if (SceneObject* fill = row->FindDeep("fill")) {
            // A total smaller than the line's damage would push the fill past its background,
            // hence the clamp. A share of 0.25 gives width 30 centred at 15, which keeps the left
            // edge fixed.
            const float w = kBarWidth * float(std::clamp(share, 0.0, 1.0));
            fill->rect()->sizeDelta.x = w;
            fill->rect()->anchoredPosition.x = w / 2;
        }
        // Each share is rounded on its own, so the column need not add up to 100: three equal
        // weapons read 33% each.
        BattleKit::SetText(row, "shareTxt", std::to_string(BattleKit::NearestEven(share * 100)) + "%");
        BattleKit::SetText(row, "kills", std::to_string(l.kills));
        BattleKit::SetText(row, "dps", Compact(int64_t(std::lround(l.Dps()))));
    }
}
}  // namespace WeaponTable
