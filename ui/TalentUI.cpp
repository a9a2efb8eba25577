/*
 * Runs the talent screen: it lays out a grid of buttons from the config table, shows details of
 * the selected talent, and sells, gives or refunds levels. Levels and gold live in
 * DataManager::localData, while the screen itself keeps only the selected index and the price last
 * shown for it. RefreshTalentInfo redraws from that state, so each change of selection, level or
 * gold made here is followed by a call to it. A paid and a free upgrade meet in LevelUp, which
 * also saves. RegisterTemplate builds the node trees whose names Awake looks up, so the two must
 * be changed together.
 */
#include "ui/TalentUI.h"

#include "host/ADGGType.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/GameMain.h"
#include "host/ADManager.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ResourceUtils.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/MenuKit.h"
#include "ui/UIManager.h"

namespace {
constexpr int kPips = 5;
constexpr int kColumns = 5;
// Scaled down, the rows keep a finger's gap between them.
constexpr Vec2 kButtonSize{176, 212};
constexpr float kButtonScale = 0.8f, kFirstRow = 100, kRowPitch = 188;
constexpr const char* kMaxText = "已满级";

int Level(size_t k) {
    const auto& levels = DataManager::localData.talentLevel;
    // The saved list can be shorter than the config table; a talent beyond its end counts as level
    // 0. LevelUp grows the list before it writes.
    return k < levels.size() ? levels[k] : 0;
}

/// The price of talent k's next level, or -1 at its maximum.
int NextPrice(size_t k) {
    const TalentConfig& c = GameConfig::TalentConfig[k];
    const int level = Level(k);
    // Prices are indexed by the current level, so m_price[0] buys level 1 and m_price[2] buys
    // level 3. The second test keeps the index inside a price list shorter than the maximum level.
    if (level >= c.m_maxLevel || size_t(level) >= c.m_price.size()) return -1;
    return c.m_price[size_t(level)];
}

bool Affordable(size_t k) {
    const int price = NextPrice(k);
    // The test for a negative price matters: without it the -1 of a full talent would pass as a
    // price that any amount of gold covers.
    return price >= 0 && DataManager::localData.gold >= price;
}

std::string Icon(size_t k) {
    // A sprite tied to the talent type wins. Otherwise the id is looked up in TalentIcon, and an
    // id outside that table is used as the icon number itself: with 10 entries, id 12 gives icon
    // 12.
    if (std::string action = GameConfig::TalentActionSprite(GameConfig::TalentConfig[k].m_talentType); !action.empty())
        return action;
    const int id = GameConfig::TalentConfig[k].m_id;
    const int icon = size_t(id) < GameConfig::TalentIcon.size() ? GameConfig::TalentIcon[size_t(id)] : id;
    return ResourceUtils::GetSprite_Passive(icon);
}
}  // namespace

void TalentUI::Awake() {
    ins = this;
    SceneObject* r = gameObject();
    talentBtnParent = r->FindDeep("talentBtnParent");
    goldLabel = BattleKit::LabelAt(r, "goldLabel");
    talentPriceLabel = BattleKit::LabelAt(r, "talentPriceLabel");
    talentNameLabel = BattleKit::LabelAt(r, "talentNameLabel");
    talentDescLabel = BattleKit::LabelAt(r, "talentDescLabel");
    closeBtn = BattleKit::ButtonAt(r, "closeBtn");
    upgradeBtn = BattleKit::ButtonAt(r, "upgradeBtn");
    resetBtn = BattleKit::ButtonAt(r, "resetBtn");
    goldBtn = BattleKit::ButtonAt(r, "goldBtn");
    grade = r->FindDeep("grade");
    choose_di = r->FindDeep("choose_di");
    max_grade = r->FindDeep("max_grade");
    max_gradeimage = r->FindDeep("max_gradeimage");
    goldBar = r->FindDeep("goldBar");
    succEffectAnimator = r->FindDeep("succEffectAnimator");
}

void TalentUI::Start() {
    // The detail panel stays hidden until RefreshTalentInfo has a valid selection to fill it with.
    MenuKit::Show(choose_di, false);
    Adaptive(gameObject());
    if (closeBtn) closeBtn->AddListener([this] { CloseBtnOnClick(); });
    if (upgradeBtn) upgradeBtn->AddListener([this] { UpgradeBtnOnClick(); });
    if (resetBtn) resetBtn->AddListener([this] { ResetBtnOnClick(); });
    if (goldBtn) goldBtn->AddListener([this] { GoldBtnOnClick(); });
    // Details are drawn only once there is one button per config entry; OnShow is what builds the
    // grid.
    if (Buttons().size() == GameConfig::TalentConfig.size()) RefreshTalentInfo();
    // This subscription lasts until OnDestroy, so the gold label also follows changes made while
    // the screen is inactive. The red-dot one in OnEnable lasts only while it is enabled.
    UIManager::StartUpdateGoldUI.Add(this, "RefreshGoldLabel", [this] { RefreshGoldLabel(); });
}

