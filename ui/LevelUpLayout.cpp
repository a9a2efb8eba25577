#include "ui/LevelUpUI.h"

#include "core/Dx_Config.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/LevelUpParts.h"
#include "ui/LevelUpUI_Evoive.h"

using namespace LevelUpParts;

// ------------------------------------------------------------------ layout

namespace {
using namespace BattleKit;

std::unique_ptr<SceneObject> OptionCard() {
    auto root = std::make_unique<SceneObject>("LevelUpUI_Option");
    root->EnsureRect().Place({0.5f, 0}, {0, 0}, {kCardW, kCardH});
    UIBuild::AddImage(root.get(), Dx_Config::STRING_ITEMPATH_NORMAL_BG);
    UIBuild::AddButton(root.get());
    SceneObject* r = root.get();
    // The keyboard's and controller's choice: a gold frame round the card.
    UIBuild::AddImage(UIBuild::Stretch(r, "focus"), "ui/choose")->raycastTarget = false;
    // The art's icon well sits at (80, 76) of 480 x 160; the card draws it 1.9 times larger.
    Decor(r, "icon", "", {0, 0}, {155, 143}, {184, 184});
    // The name ends where the level (or "Evolve") begins: a long evolved name shrinks to fit.
    Label* name = Caption(r, "name", "", {0, 0}, {540, 62}, {440, 80}, 56);
    name->halign = HAlign::Left;
    name->shrinkToFit = true;
    Label* lv = Caption(r, "levelDesc", "", {1, 0}, {-120, 62}, {200, 72}, 46, ScreenKit::kGold);
    lv->halign = HAlign::Right;
    // Below the card art's rule: what the pick changes, then what it is.
    Label* change = Caption(r, "change", "", {0, 0}, {620, 160}, {600, 50}, 38, Color::Hex(0x2f8a2a));
    change->outlineWidth = 0;
    change->halign = HAlign::Left;
    Label* desc = Caption(r, "desc", "", {0, 0}, {590, 236}, {500, 96}, 34, ScreenKit::kBrown);
    desc->outlineWidth = 0;
    desc->halign = HAlign::Left;
    desc->valign = VAlign::Top;
    desc->wrap = true;
    // Takes what the card offers out of the run; the screen shows it only while banishes are left.
    IconButton(r, "banishBtn", "ui/btn_round", "ui/icon_banish", {1, 1}, {-84, -84}, 130);
    SceneObject* title = UIBuild::Node(r, "title", {0, 0}, {86, 48}, {150, 75});
    UIBuild::AddImage(title, "ui/badge_new")->raycastTarget = false;
    Caption(title, "word", "新", {0.5f, 0.5f}, {4, -2}, {140, 70}, 42);
    SceneObject* rec = UIBuild::Node(r, "recommend", {1, 0}, {-96, 6}, {176, 88});
    UIBuild::AddImage(rec, "ui/badge_recommend")->raycastTarget = false;
    Caption(rec, "word", "推荐", {0.5f, 0.5f}, {12, -2}, {150, 80}, 40, ScreenKit::kBrown)->outlineWidth = 0;
    // Over the icon's lower corner, clear of the text.
    Decor(r, "guide", "ui/hand", {0, 0}, {240, 220}, {130, 130});
    return root;
}

void EvolveBanner(SceneObject* act) {
    SceneObject* t = UIBuild::Stretch(act, "titleUI");
    Dim(t, 0.8f);
    SceneObject* banner = UIBuild::Node(t, "banner", {0.5f, 0.5f}, {0, -80}, {1000, 900});
    Decor(banner, "rays", "ui/light_rays", {0.5f, 0.5f}, {0, -60}, {900, 900})->color = Color{255, 255, 255, 120};
    Decor(banner, "glow", "ui/glow", {0.5f, 0.5f}, {0, -60}, {520, 520});
    // A faint, larger copy of the evolved weapon behind it, as if it were still growing.
    Decor(banner, "icon_di", "", {0.5f, 0.5f}, {0, -60}, {440, 440})->color = Color{255, 255, 255, 70};
    Decor(banner, "icon", "", {0.5f, 0.5f}, {0, -60}, {320, 320});
    Ribbon(banner, "ribbon", "进化成功！", {0.5f, 1}, {0, -110}, {760, 228}, 72);
    Caption(banner, "evolvedName", "", {0.5f, 0}, {0, 60}, {900, 110}, 80, ScreenKit::kGold);
}

void RecipeList(SceneObject* act) {
    SceneObject* e = UIBuild::Stretch(act, "evolveUI");
    Dim(e, 0.75f);
    SceneObject* p = Panel(e, "panel", {0.5f, 0.5f}, {0, 0}, {1000, 1500});
    Ribbon(p, "header", "进化配方", {0.5f, 0}, {0, 0}, {620, 200}, 68);
    Label* hint = Caption(p, "hint", "武器满级并持有对应道具即可进化", {0.5f, 0}, {0, 170}, {900, 60}, 38, ScreenKit::kBrown);
    hint->outlineWidth = 0;
    UIBuild::Node(p, "itemParent", {0.5f, 0}, {0, 830}, {920, 1200});
    IconButton(p, "evolveCloseBtn", "ui/btn_close", "", {1, 0}, {-40, 40}, 140);
    e->AddComponent<LevelUpUI_Evoive>();
}
}  // namespace

