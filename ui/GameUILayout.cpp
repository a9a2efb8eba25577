/*
 * Builds the node tree of the battle HUD in code and registers it, along with the two slot
 * templates, for later creation. Node names are the contract with GameUI: its Awake and its
 * helpers find parts by these strings, so a renamed node is no longer found. Parts that appear on
 * demand are created switched off, and GameUI turns them on. Positions are design pixels from an
 * anchor given as a fraction of the parent, with y growing downward. Sizes shared with the running
 * code, such as the slot step and the row edges, come from GameUIMetrics.
 */
#include "ui/GameUI.h"

#include "host/ADGGType.h"
#include "platform/Skeleton.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/GameUIMetrics.h"

using namespace GameUIMetrics;

// ------------------------------------------------------------------ layout

namespace {
using namespace BattleKit;

// A round button with a video mark at its upper right and a badge at its upper left. The "99" is
// only a first text; RefreshVideoButtons writes the uses left into "count".
SceneObject* VideoButton(SceneObject* act, const std::string& name, const std::string& bg, const std::string& icon,
                         Vec2 anchor, Vec2 pos, const std::string& caption) {
    Button* b = IconButton(act, name, bg, icon, anchor, pos, 150, caption);
    SceneObject* n = b->gameObject();
    n->AddComponent<ADGGType>();
    Decor(n, "video", "ui/icon_video", {1, 0}, {-12, 14}, {60, 60});
    SceneObject* badge = UIBuild::Node(n, "countBadge", {0, 0}, {16, 16}, {58, 58});
    UIBuild::AddImage(badge, "ui/badge_level")->raycastTarget = false;
    Caption(badge, "count", "99", {0.5f, 0.5f}, {0, 0}, {58, 58}, 28);
    return n;
}

// Two full-screen layers for one chest: "boxUI" with the closed chest, then "getUI" with the
// reward. Names such as "panel", "title" and "icon" occur more than once in the HUD, so a search
// for them has to start from the right parent.
void ChestPanels(SceneObject* act) {
    SceneObject* box = UIBuild::Stretch(act, "boxUI");
    Dim(box);
    SceneObject* p = Panel(box, "panel", {0.5f, 0.5f}, {0, 0}, {760, 820});
    Decor(p, "light", "ui/light_rays", {0.5f, 0.5f}, {0, -40}, {620, 620});
    Decor(p, "chest", "ui/chest", {0.5f, 0.5f}, {0, -40}, {360, 360});
    Caption(p, "title", "发现宝箱！", {0.5f, 0}, {0, 90}, {700, 100}, 72, ScreenKit::kGold);
    ScreenKit::LabeledButton(p, "openBtn", "ui/btn_green", "打开", {0.5f, 1}, {0, -120}, {440, 150}, 64);
    box->SetActive(false);

    SceneObject* get = UIBuild::Stretch(act, "getUI");
    Dim(get);
    SceneObject* gp = Panel(get, "panel", {0.5f, 0.5f}, {0, 0}, {860, 980});
    // ShowGetUI looks for "di" under getUI and fills its icon, name, grade and desc, which is why
    // they start empty here.
    SceneObject* di = UIBuild::Node(gp, "di", {0.5f, 0}, {0, 490}, {820, 700});
    Decor(di, "glow", "ui/glow", {0.5f, 0}, {0, 140}, {330, 330});
    Decor(di, "icon", "", {0.5f, 0}, {0, 140}, {230, 230});
    Caption(di, "name", "", {0.5f, 0}, {0, 330}, {800, 90}, 64, ScreenKit::kGold);
    Caption(di, "grade", "", {0.5f, 0}, {0, 410}, {800, 70}, 48);
    Label* desc = Caption(di, "desc", "", {0.5f, 0}, {0, 540}, {740, 170}, 44, ScreenKit::kBrown);
    desc->wrap = true;
    desc->outlineWidth = 0;
    Caption(gp, "title", "获得奖励", {0.5f, 0}, {0, 80}, {700, 100}, 68, ScreenKit::kGold);
    ScreenKit::LabeledButton(gp, "closeBtn", "ui/btn_green", "收下", {0.5f, 1}, {0, -110}, {440, 150}, 64);
    get->SetActive(false);
}

// ribbonY is the height of the ribbon as a fraction of the art, measured from its top. The start
// title passes 590/720, which puts the words about 519 px down the 633 px picture.
SceneObject* TitleArt(SceneObject* act, const std::string& name, const std::string& art, const std::string& words,
                      float ribbonY) {
    SceneObject* t = UIBuild::Node(act, name, {0.5f, 0.5f}, {0, -260}, {900, 633});
    UIBuild::AddImage(t, art)->raycastTarget = false;
    Label* l = Caption(t, "words", words, {0.5f, 0}, {0, ribbonY * 633}, {620, 110}, 76);
    l->outlineWidth = 7;
    t->SetActive(false);
    return t;
}

// One slot for either row. Its anchor is the middle of the row's left edge, which CreatGrid relies
// on when it sets only an x offset. The child names are the ones GameUI shows, hides and fills.
std::unique_ptr<SceneObject> SlotTemplate(const std::string& name) {
    auto root = std::make_unique<SceneObject>(name);
    root->EnsureRect().Place({0, 0.5f}, {0, 0}, {kSlotSize, kSlotSize});
    Decor(root.get(), "icon", "", {0.5f, 0.5f}, {-4, -2}, {62, 62})->gameObject()->SetActive(false);
    // Kept for the slot's contract, never shown: the row has no captions.
    Caption(root.get(), "name", "", {0.5f, 1}, {0, 14}, {80, 20}, 16)->gameObject()->SetActive(false);
    Label* level = Caption(root.get(), "grade", "", {1, 1}, {-12, -12}, {34, 30}, 28, ScreenKit::kGold);
    level->outlineWidth = 4;
    level->gameObject()->SetActive(false);
    Decor(root.get(), "levelup", "ui/levelup_arrow", {1, 0}, {-10, 10}, {32, 32})->gameObject()->SetActive(false);
    return root;
}
}  // namespace

