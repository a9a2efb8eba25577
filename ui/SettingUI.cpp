/*
 * Builds and runs the settings screen: switches for music, sound and damage numbers, plus comfort,
 * licences and about panels. RegisterTemplate builds the node tree, Awake finds the controls by
 * name, Start connects their listeners, and OnEnable copies the stored settings into the controls
 * and closes the panels. A press goes the other way: its handler writes to DataManager::localData
 * and then updates the picture or number shown. Comfort settings also pass through ApplyComfort,
 * which hands the text size and battery mode to the shared Label and Time values.
 */
#include "ui/SettingUI.h"

#include <tuple>

#include "core/DataManager.h"
#include "host/ADManager.h"
#include "platform/Rng.h"
#include "platform/Time.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/LanguageRow.h"
#include "ui/MenuKit.h"
#include "ui/StoreButtons.h"
#include "ui/UIManager.h"

#ifndef VERDANT_VERSION
// Used in the about text when the build does not define a version.
#define VERDANT_VERSION "dev"
#endif

namespace {
// Gives null when the node or its Toggle is missing; Load, ShowValue and the listener setup all
// accept that.
Toggle* ToggleAt(SceneObject* root, const std::string& name) {
    SceneObject* n = root->FindDeep(name);
    return n ? n->GetComponent<Toggle>() : nullptr;
}

/// The "off" mark and the switch picture follow the value.
void ShowValue(Toggle* t, bool isOn) {
    if (!t) return;
    SceneObject* node = t->gameObject();
    // The "off" mark is reached by position, so it must stay the first child of every toggle node.
    // Both places that build toggles add it before the switch and any caption.
    if (node->childCount() > 0) node->GetChild(0)->SetActive(!isOn);
    BattleKit::SetSprite(node, "switch", isOn ? "ui/toggle_on" : "ui/toggle_off");
}

void Load(Toggle* t, bool isOn) {
    if (!t) return;
    // Setting the value silently matters: a notification would run the press handler, which plays
    // a click and, for the music switch, starts or stops the music whenever the screen opens.
    t->SetIsOnWithoutNotify(isOn);
    ShowValue(t, isOn);
}

std::string Percent(int v) { return std::to_string(v) + "%"; }

// Copies all five comfort settings into their controls. The step buttons have no state of their
// own, so this is also how they show a new value after a press.
void LoadComfort(SettingUI& ui) {
    const ComfortSettings& c = DataManager::localData.comfort;
    Load(ui.reduceFlashToggle, c.reduceFlashing);
    Load(ui.colourAidToggle, c.colourAid);
    Load(ui.batteryToggle, c.batteryMode);
    if (ui.textSizeBtn) BattleKit::SetText(ui.textSizeBtn->gameObject(), "value", Percent(c.textSize));
    if (ui.effectsBtn) BattleKit::SetText(ui.effectsBtn->gameObject(), "value", Percent(c.effects));
}
}  // namespace

// Pushes out the two settings that other code reads from shared variables; the remaining ones are
// just kept in localData.comfort. Needs no screen instance.
void SettingUI::ApplyComfort() {
    const ComfortSettings& c = DataManager::localData.comfort;
    // The setting is a whole percentage and the scale a factor, so 125 becomes 1.25.
    Label::textScale = float(c.textSize) / 100.0f;
    Time::batteryMode = c.batteryMode;
}

// Combines the build version with the current seed of the global random generator. Start asks for
// it once, so the panel keeps showing the seed from that moment.
std::string SettingUI::AboutText() {
    return std::string("版本 ") + VERDANT_VERSION + "\n随机种子 " + std::to_string(Rng::Global().GetSeed());
}