void LevelUpUI::RegisterTemplate() {
    Templates::Register("LevelUpUI_Option", OptionCard);
    LevelUpUI_Evoive::RegisterTemplate();
    Templates::Register("LevelUpUI", [] {
        auto root = ScreenKit::NewScreen("LevelUpUI");
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.65f);
        Decor(act, "ligth", "ui/light_rays", {0.5f, 0}, {0, 260}, {1000, 1000})->color = Color{255, 255, 255, 150};
        Ribbon(act, "header", "升级！", {0.5f, 0}, {0, 160}, {700, 200}, 84);
        Caption(act, "subtitle", "选择一项强化", {0.5f, 0}, {0, 292}, {800, 64}, 46);
        UIBuild::Node(act, "optionsParent", {0.5f, 0}, {0, 1000}, {kCardW, 1290});
        // The first level-up of a first run says what the cards are for, in the actions' row.
        Caption(act, "guideHint", "武器会自动攻击，选一项来变强", {0.5f, 1}, {0, -250}, {1020, 70}, 46, ScreenKit::kGold)
            ->gameObject()
            ->SetActive(false);

        // The run's actions, each with its uses left in a badge.
        struct Action {
            const char* name;
            const char* icon;
            const char* label;
            float x;
        };
        const Action actions[] = {{"rerollBtn", "ui/icon_reroll", "重抽", -330},
                                  {"skipBtn", "ui/icon_skip", "跳过", 0},
                                  {"lockBtn", "ui/icon_lock", "锁定", 330}};
        for (const Action& a : actions) {
            SceneObject* b = ScreenKit::LabeledButton(act, a.name, "ui/btn_blue", "", {0.5f, 1}, {a.x, -250}, {310, 130})
                                 ->gameObject();
            Decor(b, "icon", a.icon, {0, 0.5f}, {58, 0}, {76, 76});
            Caption(b, "label", a.label, {0.5f, 0.5f}, {30, 0}, {190, 90}, 48);
            // Inside the button's top edge: above it, a fourth card sits close.
            SceneObject* badge = Decor(b, "badge", "ui/badge_level", {1, 0}, {-14, 34}, {64, 64})->gameObject();
            Caption(badge, "count", "0", {0.5f, 0.5f}, {0, 0}, {60, 50}, 36);
        }

        SceneObject* ex = ScreenKit::LabeledButton(act, "exchangeBtn", "ui/btn_blue", "", {0.5f, 1}, {-250, -95}, {440, 130})
                              ->gameObject();
        Decor(ex, "video", "ui/icon_video", {0, 0.5f}, {70, 0}, {84, 84});
        Caption(ex, "label", "换一批", {0.5f, 0.5f}, {40, 0}, {300, 100}, 56);
        SceneObject* ev = ScreenKit::LabeledButton(act, "evolveBtn", "ui/btn_yellow", "", {0.5f, 1}, {250, -95}, {440, 130})
                              ->gameObject();
        Decor(ev, "evolveIcon", "ui/icon_evolve", {0, 0.5f}, {70, 0}, {90, 90});
        Caption(ev, "label", "进化表", {0.5f, 0.5f}, {40, 0}, {300, 100}, 56);
        ScreenKit::LabeledButton(act, "allBtn", "ui/btn_green", "全部", {0.5f, 1}, {0, -300}, {300, 140})
            ->gameObject()
            ->SetActive(false);

        RecipeList(act);
        EvolveBanner(act);
        root->AddComponent<LevelUpUI>();
        return root;
    });
}