void TalentUI::OnEnable() {
    UIManager::UpdateUI_TalentUI_FefreshRedPos.Add(this, "RefreshTalentInfo", [this] { RefreshTalentInfo(); });
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void TalentUI::OnDisable() { UIManager::UpdateUI_TalentUI_FefreshRedPos.Remove(this, "RefreshTalentInfo"); }

void TalentUI::OnDestroy() {
    // The callback holds a raw this, so it has to be gone before the object is. Removal uses the
    // same owner and key as the Add in Start.
    UIManager::StartUpdateGoldUI.Remove(this, "RefreshGoldLabel");
    // Another instance may have taken over ins in its Awake; only the current holder clears it.
    if (ins == this) ins = nullptr;
}

void TalentUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    RefreshGoldLabel();
    // The grid is built on the first show and reused afterwards, when only the marks and details
    // need redrawing.
    if (Buttons().size() == GameConfig::TalentConfig.size()) RefreshTalentInfo();
    else CreateButtons();
    DataManager::localData.isOpenedTalent = true;
}

// Destroyed children can still be in the list and are skipped, so that the size can be compared
// with the config table. A position in the result serves as the talent index, because
// CreateButtons adds the buttons in table order.
std::vector<SceneObject*> TalentUI::Buttons() const {
    std::vector<SceneObject*> out;
    if (!talentBtnParent) return out;
    for (auto& c : talentBtnParent->children())
        if (!c->IsDestroyed()) out.push_back(c.get());
    return out;
}

void TalentUI::CreateButtons() {
    if (!talentBtnParent) return;
    // With the template's width of 1000 a column is 200 wide. Talent 7 falls in column 2 of row 1,
    // counting from 0, so its button goes to x = 200 * 2.5 = 500 and y = 100 + 188 = 288.
    const float pitchX = talentBtnParent->rect()->sizeDelta.x / kColumns;
    for (size_t k = 0; k < GameConfig::TalentConfig.size(); ++k) {
        SceneObject* b = Templates::Instantiate(talentBtnTemplate, talentBtnParent);
        if (!b) return;
        b->name = "talent_" + std::to_string(k);
        // Four rows of talents share the grid: each button is drawn a little smaller.
        b->localScale = {kButtonScale, kButtonScale, 1};
        b->rect()->Place({0, 0}, {pitchX * (float(k % kColumns) + 0.5f), kFirstRow + kRowPitch * float(k / kColumns)}, kButtonSize);
        const TalentConfig& c = GameConfig::TalentConfig[k];
        const int level = Level(k);
        BattleKit::SetText(b, "name", c.m_name);
        BattleKit::SetText(b, "grade", "LV " + std::to_string(level));
        BattleKit::SetSprite(b, "icon", Icon(k));
        BattleKit::SetShown(b, "choose", false);
        BattleKit::SetShown(b, "all", level >= c.m_maxLevel);
        BattleKit::SetShown(b, "redPos", level < c.m_maxLevel && Affordable(k));
        // The listener keeps its own copy of k, so each button goes on selecting its own talent
        // after the loop has ended.
        if (Button* btn = b->GetComponent<Button>())
            btn->AddListener([this, k] {
                MenuKit::Click();
                Select(int(k));
            });
    }
}

void TalentUI::Select(int index) {
    // The index is stored first because RefreshTalentInfo takes no argument and reads it from the
    // field.
    selectedIndex = index;
    RefreshTalentInfo();
}