// What this very build carries: the browser build compiles every library into its download (with
// emscripten's runtime), the desktop one links Debian's shared libraries, which bring their own.
std::string SettingUI::LicencesText() {
    // This first part is common to both builds; the branches below add what differs, and the fonts
    // close the list in either case.
    std::string text =
        "SDL2、SDL2_image、SDL2_ttf、SDL2_mixer：zlib 许可\nBox2D：MIT 许可\nPhysFS：zlib 许可\n"
        "SQLite：公有领域\ntweeny：MIT 许可\nnlohmann/json：MIT 许可\n";
#ifdef __EMSCRIPTEN__
    text += "FreeType（含 zlib 解压代码）：FreeType 许可\nstb_image：公有领域\nnanosvg：zlib 许可\n"
            "emscripten 运行库：MIT 许可\nmusl libc：MIT 许可\n"
            "libc++、libc++abi、compiler-rt：Apache 2.0 许可（含 LLVM 例外）\ndlmalloc：公有领域\n";
#else
    text += "FreeType：FreeType 许可\nHarfBuzz：MIT 许可\nlibpng：libpng 许可\nzlib：zlib 许可\n"
            "Fontconfig：MIT 许可\n其余系统库随系统附带各自的许可\n";
#endif
    return text + "文泉驿微米黑：Apache 2.0 许可\nComfortaa：SIL 开放字体许可 1.1";
}

void SettingUI::Awake() {
    // The latest screen to wake becomes the shared instance, and OnDestroy clears it only if it is
    // still this one.
    ins = this;
    SceneObject* r = gameObject();
    backBtn = BattleKit::ButtonAt(r, "backBtn");
    bgmToggle = ToggleAt(r, "bgmToggle");
    soundToggle = ToggleAt(r, "soundToggle");
    floatTextToggle = ToggleAt(r, "floatTextToggle");
    // Node names count from 1 while the array counts from 0, as in the template.
    for (int i = 0; i < kHiddenButtons; ++i) kvrtBtn[i] = BattleKit::ButtonAt(r, "kvrtBtn_" + std::to_string(i + 1));
    kvrt = r->FindDeep("kvrt");
    comfortPanel = r->FindDeep("comfortPanel");
    licencesPanel = r->FindDeep("licencesPanel");
    reduceFlashToggle = ToggleAt(r, "reduceFlashToggle");
    colourAidToggle = ToggleAt(r, "colourAidToggle");
    batteryToggle = ToggleAt(r, "batteryToggle");
    textSizeBtn = BattleKit::ButtonAt(r, "textSizeBtn");
    effectsBtn = BattleKit::ButtonAt(r, "effectsBtn");
}

