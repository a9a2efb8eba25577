/*
 * Builds the game's scene and connects its otherwise separate parts through callbacks. Build runs
 * first: it registers the templates and automation fields, creates the camera, canvas and service
 * objects, fills GameMain's hooks and then adds GameMain itself. After that HandleInput and Draw
 * work on the canvas which Build stored. The run hooks set here clear the previous battle's world
 * and start the journal before each new run. Two further entry points stand apart from play: a
 * screen listing content errors, and labelled sheets of all the archive's sprites.
 */
#include "app/GameScene.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/DailyProof.h"
#include "app/BattleBot.h"
#include "battle/BattleSetup.h"
#include "app/App.h"
#include "battle/GamePanel.h"
#include "app/Automation.h"
#include "app/RunJournal.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/GameMain.h"
#include "core/ShownText.h"
#include "core/Settings.h"
#include "enemies/EnemiesController.h"
#include "host/AAAUMengEvent.h"
#include "host/HostActivity.h"
#include "host/HostBridge.h"
#include "platform/Archive.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/WorldRender.h"
#include "services/AudioManager.h"
#include "services/DailyTaskController.h"
#include "services/LanguageManager.h"
#include "services/ObjectPool.h"
#include "services/ScreenKit.h"
#include "ui/BattleScreens.h"
#include "ui/FloatTextUI.h"
#include "ui/FlyGoldUI.h"
#include "ui/LoadingUI.h"
#include "ui/MenuScreens.h"
#include "ui/MetaScreens.h"
#include "ui/SettingUI.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"
#include "weapons/WeaponClasses.h"