void TalentUI::RefreshTalentInfo() {
    const size_t k = size_t(selectedIndex);
    // A negative index turns into a huge size_t, so this one comparison rejects both ends of the
    // range.
    if (k >= GameConfig::TalentConfig.size()) return;
    const TalentConfig& c = GameConfig::TalentConfig[k];
    const int level = Level(k);
    MenuKit::Show(choose_di, true);
    const std::vector<SceneObject*> buttons = Buttons();
    for (size_t i = 0; i < buttons.size() && i < GameConfig::TalentConfig.size(); ++i) {
        BattleKit::SetShown(buttons[i], "choose", i == k);
        BattleKit::SetShown(buttons[i], "redPos", Affordable(i));
    }
    if (talentNameLabel) talentNameLabel->text = c.m_name;
    if (talentDescLabel) talentDescLabel->text = c.m_desc;
    BattleKit::SetSprite(choose_di, "icon", Icon(k));

    SceneObject* button = k < buttons.size() ? buttons[k] : nullptr;
    if (level < c.m_maxLevel) {
        MenuKit::Show(max_grade, true);
        MenuKit::Show(max_gradeimage, false);
        BattleKit::SetShown(button, "all", false);
        // UpgradeBtnOnClick charges this stored value, not a fresh lookup. It stays correct
        // because selecting and levelling both come through here before the next press.
        currentPrice = NextPrice(k);
        if (talentPriceLabel) talentPriceLabel->text = std::to_string(currentPrice);
        // The price label hangs directly under choose_di, not under max_grade, so it has to be
        // shown and hidden on its own.
        if (talentPriceLabel) MenuKit::Show(talentPriceLabel->gameObject(), true);
    } else {
        if (talentPriceLabel) talentPriceLabel->text = kMaxText;
        // The stamp below says it; the word again in the price's place would say it twice.
        if (talentPriceLabel) MenuKit::Show(talentPriceLabel->gameObject(), false);
        // Both upgrade buttons are children of max_grade, so a full talent loses them together
        // with the price caption and the coin.
        MenuKit::Show(max_grade, false);
        MenuKit::Show(max_gradeimage, true);
        BattleKit::SetShown(button, "all", true);
    }
    BattleKit::SetText(button, "grade", "LV " + std::to_string(level));

    if (!grade) return;
    for (size_t i = 0; i < grade->childCount(); ++i) {
        SceneObject* pip = grade->GetChild(i);
        // For a talent with maximum 3 at level 2, pips 0 to 2 are shown, 0 and 1 are filled, and 3
        // and 4 are hidden.
        const bool used = int(i) < c.m_maxLevel;
        pip->SetActive(used);
        if (used && pip->childCount() > 1) pip->GetChild(1)->SetActive(int(i) < level);
    }
}

void TalentUI::RefreshGoldLabel() {
    if (goldLabel) goldLabel->text = std::to_string(DataManager::localData.gold);
}

void TalentUI::UpgradeBtnOnClick() {
    MenuKit::Click();
    const size_t k = size_t(selectedIndex);
    // LevelUp does not check the index or the maximum itself, so both are settled before calling
    // it.
    if (k >= GameConfig::TalentConfig.size() || Level(k) >= GameConfig::TalentConfig[k].m_maxLevel) return;
    LocalData& d = DataManager::localData;
    if (d.gold < currentPrice) {
        UIManager::ShowUI(UIManager::GetGoldUI, UIManager::UI, {goldBar});
        return;
    }
    // Gold is taken before LevelUp, because the redraw in there decides the red dots from what is
    // left. The same amount goes into totalTalentCost, which is what a reset pays back.
    d.gold -= currentPrice;
    d.totalTalentCost += currentPrice;
    LevelUp(true);
}

void TalentUI::GoldBtnOnClick() {
    MenuKit::Click();
    const size_t k = size_t(selectedIndex);
    if (k >= GameConfig::TalentConfig.size() || Level(k) >= GameConfig::TalentConfig[k].m_maxLevel) {
        UIManager::ShowFloatTextUI("该天赋已满级");
        return;
    }
    // The callback captures nothing and finds the screen through ins, since the screen may be
    // destroyed before the video ends. The level goes to whatever talent is selected at that
    // moment.
    GameMain::ShowVideo([] {
        TalentUI* self = TalentUI::ins;
        if (!self) return;
        // The selection may have moved to a full talent while the video played.
        const size_t now = size_t(self->selectedIndex);
        if (now >= GameConfig::TalentConfig.size() || Level(now) >= GameConfig::TalentConfig[now].m_maxLevel) {
            UIManager::ShowFloatTextUI("该天赋已满级");
            return;
        }
        // No gold changed hands, so the level adds nothing to what a reset gives back.
        self->LevelUp(false);
    });
}