void SettingUI::Start() {
    Adaptive(gameObject());
    if (backBtn)
        backBtn->AddListener([] {
            MenuKit::Click();
            UIManager::HideUI(UIManager::SettingUI);
            UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
        });
    if (bgmToggle) bgmToggle->AddListener([this](bool on) { OnClickToggle_BGM(on); });
    if (soundToggle) soundToggle->AddListener([this](bool on) { OnClickToggle_Sound(on); });
    if (floatTextToggle) floatTextToggle->AddListener([this](bool on) { OnClickToggle_FloatText(on); });
    // A corner button hides itself when pressed, so each one counts once until OnEnable brings it
    // back. Pressing the same corner repeatedly therefore cannot open the about panel.
    for (Button* b : kvrtBtn) {
        if (!b) continue;
        SceneObject* node = b->gameObject();
        b->AddListener([this, node] {
            node->SetActive(false);
            CheckKVRT();
        });
    }
    if (Button* close = BattleKit::ButtonAt(gameObject(), "kvrtCloseBtn"))
        close->AddListener([this] {
            MenuKit::Click();
            MenuKit::Show(kvrt, false);
        });
    // Both texts are fixed while the program runs, apart from the seed, so filling them once here
    // is enough.
    BattleKit::SetText(gameObject(), "kvrtText", AboutText());
    BattleKit::SetText(gameObject(), "licencesText", LicencesText());
    if (Button* open = BattleKit::ButtonAt(gameObject(), "licencesBtn"))
        open->AddListener([this] {
            MenuKit::Click();
            MenuKit::Show(licencesPanel, true);
            ShowHeader(false);  // the panel's own ribbon takes its place
        });
    if (Button* close = BattleKit::ButtonAt(gameObject(), "licencesCloseBtn"))
        close->AddListener([this] {
            MenuKit::Click();
            MenuKit::Show(licencesPanel, false);
            ShowHeader(true);
        });

    // One helper serves the three comfort switches; the member pointer tells it which field of
    // ComfortSettings to write.
    auto comfortToggle = [this](Toggle* t, bool ComfortSettings::*field) {
        if (!t) return;
        // The toggle and the field are captured by value, because the helper's parameters are gone
        // by the time a press arrives. The stored setting is looked up again on each press.
        t->AddListener([t, field](bool on) {
            MenuKit::Click();
            DataManager::localData.comfort.*field = on;
            ShowValue(t, on);
            // Runs after the field is written, since it reads the stored settings. Only the
            // battery switch changes anything here, but sharing the call keeps the three handlers
            // alike.
            ApplyComfort();
        });
    };
    comfortToggle(reduceFlashToggle, &ComfortSettings::reduceFlashing);
    comfortToggle(colourAidToggle, &ComfortSettings::colourAid);
    comfortToggle(batteryToggle, &ComfortSettings::batteryMode);
    if (textSizeBtn) textSizeBtn->AddListener([this] { OnClickTextSize(); });
    if (effectsBtn) effectsBtn->AddListener([this] { OnClickEffects(); });
    if (Button* open = BattleKit::ButtonAt(gameObject(), "comfortBtn"))
        open->AddListener([this] {
            MenuKit::Click();
            // Brings the controls up to date before the panel becomes visible.
            LoadComfort(*this);
            MenuKit::Show(comfortPanel, true);
            ShowHeader(false);  // the panel's own ribbon takes its place
        });
    if (Button* close = BattleKit::ButtonAt(gameObject(), "comfortCloseBtn"))
        close->AddListener([this] {
            MenuKit::Click();
            MenuKit::Show(comfortPanel, false);
            ShowHeader(true);
        });
}

void SettingUI::OnClickTextSize() {
    MenuKit::Click();
    int& v = DataManager::localData.comfort.textSize;
    // Steps through 100, 125 and 150 and then back to 100. Any other stored value also lands on
    // 100, so the cycle recovers from an unexpected number.
    v = v == 100 ? 125 : v == 125 ? 150 : 100;
    LoadComfort(*this);
    // Without this the button would show the new percentage while the text kept its old scale.
    ApplyComfort();
}

void SettingUI::OnClickEffects() {
    MenuKit::Click();
    int& v = DataManager::localData.comfort.effects;
    // Steps down through 100, 50 and 0 and then returns to 100; any other value, such as 75, goes
    // to 100 as well.
    v = v == 100 ? 50 : v == 50 ? 0 : 100;
    LoadComfort(*this);
    ApplyComfort();
}

void SettingUI::ShowHeader(bool shown) {
    // Goes through actNode to reach the screen's own ribbon. The comfort, licences and about boxes
    // each contain a node called "header" too, so a deep search by that name would be ambiguous.
    if (SceneObject* act = gameObject()->Find("actNode"))
        if (SceneObject* header = act->Find("header")) header->SetActive(shown);
}