namespace GameScene {
namespace {
/// The process's own high-water resident memory (not the parent's that a spawned child inherits
/// in its usage counters); null where the system does not say.
Automation::Json PeakResidentMB() {
    // The line reads like "VmHWM:   204800 kB". Reading starts after the six characters of the
    // name, strtod skips the blanks and stops at the unit, and dividing by 1024 gives 200 MB.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return Automation::Json();
}

// Set by Build and read through Canvas() for input and drawing, so Build must have run before
// either.
ObjectHandle g_canvas;

const ShownText kContentBroken{"游戏数据有误，无法开始"};

SceneObject* Canvas() { return g_canvas.get(); }

// What a player reads on a screen: each visible label's shown text by its path below the screen.
void CollectTexts(const SceneObject* node, const std::string& path, Automation::Json& out) {
    // An inactive node hides everything below it, so its whole branch is left out.
    if (!node->activeSelf()) return;
    for (auto& b : node->behaviours())
        if (auto* l = dynamic_cast<Label*>(b.get()); l && l->enabled() && !l->text.empty() && l->color.a > 0)
            out[path.empty() ? node->name : path] = l->Shown();
    // The screen's own name is not part of the paths: a label two levels down is "panel/title". A
    // label on the screen node itself has an empty path and goes under the node's name. Nodes with
    // equal paths share one entry, which keeps the last text found.
    for (auto& c : node->children()) CollectTexts(c.get(), path.empty() ? c->name : path + "/" + c->name, out);
}

// Starts from an empty object, so a screen without visible text gives {} and not null.
Automation::Json VisibleTexts(const SceneObject* screen) {
    Automation::Json out = Automation::Json::object();
    CollectTexts(screen, "", out);
    return out;
}

// These words appear in the "storage" state field, so scripts may compare against them. The switch
// has no default, which lets a compiler warn when a new kind is not handled.
const char* RecoveryName(KeyValueStore::Recovery::Kind kind) {
    switch (kind) {
        case KeyValueStore::Recovery::Kind::Opened: return "opened";
        case KeyValueStore::Recovery::Kind::RestoredBackup: return "backup";
        case KeyValueStore::Recovery::Kind::StartedFresh: return "fresh";
        case KeyValueStore::Recovery::Kind::ReadOnly: return "readonly";
    }
    return "opened";
}

// Stays over every screen for the whole session: the player must not think their progress is kept.
void ShowReadOnlyNotice(SceneObject* canvas) {
    Log::Warning(Settings::kNoticeReadOnly);
    // Hangs on the canvas beside the "UI" node, not inside it, so switching off the screens in
    // "UI" does not take the notice away.
    SceneObject* notice = UIBuild::Node(canvas, "StorageNotice", {0.5f, 0}, {0, 50}, {1000, 80});
    // Not a pointer target, so the strip does not catch taps meant for what lies under it.
    UIBuild::AddImage(notice, "", Color{110, 30, 24, 220})->raycastTarget = false;
    ScreenKit::Text(UIBuild::Stretch(notice, "text"), Settings::kNoticeReadOnly, 40);
}
}  // namespace

namespace {
// A run is played on a world built for it, as the first run of a process is: a world kept from an
// earlier run (its pooled objects' order, its physics bodies) would make the same inputs play out
// differently, and a resumed run begins in a new process.
void FreshWorld() {
    UIManager::CloseBattleOverlays();
    // No battle panel means that no run has been played since the last clearing, as on the first
    // run of a process, and there is nothing to throw away.
    if (!UIManager::panelList.count(UIManager::GamePanel)) return;
    UIManager::DestroyUI(UIManager::GamePanel);
    ObjectPool::DestroyAll();
    // Destroyed objects are removed at this point and not later, so that none of them is still
    // around when the physics is reset and the new run begins.
    Scene::FlushDestroyed();
    Physics2D::Reset();
}
}  // namespace

// Must run before anything creates these screens or objects by template. It also sets the run
// hooks, which keeps the battle code free of any dependence on the journal.
void RegisterTemplates() {
    LoadingUI::RegisterTemplate();
    MenuScreens::RegisterTemplates();
    FloatTextUI::RegisterTemplate();
    FlyGoldUI::RegisterTemplate();
    BattleSetup::RegisterTemplates();
    StartUI::onStartRun = BattleSetup::StartRun;
    // The old world goes first and the journal begins second, so clearing up is not part of the
    // recorded run.
    BattleSetup::onRunBegins = [] {
        FreshWorld();
        RunJournal::BeginRun();  // before anything draws from the random source
    };
    BattleSetup::onRunEnds = RunJournal::EndRun;
    EnemiesController::RegisterTemplates();
    WeaponClasses::RegisterTemplates();
    BattleScreens::RegisterTemplates();
    MetaScreens::RegisterTemplates();
}

// Each field is a function and not a stored value, so that a reading shows the state at the time
// it is asked for.
void AddBaseStateFields() {
    Automation::AddStateField("screens", [] { return Automation::Json(UIManager::ActiveScreens()); });
    Automation::AddStateField("IsPause", [] { return GameConfig::IsPause; });
    Automation::AddStateField("Controllable", [] { return GameConfig::Controllable; });
    Automation::AddStateField("frame", [] { return Time::frameCount; });
    Automation::AddStateField("time", [] { return Time::time; });
    // Not a state field: the state of a seeded run must repeat exactly, and memory does not.
    Automation::AddCommand("peak-memory", [](const std::string&, std::string*) {
        // Where the figure is not available the line reads "PEAK_MEMORY_MB null", so a reader of
        // the output still finds it.
        std::cout << "PEAK_MEMORY_MB " << PeakResidentMB().dump() << std::endl;
        return true;
    });
    // Debug only: moves the run's clock and its waves on by whole minutes, to reach a late battle
    // (the browser test's frame rate) without playing the minutes before it.
    Automation::AddCommand("skip-minutes", [](const std::string& args, std::string* error) {
        auto minutes = Automation::ParseWhole(args, 1, 60);
        if (!minutes) {
            *error = "skip-minutes needs a whole number from 1 to 60";
            return false;
        }
        // The panel can outlive its battle while switched off, so its being there is not enough;
        // it must also be active in the scene.
        if (!EnemiesController::ins || !GamePanel::ins || !GamePanel::ins->gameObject()->activeInHierarchy()) {
            *error = "no battle is running";
            return false;
        }
        // Goes minute by minute, so each step passes through the spawner's own handling and not
        // one large jump.
        for (int64_t i = 0; i < *minutes; ++i) EnemiesController::ins->DebugAddTime();
        return true;
    });
    // The system taking the window away, as a phone's notification or a call would.
    Automation::AddCommand("system-event", [](const std::string& args, std::string* error) {
        if (PostSystemEvent(args)) return true;
        *error = "system-event needs focus-lost, minimized or background, in a window";
        return false;
    });
    Automation::AddStateField("saved", [] {
        // Parsing is told not to throw; text that is not valid JSON comes back as discarded and is
        // reported as null.
        auto j = Automation::Json::parse(DataManager::SerializeLocalData(), nullptr, false);
        return j.is_discarded() ? Automation::Json() : j;
    });
    Automation::AddStateField("language", [] { return LanguageManager::getLanguageType(); });
    Automation::AddStateField("texts", [] {
        Automation::Json j = Automation::Json::object();
        // Gives one object per active screen, each mapping label paths to the text shown. A screen
        // whose object is gone is skipped.
        for (const std::string& name : UIManager::ActiveScreens())
            if (SceneObject* screen = UIManager::panelList[name].get()) j[name] = VisibleTexts(screen);
        return j;
    });
    Automation::AddStateField("untranslated", [] { return Automation::Json(LanguageManager::Missing()); });
    Automation::AddStateField("storage", [] {
        Automation::Json j;
        const KeyValueStore* store = KeyValueStore::Main();
        // Having no store at all counts as read-only, since nothing can be saved in either case.
        j["readOnly"] = store ? store->ReadOnly() : true;
        j["recovery"] = RecoveryName(App::StorageRecovery().kind);
        j["keptAside"] = App::StorageRecovery().keptAside;
        j["saveFailing"] = DataManager::SaveFailing();
        return j;
    });
    Automation::AddStateField("music", [] {
        return Automation::Json(AudioManager::Output() ? AudioManager::Output()->CurrentMusic() : std::string());
    });
}

// The order matters: templates come before the objects that may use them, and GameMain comes last
// because it depends on the hooks, the camera and the UI node made before it.
void Build() {
    Physics2D::Install();
    RegisterTemplates();
    AddBaseStateFields();
    if (App::Options().bot) {
        auto* bot = Scene::Create("BattleBot")->AddComponent<BattleBot>();
        bot->skill = BattleBot::SkillNamed(App::Options().botSkill);
    }

    SceneObject* cameraObj = Scene::Create("MainCamera");
    cameraObj->localPosition = {0, 0, -8};
    auto* camera = cameraObj->AddComponent<Camera>();
    // This is half the height of the view, so 11 world units are visible from top to bottom; the
    // width follows from the window's shape.
    camera->orthographicSize = 5.5f;

    Scene::Create("NORMAL");
    SceneObject* canvas = Scene::Create("MainCanvas");
    canvas->EnsureRect().Stretch();
    g_canvas = ObjectHandle(canvas);
    SceneObject* ui = canvas->AddChild("UI");
    ui->EnsureRect().Stretch();
    HostBridge::Install(App::Options());
    // The proving copy is itself started with --replay. Without this test, each copy could start
    // proving results and launch further copies.
    if (App::Options().replay.empty()) DailyProof::Install();
    const std::string& lang = App::Options().lang;
    // 1 forces Chinese, 2 forces English and 0 leaves the choice to the device. It is set before
    // the LanguageManager is created, so the choice already holds when that object starts up.
    LanguageManager::forcedType = lang == "zh" ? 1 : lang == "en" ? 2 : 0;
    Scene::Create("LanguageManager")->AddComponent<LanguageManager>();
    // The host is looked up at each notice and not captured, since there may be none at that time;
    // the notice is then not shown.
    DataManager::SetStorageNoticeHandler([](const std::string& text) {
        if (HostActivity* host = HostActivity::Current()) host->androidToast(LanguageManager::getLanguageText(text));
    });
    if (KeyValueStore::Main() && KeyValueStore::Main()->ReadOnly()) ShowReadOnlyNotice(canvas);

    Scene::Create("AudioManager")->AddComponent<AudioManager>();

    // GameMain's hooks are all filled before the component is added below, so none of them is
    // empty when it first runs.
    GameMain::loadConfiguration = [] { DataManager::LoadJson(); };
    GameMain::battleTime = GamePanel::BattleTime;  // the frame-rate event reports the battle's minute
    DailyTaskController::onAnalyticsEvent = [](const char* e) { GameMain::OnUMengEvent(e); };
    // ReadData comes first because the comfort settings and the new-install test depend on what it
    // loads. The flag is set last, so SavedProgressRead() turns true only when all the steps
    // before it are done.
    GameMain::readSavedProgress = [] {
        DataManager::ReadData();
        SettingUI::ApplyComfort();
        AAAUMengEvent::isFirstGame = DataManager::IsNewInstall();
        UIManager::backStartUIWithGameUITimes = DataManager::IsNewInstall() ? -1 : 0;
        GameMain::savedProgressRead = true;
    };
    SceneObject* mainObj = Scene::Create("GameMain");
    auto* gm = mainObj->AddComponent<GameMain>();
    // The camera and the UI parent arrive after AddComponent has returned, so code that runs
    // during that call must not rely on them.
    gm->MainCamera = camera;
    gm->UIParent = ui;
}

// The real pointer is handled before the bot, which exists only when the bot option was given.
void HandleInput() {
    UISystem::HandlePointer(Canvas());
    if (BattleBot::ins) BattleBot::ins->HandleInput();
}

// The world is drawn first so that the interface lies over it.
void Draw(Renderer& r) {
    WorldRender::Draw(r, Canvas());
    UISystem::Draw(r, Canvas());
}

// Replaces whatever is on show with a list of what is wrong in the content. It needs the UI node
// to exist already; without it nothing is shown.
void ShowContentError(const std::vector<std::string>& errors) {
    SceneObject* ui = Scene::Find(UIManager::UI);
    if (!ui) return;
    // Hides the present screens before adding the new one, which would otherwise be switched off
    // along with them.
    for (auto& c : ui->children()) c->SetActive(false);
    SceneObject* screen = UIBuild::Stretch(ui, "ContentErrorUI");
    UIBuild::AddImage(screen, "", Color{40, 20, 20, 255});
    ScreenKit::Text(UIBuild::Node(screen, "title", {0.5f, 0}, {0, 200}, {1000, 120}), kContentBroken, 64);
    std::string text;
    // At most 14 errors are listed, to fit the label's box; with 20, the text ends in "…(6 more)".
    for (size_t i = 0; i < errors.size() && i < 14; ++i) text += errors[i] + "\n";
    if (errors.size() > 14) text += "…(" + std::to_string(errors.size() - 14) + " more)";
    auto* l = UIBuild::AddLabel(UIBuild::Node(screen, "errors", {0.5f, 0}, {0, 1000}, {1000, 1400}), text, 30);
    l->wrap = true;
    l->halign = HAlign::Left;
    l->valign = VAlign::Top;
}

bool SavedProgressRead() { return GameMain::savedProgressRead; }

// Collects a sprite and a label for each cell, then draws and saves page after page. It returns
// false at the first page that cannot be saved, leaving the earlier ones on disk, and also when
// there was nothing to draw.
bool WriteContactSheets(Renderer& r, const std::string& file) {
    // Every sprite, then the first frame of every animation state, in labelled cells.
    std::vector<std::pair<std::string, std::string>> cells;  // sprite, label
    for (const std::string& path : Archive::ListAll()) {
        if (path.rfind("sprites/", 0) == 0) {
            size_t dot = path.rfind('.');
            // Cuts off the folder, eight characters long, and the extension: "sprites/ui/coin.png"
            // becomes "ui/coin", the name the renderer is asked for below.
            std::string name = path.substr(8, dot - 8);
            cells.emplace_back(name, name);
        } else if (path.rfind("anims/", 0) == 0) {
            auto text = Archive::ReadText(path);
            auto j = nlohmann::json::parse(text.value_or(""), nullptr, false);
            // A damaged animation file, or one without states, is passed over so that the
            // remaining sheets can still be made.
            if (j.is_discarded() || !j.contains("states")) continue;
            std::string set = path.substr(6, path.rfind('.') - 6);
            for (auto& [state, def] : j["states"].items())
                if (def.contains("frames") && !def["frames"].empty())
                    cells.emplace_back(def["frames"][0].get<std::string>(), set + ":" + state);
        }
    }
    const int cols = 6, rows = 8, perPage = cols * rows;
    const float cw = kDesignWidth / cols, ch = kDesignHeight / rows;
    std::string stem = file, ext = ".png";
    // The dot counts as an extension only inside the file's name and not as its first character.
    // "out.d/sheet" therefore keeps its whole path as the stem and gets ".png".
    if (auto dot = file.rfind('.'); dot != std::string::npos && dot > file.find_last_of('/') + 1) {
        stem = file.substr(0, dot);
        ext = file.substr(dot);
    }
    // Rounds up, so a part-filled last page is kept: 100 cells at 48 a page give 147 / 48 = 3
    // pages.
    int pages = int((cells.size() + perPage - 1) / perPage);
    for (int p = 0; p < pages; ++p) {
        r.BeginFrame(Color::Hex(0x8a9a7a));
        for (int i = 0; i < perPage && p * perPage + i < int(cells.size()); ++i) {
            auto& [sprite, label] = cells[size_t(p * perPage + i)];
            float x = float(i % cols) * cw, y = float(i / cols) * ch;
            // Adding the row number shifts the shades by one on each row, giving a chequered
            // pattern; with six columns, `i` alone would give plain vertical stripes.
            r.DrawRect({x + 4, y + 4, cw - 8, ch - 8}, ((i + i / cols) % 2) ? Color::Hex(0xb5c2a5) : Color::Hex(0xa3b392));
            Vec2 natural = r.SpriteSize(sprite);
            // Keeps 50 units of the cell's height for the label and another 24 as a margin round
            // the picture.
            float box = std::min(cw, ch - 50) - 24;
            // The smaller of the two ratios fits the whole sprite and keeps its shape: in a box of
            // 100, a 200 by 50 sprite is scaled by 0.5 to 100 by 25. A sprite with no size skips
            // the division by zero.
            float k = natural.x > 0 && natural.y > 0 ? std::min(box / natural.x, box / natural.y) : 1;
            SpriteDraw d;
            d.sprite = sprite;
            d.position = {x + cw / 2, y + 12 + box / 2};
            d.size = {natural.x * k, natural.y * k};
            r.DrawSprite(d);
            TextDraw t;
            t.text = label;
            t.box = {x + 4, y + ch - 48, cw - 8, 44};
            t.fontSize = 20;
            t.color = Color::Black();
            t.wrap = true;
            r.DrawText(t);
        }
        r.Present();
        // A single page keeps exactly the name that was asked for; several are numbered from 1, as
        // "sheet_1.png" and "sheet_2.png".
        std::string out = pages == 1 ? file : stem + "_" + std::to_string(p + 1) + ext;
        if (!r.SaveScreenshot(out)) return false;
        Log::Info("contact sheet " + out);
    }
    return pages > 0;
}
}  // namespace GameScene