void TalentUI::LevelUp(bool paid) {
    LocalData& d = DataManager::localData;
    const size_t k = size_t(selectedIndex);
    // Saved levels keep their values and the added entries start at 0, which makes the index below
    // valid even for a save with a shorter list.
    if (d.talentLevel.size() < GameConfig::TalentConfig.size()) d.talentLevel.resize(GameConfig::TalentConfig.size(), 0);
    d.talentLevel[k] += 1;
    d.totalTalentLevel += 1;
    RefreshTalentInfo();
    if (paid) RefreshGoldLabel();
    MenuKit::Sound(AudioManager::talent_up);
    PlaySuccEffect();
    // Saving comes last, when gold, refund total and level have all been updated, so one save
    // holds the whole purchase.
    DataManager::SaveData();
}

void TalentUI::ResetBtnOnClick() {
    MenuKit::Click();
    LocalData& d = DataManager::localData;
    // Refunds what was paid and clears every level, free ones included. After levels bought for
    // 100 and 150 and one from a video, gold rises by 250 and all three levels are lost. Zeroing
    // the total afterwards makes a second press refund nothing.
    d.gold += d.totalTalentCost;
    d.totalTalentCost = 0;
    d.totalTalentLevel = 0;
    for (int& level : d.talentLevel) level = 0;
    RefreshTalentInfo();
    RefreshGoldLabel();
    DataManager::SaveData();
}

void TalentUI::CloseBtnOnClick() {
    MenuKit::Click();
    UIManager::HideUI(UIManager::TalentUI);
    UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
}

void TalentUI::PlaySuccEffect() {
    SceneObject* fx = succEffectAnimator;
    if (!fx) return;
    // An upgrade made during the 0.35 seconds of the previous effect stops that tween, so the
    // burst starts again from the small scale.
    Tween::KillAll(fx);
    fx->SetActive(true);
    fx->localScale = {0.4f, 0.4f, 1};
    ObjectHandle h(fx);
    Tween::Scale(fx, {1.3f, 1.3f, 1}, 0.35f).OnComplete([h] {
        // The handle yields null once the object is destroyed, so a tween that outlives the screen
        // touches nothing.
        if (SceneObject* o = h.get()) o->SetActive(false);
    });
}