// Puts the screen into its opening state each time it is enabled: controls show the stored values,
// panels are closed and the hidden corners are ready again.
void SettingUI::OnEnable() {
    const LocalData& d = DataManager::localData;
    Load(bgmToggle, d.isBgmOn);
    Load(soundToggle, d.isEffectOn);
    Load(floatTextToggle, d.isFloatTextOn);
    LoadComfort(*this);
    // The count and the corner buttons are reset together. If the count stayed at 2 while all four
    // corners came back, two more presses would open the about panel.
    state = 0;
    MenuKit::Show(kvrt, false);
    MenuKit::Show(comfortPanel, false);
    MenuKit::Show(licencesPanel, false);
    // A panel may have been open when the screen was last left, with the main ribbon hidden behind
    // it.
    ShowHeader(true);
    for (Button* b : kvrtBtn)
        if (b) b->gameObject()->SetActive(true);
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void SettingUI::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void SettingUI::OnClickToggle_BGM(bool isOn) {
    MenuKit::Click();
    // The choice is stored and shown even when there is no audio manager; only the playback below
    // depends on one.
    DataManager::localData.isBgmOn = isOn;
    ShowValue(bgmToggle, isOn);
    if (!AudioManager::ins) return;
    // Unlike the other switches, this one has to act at once, because music is already playing or
    // has to be started.
    if (isOn) AudioManager::ins->PlayBGM(AudioManager::main_bg, true, 1);
    else AudioManager::ins->StopBGM();
}

void SettingUI::OnClickToggle_Sound(bool isOn) {
    // The click goes first, under the old setting: switching off still clicks, switching on does not.
    MenuKit::Click();
    DataManager::localData.isEffectOn = isOn;
    ShowValue(soundToggle, isOn);
}

void SettingUI::OnClickToggle_FloatText(bool isOn) {
    MenuKit::Click();
    DataManager::localData.isFloatTextOn = isOn;
    ShowValue(floatTextToggle, isOn);
}

void SettingUI::CheckKVRT() {
    state += 1;
    // Opens the about panel on the fourth press. The limit is tied to the four corners: with fewer
    // buttons than that it could never be reached.
    if (state > 3) MenuKit::Show(kvrt, true);
}

namespace {
using namespace BattleKit;

// Builds the part that all comfort rows share and returns the row, so the caller can add its
// switch or step button.
SceneObject* ComfortRow(SceneObject* p, int i, const char* icon, const char* caption) {
    // Rows are 190 high at a pitch of 215, which leaves a gap of 25; row 4 is centred at 250 + 860
    // = 1110.
    SceneObject* row = UIBuild::Node(p, "comfortRow" + std::to_string(i), {0.5f, 0}, {0, 250 + 215.0f * float(i)}, {840, 190});
    ScreenKit::Slice(UIBuild::AddImage(row, "ui/panel_inset"), 32, 1.2f);
    // The background must not take presses meant for the controls.
    row->GetComponent<Image>()->raycastTarget = false;
    Decor(row, "icon", icon, {0, 0.5f}, {100, 0}, {120, 120});
    Label* c = Caption(row, "caption", caption, {0, 0.5f}, {390, 0}, {360, 90}, 52, ScreenKit::kBrown);
    c->outlineWidth = 0;
    c->halign = HAlign::Left;
    return row;
}

void ComfortToggle(SceneObject* p, int i, const char* name, const char* icon, const char* caption) {
    SceneObject* row = ComfortRow(p, i, icon, caption);
    // The toggle covers the entire row, so pressing the icon or the caption switches it too. Its
    // transparent image provides the area that receives the press.
    SceneObject* t = UIBuild::Stretch(row, name);
    UIBuild::AddImage(t, "", Color::Clear());
    t->AddComponent<Toggle>();
    // Placed over the row's icon, with the same anchor and offset but slightly larger. It starts
    // hidden to match the switch picture, which starts as on; Load then corrects both.
    Decor(t, "off", "ui/toggle_offmark", {0, 0.5f}, {100, 0}, {130, 130})->gameObject()->SetActive(false);
    Decor(t, "switch", "ui/toggle_on", {1, 0.5f}, {-140, 0}, {220, 110});
}

void ComfortStep(SceneObject* p, int i, const char* name, const char* icon, const char* caption) {
    SceneObject* row = ComfortRow(p, i, icon, caption);
    // The "100%" is only a starting caption; LoadComfort writes the stored value over it.
    ScreenKit::LabeledButton(row, name, "ui/btn_green", "100%", {1, 0.5f}, {-140, 0}, {230, 130}, 48);
    // The caption of a step button is a number: it gets a name the settings code can write to.
    if (Label* l = LabelAt(row->FindDeep(name), "label")) l->gameObject()->name = "value";
}

// Builds the comfort panel, closed at first. The names passed to the row helpers are the ones
// Awake looks up, and the numbers 0 to 4 set the order from top to bottom.
void ComfortPanel(SceneObject* act) {
    SceneObject* panel = UIBuild::Stretch(act, "comfortPanel");
    Dim(panel, 0.6f);
    SceneObject* box = Panel(panel, "box", {0.5f, 0.5f}, {0, 40}, {960, 1420}, false);
    Ribbon(box, "header", "舒适与辅助", {0.5f, 0}, {0, -10}, {640, 170}, 60);
    ComfortToggle(box, 0, "reduceFlashToggle", "ui/icon_bolt", "减少闪烁");
    ComfortStep(box, 1, "textSizeBtn", "ui/icon_plus", "文字大小");
    ComfortToggle(box, 2, "colourAidToggle", "ui/star", "色觉辅助");
    ComfortStep(box, 3, "effectsBtn", "ui/icon_damage", "画面特效");
    ComfortToggle(box, 4, "batteryToggle", "ui/icon_time", "省电模式");
    IconButton(box, "comfortCloseBtn", "ui/btn_close", "", {1, 0}, {-40, 40}, 130);
    panel->SetActive(false);
}
}  // namespace

// Registers the factory that builds the whole screen. Node names must match those used in Awake
// and Start, since a control that is not found is simply left without a listener.
void SettingUI::RegisterTemplate() {
    Templates::Register(UIManager::SettingUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::SettingUI);
        SceneObject* act = root->Find("actNode");
        MenuKit::Backdrop(act, 0.35f);
        MenuKit::BackButton(act, "backBtn");
        Ribbon(act, "header", "设置", {0.5f, 0}, {0, 250}, {560, 180}, 76);
        SceneObject* p = Panel(act, "panel", {0.5f, 0}, {0, 1010}, {960, 1290});

        // One line of the table below: the name of the toggle node, its icon and its caption.
        struct Row {
            const char* toggle;
            const char* icon;
            const char* caption;
        };
        const Row rows[] = {{"bgmToggle", "ui/icon_music", "音乐"},
                            {"soundToggle", "ui/icon_sound", "音效"},
                            {"floatTextToggle", "ui/icon_damage", "伤害数字"}};
        for (int i = 0; i < 3; ++i) {
            // Rows 210 high at a pitch of 250 are centred at 180, 430 and 680, which leaves 40
            // between them and room for the language row at 930.
            SceneObject* row = UIBuild::Node(p, std::string("row") + std::to_string(i), {0.5f, 0}, {0, 180 + 250.0f * float(i)},
                                             {840, 210});
            ScreenKit::Slice(UIBuild::AddImage(row, "ui/panel_inset"), 32, 1.2f);
            row->GetComponent<Image>()->raycastTarget = false;
            Decor(row, "icon", rows[i].icon, {0, 0.5f}, {120, 0}, {140, 140});
            SceneObject* t = UIBuild::Stretch(row, rows[i].toggle);
            UIBuild::AddImage(t, "", Color::Clear());
            t->AddComponent<Toggle>();
            // Must be added before the switch and the caption, because ShowValue takes the first
            // child as the "off" mark.
            Decor(t, "off", "ui/toggle_offmark", {0, 0.5f}, {120, 0}, {150, 150})->gameObject()->SetActive(false);
            Decor(t, "switch", "ui/toggle_on", {1, 0.5f}, {-150, 0}, {220, 110});
            Label* c = Caption(t, "caption", rows[i].caption, {0, 0.5f}, {410, 0}, {340, 90}, 60, ScreenKit::kBrown);
            c->outlineWidth = 0;
            c->halign = HAlign::Left;
        }

        LanguageRow::Add(p, {0.5f, 0}, {0, 930});
        // Two half-width buttons: their captions shrink to stay inside the buttons' frames.
        for (auto [name, caption, x] : {std::tuple{"comfortBtn", "舒适与辅助", -200.0f}, {"licencesBtn", "开源许可", 200.0f}}) {
            // At 200 either side of the centre and 380 wide, the two buttons span -390 to -10 and
            // 10 to 390, so a gap of 20 remains. Only the first entry of the list spells out
            // std::tuple; it sets the type for the second.
            Button* b = ScreenKit::LabeledButton(p, name, "ui/btn_green", caption, {0.5f, 0}, {x, 1150}, {380, 140}, 48);
            // On a label stretched over its button, a negative sizeDelta means narrower than the
            // parent: 380 - 44 leaves 336 for the text.
            if (SceneObject* label = b->gameObject()->Find("label")) label->EnsureRect().sizeDelta = {-44, 0};
        }
        StoreButtons::AddPrivacy(act, {0.5f, 0}, {-220, 1760}, {400, 130});
        StoreButtons::AddMoreGames(act, {0.5f, 0}, {220, 1760}, {400, 130});

        // Four unmarked corners of the panel; pressing all of them opens the about panel.
        const Vec2 corners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        // kHiddenButtons must not exceed the four entries in corners.
        for (int i = 0; i < kHiddenButtons; ++i) {
            const Vec2 a = corners[i];
            // The corner serves as the anchor, and the offset of 63, half the button size, points
            // inwards: positive at 0 and negative at 1. Each button thus sits flush inside its
            // corner.
            SceneObject* b = UIBuild::Node(p, "kvrtBtn_" + std::to_string(i + 1), a, {a.x ? -63.0f : 63.0f, a.y ? -63.0f : 63.0f},
                                           {126, 126});
            // Fully transparent, so the corner can be pressed without being seen.
            UIBuild::AddImage(b, "", Color::Clear());
            UIBuild::AddButton(b);
        }

        ComfortPanel(act);

        // The licences panel has the same size and place as the comfort panel, and its ribbon
        // stands in for the screen's own while it is open.
        SceneObject* licences = UIBuild::Stretch(act, "licencesPanel");
        Dim(licences, 0.6f);
        SceneObject* lbox = Panel(licences, "box", {0.5f, 0.5f}, {0, 40}, {960, 1420}, false);
        Ribbon(lbox, "header", "开源许可", {0.5f, 0}, {0, -10}, {640, 170}, 60);
        // Left empty here; Start fills it with the list for the running build. Wrapping and
        // top-left alignment let long entries run on downwards inside the box.
        Label* list = Caption(lbox, "licencesText", "", {0.5f, 0}, {0, 720}, {860, 1160}, 40, ScreenKit::kBrown);
        list->outlineWidth = 0;
        list->wrap = true;
        list->valign = VAlign::Top;
        list->halign = HAlign::Left;
        IconButton(lbox, "licencesCloseBtn", "ui/btn_close", "", {1, 0}, {-40, 40}, 130);
        licences->SetActive(false);

        // The about panel, opened by CheckKVRT. Unlike the other two panels, it leaves the
        // screen's main ribbon in place.
        SceneObject* about = UIBuild::Stretch(act, "kvrt");
        Dim(about, 0.6f);
        SceneObject* box = Panel(about, "box", {0.5f, 0.5f}, {0, 0}, {900, 1160}, true);
        Ribbon(box, "header", "关于", {0.5f, 0}, {0, -10}, {520, 170}, 64);
        Label* text = Caption(box, "kvrtText", "", {0.5f, 0}, {0, 600}, {780, 860}, 40);
        text->wrap = true;
        text->valign = VAlign::Top;
        text->halign = HAlign::Left;
        IconButton(box, "kvrtCloseBtn", "ui/btn_close", "", {1, 0}, {-30, 30}, 130);
        about->SetActive(false);
        // Comes last so that the panels, toggles and buttons Awake searches for already exist.
        root->AddComponent<SettingUI>();
        return root;
    });
}