void GameUI::RegisterTemplate() {
    // These two names must match the defaults of weaponTemplate and PassiveWeaponTemplate, through
    // which CreatGrid creates the slots.
    Templates::Register("GameUI_WeaponSlot", [] { return SlotTemplate("GameUI_WeaponSlot"); });
    Templates::Register("GameUI_PassiveSlot", [] { return SlotTemplate("GameUI_PassiveSlot"); });
    Templates::Register("GameUI", [] {
        auto root = ScreenKit::NewScreen("GameUI");
        SceneObject* act = root->Find("actNode");

        SceneObject* dmg = UIBuild::Stretch(act, "screenDamage");
        // Covers the whole screen, so raycastTarget is off to keep the tint from taking touches.
        UIBuild::AddImage(dmg, "ui/screen_damage")->raycastTarget = false;
        dmg->SetActive(false);

        // Experience bar across the top, the level badge at its left end.
        SceneObject* track = UIBuild::Node(act, "ExpBarBg", {0, 0}, {604, 30}, {920, 36});
        UIBuild::AddImage(track, "ui/bar_bg_wide")->raycastTarget = false;
        // The fill is 14 px narrower than its track, leaving a 7 px rim at each end. The track
        // spans x 144 to 1064, clear of the level badge, which ends at 126.
        Image* fill = UIBuild::AddImage(UIBuild::Node(track, "ExpBar", {0.5f, 0.5f}, {0, 0}, {906, 24}), "ui/bar_exp");
        fill->fill = FillMethod::Horizontal;
        fill->fillAmount = 0;
        fill->raycastTarget = false;
        Decor(act, "lv_badge", "ui/badge_level", {0, 0}, {72, 62}, {108, 108});
        Caption(act, "lv_caption", "LV", {0, 0}, {72, 36}, {90, 30}, 24, ScreenKit::kGold);
        Caption(act, "lv_text", "1", {0, 0}, {72, 70}, {96, 50}, 44);

        // Kills, time, gold on a soft backing, so a monster behind "11:36" never hides it.
        Image* soft = UIBuild::AddImage(UIBuild::Node(act, "counterBacking", {0, 0}, {520, 92}, {720, 68}), "ui/panel_dark",
                                        Color{255, 255, 255, 150});
        ScreenKit::Slice(soft, 32, 0.9f);
        soft->raycastTarget = false;
        Decor(act, "kill_icon", "ui/icon_kill", {0, 0}, {196, 92}, {48, 48});
        Label* kills = Caption(act, "kill_text", "0", {0, 0}, {312, 92}, {170, 60}, 42);
        // Aligned left so that the number grows away from its icon: the icon ends at x 220 and the
        // text starts at 227. The gold count works the same way.
        kills->halign = HAlign::Left;
        Decor(act, "time_icon", "ui/icon_time", {0, 0}, {430, 92}, {48, 48});
        Caption(act, "time_text", "00:00", {0, 0}, {548, 92}, {180, 66}, 54);
        // Small, under the pause button: which run this is, when it is not the standard one.
        Caption(act, "modeTxt", "", {1, 0}, {-110, 232}, {200, 36}, 26)->color = Color::White().WithAlpha(230);
        Decor(act, "gold_icon", "ui/gold", {0, 0}, {682, 92}, {48, 48});
        Label* gold = Caption(act, "gold_text", "0", {0, 0}, {792, 92}, {160, 60}, 42);
        gold->halign = HAlign::Left;

        // Held weapons and items: one slim translucent row of icons with their levels; a tap
        // folds it away (a tab stays) and another brings it back.
        SceneObject* row = UIBuild::Node(act, "slotRow", {0, 0}, {(kRowLeft + kRowRight) / 2, (kRowTop + kRowBottom) / 2},
                                         {kRowRight - kRowLeft, kRowBottom - kRowTop});
        Image* panel = UIBuild::AddImage(row, "ui/panel_dark", Color{255, 255, 255, 110});
        ScreenKit::Slice(panel, 32, 0.8f);
        panel->raycastTarget = false;
        // Left edges again from centres: the weapon row starts 12 px in and is six steps wide, and
        // the item row starts at 24 plus six steps, a gap of 12 px between them.
        UIBuild::Node(row, "weaponparent", {0, 0.5f}, {12 + 3 * kSlotStep, 0}, {6 * kSlotStep, kSlotSize});
        UIBuild::Node(row, "PassiveWeaponparent", {0, 0.5f}, {24 + 9 * kSlotStep, 0}, {6 * kSlotStep, kSlotSize});
        // Stands in for the row when it is folded, just under the counters: 40 px high around
        // kCountersBottom + 26, so it runs from 6 to 46 px below them.
        SceneObject* tab = UIBuild::Node(act, "slotTab", {0, 0}, {80, kCountersBottom + 26}, {120, 40});
        Image* tabBg = UIBuild::AddImage(tab, "ui/panel_dark", Color{255, 255, 255, 150});
        ScreenKit::Slice(tabBg, 32, 0.5f);
        tabBg->raycastTarget = false;
        Decor(tab, "arrow", "ui/icon_arrow", {0.5f, 0.5f}, {0, 0}, {34, 34})->gameObject()->localRotation = -90;
        tab->SetActive(false);
        // A finger-sized press area over the row: taller than the row it folds.
        SceneObject* fold = UIBuild::Node(act, "slotToggleBtn", {0, 0}, {(kRowLeft + kRowRight) / 2, kRowBottom - 63},
                                          {kRowRight - kRowLeft, 126});
        // Draws nothing, but gives the button an area that can be pressed.
        UIBuild::AddImage(fold, "", Color::Clear());
        UIBuild::AddButton(fold);
        SceneObject* markers = UIBuild::Stretch(act, "edgeMarkers");
        // A fixed pool that UpdateEdgeMarkers hands out and hides again; kEdgeMarkers is thus the
        // most that can show at once. The top-left anchor lets it use screen positions as they
        // are.
        for (int i = 0; i < kEdgeMarkers; ++i) {
            Image* m = Decor(markers, "marker" + std::to_string(i), "ui/enemy_marker", {0, 0}, {0, 0}, {48, 40});
            m->gameObject()->SetActive(false);
        }
        IconButton(act, "pauseBtn", "ui/btn_pause", "", {1, 0}, {-84, 124}, 132);

        // Boss bar along the bottom: the boss comes from above, and the field's top stays clear.
        SceneObject* boss = UIBuild::Node(act, "BossHP", {0.5f, 1}, {0, -70}, {960, 64});
        ScreenKit::Slice(UIBuild::AddImage(boss, "ui/bar_bg", Color{255, 255, 255, 220}), 20, 64.0f / 40.0f);
        // The white bar is made first so that the coloured one lies over it; what shows past the
        // coloured end is the health just lost.
        for (auto [name, sprite] : {std::pair{"bossHpBar_white", "ui/bar_white"}, std::pair{"bossHpBar", "ui/bar_boss"}}) {
            Image* f = UIBuild::AddImage(UIBuild::Node(boss, name, {0.5f, 0.5f}, {0, 0}, {940, 44}), sprite);
            f->fill = FillMethod::Horizontal;
            f->raycastTarget = false;
        }
        boss->GetComponent<Image>()->raycastTarget = false;
        Caption(boss, "hp", "", {0.5f, 0.5f}, {0, 0}, {900, 56}, 38);
        // A general caption until showBossHp writes the boss's own name.
        Caption(boss, "name", "首领", {0, 0.5f}, {150, 0}, {250, 52}, 36, ScreenKit::kGold);
        // Stage two: a mark at the bar's right end for good, and for a moment as the stage turns,
        // a line just above the bar (which sits along the bottom of the screen).
        Caption(boss, "stageMark", "第二阶段", {1, 0.5f}, {-120, 0}, {200, 52}, 34, ScreenKit::kGold)
            ->gameObject()->SetActive(false);
        // Hangs from the bar's top edge: centre 48 px above it and 68 px high, so 14 px stay free
        // between them. UpdateStageLine fades strip and words by alpha, and its 190 for the strip
        // matches the colour given here.
        SceneObject* stageLine = UIBuild::Node(boss, "stageLine", {0.5f, 0}, {0, -48}, {820, 68});
        // A dark strip under the words: they must read over grass, fog and venom alike.
        UIBuild::AddImage(stageLine, "", Color{20, 14, 28, 190})->raycastTarget = false;
        Caption(stageLine, "words", "第二阶段：攻势更快更密！", {0.5f, 0.5f}, {0, 0}, {780, 64}, 44, ScreenKit::kGold);
        stageLine->SetActive(false);
        boss->SetActive(false);
        // Shown and hidden by BossHud::showBanner, which also decides each time whether the aid
        // signs are on.
        SceneObject* warning = Decor(act, "BossShow", "ui/boss_warning", {0.5f, 0.5f}, {0, -560}, {1080, 220})->gameObject();
        // With the colour aid the banner also carries a bright warning sign at each end.
        SceneObject* signs = UIBuild::Stretch(warning, "aidSigns");
        Decor(signs, "left", "ui/warning_aid", {0, 0.5f}, {90, 0}, {120, 108});
        Decor(signs, "right", "ui/warning_aid", {1, 0.5f}, {-90, 0}, {120, 108});
        warning->SetActive(false);

        // Level-up at the left and healing at the right, mirrored at the same height.
        // RefreshVideoButtons hides either one when ads are off or its uses are spent.
        VideoButton(act, "upBtn", "ui/btn_round_green", "ui/icon_bolt", {0, 1}, {100, -560}, "升一级");
        VideoButton(act, "treatBtn", "ui/btn_round", "ui/icon_heal", {1, 1}, {-100, -560}, "回满血");

        TitleArt(act, "gameStartTitle", "title/start", "守护开始！", 590.0f / 720.0f);
        SceneObject* win = TitleArt(act, "gamewinTitle", "title/victory", "胜利！", 560.0f / 720.0f);
        // Gets no skeleton data here, which is why PlayAnimation checks for it before playing the
        // clip.
        UIBuild::Stretch(win, "anim")->AddComponent<UISkeleton>();

        // The position here is only a start; UpdateJoystick moves the base to the touch point. The
        // knob is anchored at the base's centre, so its position is simply the drag offset.
        SceneObject* stick = UIBuild::Node(act, "joystick", {0, 0}, {540, 1500}, {300, 300});
        UIBuild::AddImage(stick, "ui/joystick_base")->raycastTarget = false;
        Decor(stick, "knob", "ui/joystick_knob", {0.5f, 0.5f}, {0, 0}, {140, 140});
        stick->SetActive(false);

        ChestPanels(act);
        // Added after the tree is complete, because GameUI's Awake looks its nodes up by name in
        // it.
        root->AddComponent<GameUI>();
        return root;
    });
}
