#include "ui/SettingUI.h"

#include "core/DataManager.h"
#include "host/ADManager.h"
#include "platform/Rng.h"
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
#define VERDANT_VERSION "dev"
#endif

namespace {
Toggle* ToggleAt(SceneObject* root, const std::string& name) {
    SceneObject* n = root->FindDeep(name);
    return n ? n->GetComponent<Toggle>() : nullptr;
}

/// The "off" mark and the switch picture follow the value.
void ShowValue(Toggle* t, bool isOn) {
    if (!t) return;
    SceneObject* node = t->gameObject();
    if (node->childCount() > 0) node->GetChild(0)->SetActive(!isOn);
    BattleKit::SetSprite(node, "switch", isOn ? "ui/toggle_on" : "ui/toggle_off");
}

void Load(Toggle* t, bool isOn) {
    if (!t) return;
    t->SetIsOnWithoutNotify(isOn);
    ShowValue(t, isOn);
}
}  // namespace

std::string SettingUI::AboutText() {
    return std::string("版本 ") + VERDANT_VERSION + "\n随机种子 " + std::to_string(Rng::Global().GetSeed()) +
           "\n\n使用的开源软件\nSDL2、SDL2_image、SDL2_ttf、SDL2_mixer：zlib 许可\nBox2D：MIT 许可\n"
           "PhysFS：zlib 许可\nSQLite：公有领域\ntweeny：MIT 许可\nnlohmann/json：MIT 许可\n"
           "Fontconfig：MIT 许可\n文泉驿微米黑：Apache 2.0 许可\nComfortaa：SIL 开放字体许可 1.1";
}

void SettingUI::Awake() {
    ins = this;
    SceneObject* r = gameObject();
    backBtn = BattleKit::ButtonAt(r, "backBtn");
    bgmToggle = ToggleAt(r, "bgmToggle");
    soundToggle = ToggleAt(r, "soundToggle");
    floatTextToggle = ToggleAt(r, "floatTextToggle");
    for (int i = 0; i < kHiddenButtons; ++i) kvrtBtn[i] = BattleKit::ButtonAt(r, "kvrtBtn_" + std::to_string(i + 1));
    kvrt = r->FindDeep("kvrt");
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
    BattleKit::SetText(gameObject(), "kvrtText", AboutText());
}

void SettingUI::OnEnable() {
    const LocalData& d = DataManager::localData;
    Load(bgmToggle, d.isBgmOn);
    Load(soundToggle, d.isEffectOn);
    Load(floatTextToggle, d.isFloatTextOn);
    state = 0;
    MenuKit::Show(kvrt, false);
    for (Button* b : kvrtBtn)
        if (b) b->gameObject()->SetActive(true);
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void SettingUI::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void SettingUI::OnClickToggle_BGM(bool isOn) {
    MenuKit::Click();
    DataManager::localData.isBgmOn = isOn;
    ShowValue(bgmToggle, isOn);
    if (!AudioManager::ins) return;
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
    if (state > 3) MenuKit::Show(kvrt, true);
}

void SettingUI::RegisterTemplate() {
    Templates::Register(UIManager::SettingUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::SettingUI);
        SceneObject* act = root->Find("actNode");
        MenuKit::Backdrop(act, 0.35f);
        MenuKit::BackButton(act, "backBtn");
        Ribbon(act, "header", "设置", {0.5f, 0}, {0, 250}, {560, 180}, 76);
        SceneObject* p = Panel(act, "panel", {0.5f, 0}, {0, 940}, {960, 1150});

        struct Row {
            const char* toggle;
            const char* icon;
            const char* caption;
        };
        const Row rows[] = {{"bgmToggle", "ui/icon_music", "音乐"},
                            {"soundToggle", "ui/icon_sound", "音效"},
                            {"floatTextToggle", "ui/icon_damage", "伤害数字"}};
        for (int i = 0; i < 3; ++i) {
            SceneObject* row = UIBuild::Node(p, std::string("row") + std::to_string(i), {0.5f, 0}, {0, 180 + 250.0f * float(i)},
                                             {840, 210});
            ScreenKit::Slice(UIBuild::AddImage(row, "ui/panel_inset"), 32, 1.2f);
            row->GetComponent<Image>()->raycastTarget = false;
            Decor(row, "icon", rows[i].icon, {0, 0.5f}, {120, 0}, {140, 140});
            SceneObject* t = UIBuild::Stretch(row, rows[i].toggle);
            UIBuild::AddImage(t, "", Color::Clear());
            t->AddComponent<Toggle>();
            Decor(t, "off", "ui/toggle_offmark", {0, 0.5f}, {120, 0}, {150, 150})->gameObject()->SetActive(false);
            Decor(t, "switch", "ui/toggle_on", {1, 0.5f}, {-150, 0}, {220, 110});
            Label* c = Caption(t, "caption", rows[i].caption, {0, 0.5f}, {410, 0}, {340, 90}, 60, ScreenKit::kBrown);
            c->outlineWidth = 0;
            c->halign = HAlign::Left;
        }

        LanguageRow::Add(p, {0.5f, 0}, {0, 930});
        StoreButtons::AddPrivacy(act, {0.5f, 0}, {-220, 1650}, {400, 130});
        StoreButtons::AddMoreGames(act, {0.5f, 0}, {220, 1650}, {400, 130});

        // Four unmarked corners of the panel; pressing all of them opens the about panel.
        const Vec2 corners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i = 0; i < kHiddenButtons; ++i) {
            const Vec2 a = corners[i];
            SceneObject* b = UIBuild::Node(p, "kvrtBtn_" + std::to_string(i + 1), a, {a.x ? -60.0f : 60.0f, a.y ? -50.0f : 50.0f},
                                           {120, 100});
            UIBuild::AddImage(b, "", Color::Clear());
            UIBuild::AddButton(b);
        }

        SceneObject* about = UIBuild::Stretch(act, "kvrt");
        Dim(about, 0.6f);
        SceneObject* box = Panel(about, "box", {0.5f, 0.5f}, {0, 0}, {900, 1160}, true);
        Ribbon(box, "header", "关于", {0.5f, 0}, {0, -10}, {520, 170}, 64);
        Label* text = Caption(box, "kvrtText", "", {0.5f, 0}, {0, 600}, {780, 860}, 40);
        text->wrap = true;
        text->valign = VAlign::Top;
        text->halign = HAlign::Left;
        IconButton(box, "kvrtCloseBtn", "ui/btn_close", "", {1, 0}, {-30, 30}, 120);
        about->SetActive(false);
        root->AddComponent<SettingUI>();
        return root;
    });
}