void TalentUI::RegisterTemplate() {
    Templates::Register(talentBtnTemplate, [] {
        using namespace BattleKit;
        auto b = std::make_unique<SceneObject>(talentBtnTemplate);
        b->EnsureRect().Place({0, 0}, {0, 0}, kButtonSize);
        UIBuild::AddImage(b.get(), "", Color::Clear());
        UIBuild::AddButton(b.get());
        SceneObject* tile = UIBuild::Node(b.get(), "tile", {0.5f, 0}, {0, 84}, {164, 164});
        // The tile leaves presses to the clear image on the button's root, which spans the full
        // 176 by 212 area, name strip included.
        UIBuild::AddImage(tile, "ui/slot_light")->raycastTarget = false;
        Decor(tile, "icon", "", {0.5f, 0.5f}, {0, -14}, {108, 108});
        Decor(tile, "choose", "ui/choose", {0.5f, 0.5f}, {0, 0}, {196, 196})->gameObject()->SetActive(false);
        SceneObject* all = Decor(tile, "all", "ui/badge_burst", {0, 0}, {22, 22}, {78, 78})->gameObject();
        Caption(all, "word", "满", {0.5f, 0.5f}, {0, 0}, {70, 50}, 34);
        all->SetActive(false);
        Caption(tile, "grade", "LV 0", {0.5f, 1}, {0, -20}, {150, 40}, 32, ScreenKit::kGold);
        MenuKit::RedDot(tile, "redPos", 52);
        // Below the tile, as wide as its column and clear of the next row, which is drawn over it.
        Label* name = Caption(b.get(), "name", "", {0.5f, 0}, {0, 201}, {240, 66}, 38);
        name->wrap = true;
        return b;
    });
    Templates::Register(UIManager::TalentUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::TalentUI);
        SceneObject* act = root->Find("actNode");
        MenuKit::Backdrop(act, 0.35f);
        MenuKit::BackButton(act, "closeBtn");
        MenuKit::GoldBar(act, "goldBar", "goldLabel", {1, 0}, {-200, 100}, 340);
        Ribbon(act, "header", "天赋", {0.5f, 0}, {0, 250}, {560, 180}, 76);

        SceneObject* grid = Panel(act, "gridPanel", {0.5f, 0}, {0, 725}, {1040, 790});
        // The parent is 40 narrower than the panel and centred, hence the extra 20 in the reset
        // button's x. That button takes column 4 of row 3, the cell of talent index 19, so a table
        // of 20 entries would put a talent on the same spot.
        UIBuild::Node(grid, "talentBtnParent", {0.5f, 0}, {0, 395}, {1000, 780});
        // The grid's last row has a free cell: the reset sits there.
        IconButton(grid, "resetBtn", "ui/btn_round_blue", "ui/icon_reroll", {0, 0},
                   {20 + 200 * 4.5f, kFirstRow - 8 + kRowPitch * 3}, 130, "重置");

        SceneObject* di = Panel(act, "choose_di", {0.5f, 1}, {0, -410}, {1040, 760});
        SceneObject* slot = UIBuild::Node(di, "iconFrame", {0, 0}, {150, 160}, {210, 210});
        UIBuild::AddImage(slot, "ui/slot_light")->raycastTarget = false;
        Decor(slot, "icon", "", {0.5f, 0.5f}, {0, 0}, {160, 160});
        SceneObject* fx = Decor(slot, "succEffectAnimator", "ui/light_rays", {0.5f, 0.5f}, {0, 0}, {300, 300})
                              ->gameObject();
        fx->SetActive(false);
        Label* name = Caption(di, "talentNameLabel", "", {0, 0}, {620, 90}, {620, 80}, 62, ScreenKit::kGold);
        name->halign = HAlign::Left;
        Label* desc = Caption(di, "talentDescLabel", "", {0, 0}, {620, 190}, {620, 110}, 40, ScreenKit::kBrown);
        desc->outlineWidth = 0;
        desc->halign = HAlign::Left;
        desc->valign = VAlign::Top;
        desc->wrap = true;
        SceneObject* pips = UIBuild::Node(di, "grade", {0, 0}, {620, 290}, {620, 64});
        // The order of the two children counts: RefreshTalentInfo toggles child 1 as the filled
        // mark, and the empty one beneath stays on. A maximum level above kPips would have no pip
        // to show it.
        for (int i = 0; i < kPips; ++i) {
            SceneObject* pip = UIBuild::Node(pips, "pip" + std::to_string(i), {0, 0.5f}, {36 + 80.0f * float(i), 0}, {64, 64});
            Decor(pip, "empty", "ui/pip_empty", {0.5f, 0.5f}, {0, 0}, {64, 64});
            Decor(pip, "full", "ui/pip_full", {0.5f, 0.5f}, {0, 0}, {64, 64});
        }

        Label* price = Caption(di, "talentPriceLabel", "0", {0, 0}, {660, 410}, {380, 90}, 70, ScreenKit::kGold);
        price->halign = HAlign::Left;
        // Everything that makes sense only below the maximum level goes under this node, so that
        // one switch hides it all.
        SceneObject* maxGrade = UIBuild::Node(di, "max_grade", {0, 0}, {520, 560}, {1040, 400});
        Label* cap = Caption(maxGrade, "priceCaption", "升级花费", {0, 0}, {230, 50}, {300, 70}, 48, ScreenKit::kBrown);
        cap->outlineWidth = 0;
        Decor(maxGrade, "coin", "ui/gold", {0, 0}, {420, 50}, {76, 76});
        ScreenKit::LabeledButton(maxGrade, "upgradeBtn", "ui/btn_green", "升级", {0, 0}, {270, 240}, {440, 160}, 64);
        SceneObject* video = ScreenKit::LabeledButton(maxGrade, "goldBtn", "ui/btn_yellow", "", {0, 0}, {770, 240},
                                                      {440, 160})
                                 ->gameObject();
        video->AddComponent<ADGGType>();  // a free level for nothing is no choice: only with ads
        Decor(video, "video", "ui/icon_video", {0, 0.5f}, {80, 0}, {96, 96});
        Caption(video, "label", "免费升级", {0.5f, 0.5f}, {40, 0}, {300, 100}, 58);
        SceneObject* maxImage = UIBuild::Node(di, "max_gradeimage", {0.5f, 0}, {0, 620}, {700, 200});
        Decor(maxImage, "stamp", "ui/badge_burst", {0.5f, 0.5f}, {-230, 0}, {170, 170});
        Label* full = Caption(maxImage, "word", "已满级", {0.5f, 0.5f}, {70, 0}, {420, 120}, 84, ScreenKit::kGold);
        full->outlineWidth = 8;
        // It starts hidden as the counterpart of max_grade; RefreshTalentInfo shows one of the two
        // at a time.
        maxImage->SetActive(false);

        // Toasts: right of the price, free whether the talent is maxed or not.
        UIBuild::Node(di, "toastBand", {0, 0}, {830, 400}, {380, 80});
        // The component is added after the tree is complete, so the names that Awake searches for
        // already exist whenever it runs.
        root->AddComponent<TalentUI>();
        return root;
    });
}
