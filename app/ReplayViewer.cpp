/*
 * Plays a recorded run back through the live game, one Frame call per host frame. Open reads and
 * vets the journal and sets the clock to the recorded tick rate; Frame then idles until the start
 * screen is ready, begins the playback and steps it until it is done. A non-empty failure_ is the
 * failure flag: once set, it stops the stepping and decides what the label, Finished and the
 * "replay" state field report.
 */
#include "app/ReplayViewer.h"

#include <filesystem>
#include <iostream>

#include "app/Automation.h"
#include "core/GameConfig.h"
#include "core/ShownText.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/TextLocale.h"
#include "platform/Time.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"

namespace {
const ShownText kReplaySpeed{"录像 {0}×"};
const ShownText kReplayPaused{"录像 暂停"};
const ShownText kReplayEnded{"录像结束"};
const ShownText kReplayFailed{"录像出错"};
/// A launch reaches its start screen in about two seconds.
constexpr double kStartSeconds = 60;
}  // namespace

// Returns null with the reason in `why` when the file is refused. The outputs and the global clock
// are set before the last two checks, so a refusal there leaves them changed.
std::unique_ptr<ReplayViewer> ReplayViewer::Open(const std::string& file, int* fps, bool* bot, std::string* botSkill,
                                                 std::string* ads, std::string* why) {
    auto journal = RunJournal::Read(file, why);
    if (!journal) return nullptr;
    auto header = RunJournal::ReadHeader(journal->header, RunJournal::ContentHash(), why);
    if (!header) return nullptr;
    // The run plays as it was recorded: its tick rate, its player and its ads.
    *fps = header->fps;
    *bot = header->bot;
    *botSkill = header->botSkill;
    *ads = header->ads;
    // A journal recorded at 50 fps gives a tick of 0.02 s.
    Time::fixedTick = 1.0f / float(header->fps);
    Time::Reset();
    if (std::string reason = RunJournal::Incompatible(*header); !reason.empty()) {
        *why = reason;
        return nullptr;
    }
    if (journal->ticks == 0) {
        *why = "it holds no ticks";
        return nullptr;
    }
    // Both objects are moved from here, so every check that reads them has to come first.
    return std::unique_ptr<ReplayViewer>(
        new ReplayViewer(std::make_unique<RunJournal::Playback>(std::move(*journal), std::move(*header)), file));
}

void ReplayViewer::Frame(const std::vector<InputEvent>& input, const Host& host) {
    // Keys are read before the failure test, so F11 still works on a replay that has failed.
    for (const InputEvent& e : input) {
        if (e.type != InputEvent::Type::KeyDown) continue;
        if (e.key == Key::F11) host.toggleFullscreen();
        else if (e.key == Key::Space) paused_ = !paused_;
        else if (e.key == Key::Num1) speed_ = 1;
        else if (e.key == Key::Num2) speed_ = 2;
        else if (e.key == Key::Num4) speed_ = 4;
    }
    if (!failure_.empty()) return;
    if (!begun_) {
        host.idleTick();
        const bool startReady = StartUI::ins && StartUI::ins->gameObject()->activeInHierarchy() && GameConfig::Controllable &&
                                StartUI::onStartRun;
        if (!startReady) {
            // Counts frames, not wall time: at a 0.02 s tick the wait gives up after about 3000 of
            // them.
            if (double(++waited_) * Time::fixedTick > kStartSeconds) Fail("the start screen never came up");
            return;
        }
        // Whatever the launch offers on top (a sign-in, a notice) was not there when the run began.
        for (const std::string& screen : UIManager::ActiveScreens())
            if (screen != UIManager::StartUI) UIManager::HideUI(screen);
        begun_ = true;
        // The first recorded tick is stepped on the next Frame, not on this one.
        playback_->Begin(host.playback);
        return;
    }
    if (paused_ || playback_->Done()) return;
    // At speed 4 this takes up to four ticks a frame, fewer if Step returns false first.
    for (int i = 0; i < speed_ && playback_->Step(host.playback); ++i) {
    }
    // Reached with Done() true only once: later frames return early, so the outcome is reported a
    // single time. A playback error takes precedence over journal damage.
    if (!playback_->Done()) return;
    if (!playback_->Error().empty()) Fail(playback_->Error());
    // A damaged journal is never a run that simply ended early.
    else if (!playback_->Source().damage.empty()) Fail("tick " + std::to_string(playback_->Tick()) + ": " + playback_->Source().damage);
    else Log::Info("replay ended at tick " + std::to_string(playback_->Tick()));
}

void ReplayViewer::Fail(const std::string& why) {
    failure_ = why;
    std::cerr << "verdant: the replay " << file_ << " cannot be played on: " << why << "\n";
}

// A small corner label: the speed, or that the replay is paused, over or broken.
void ReplayViewer::DrawLabel(Renderer& renderer) const {
    // The first match wins: a failed replay may also be done, and a finished one may still be
    // paused. At speed 2 the last case fills {0} to give "录像 2×".
    const std::string text = TextLocale::Shown(!failure_.empty()     ? std::string(kReplayFailed)
                                               : playback_->Done()  ? std::string(kReplayEnded)
                                               : paused_            ? std::string(kReplayPaused)
                                                                    : kReplaySpeed.With({std::to_string(speed_)}));
    // Bottom right: clear of the HUD's counters and of every screen's buttons.
    DrawPlate(renderer, text, RectF{kDesignWidth - 290, kDesignHeight - 92, 270, 64}, 34, 140);
}

void ReplayViewer::DrawPlate(Renderer& renderer, const std::string& text, RectF box, int fontSize, uint8_t alpha) {
    // The backing goes first so the text lands on top of it; an alpha of 140 out of 255 lets the
    // game show through.
    renderer.DrawRect(box, Color{0, 0, 0, alpha});
    TextDraw t;
    t.text = text;
    t.box = box;
    t.fontSize = fontSize;
    t.color = Color::White();
    t.face = TextLocale::Face();
    renderer.DrawText(t);
}

std::string ReplayViewer::SavedText() const { return playback_->Start().savedJson.dump(); }

// Before the playback has begun, only a failure counts as finished.
bool ReplayViewer::Finished() const { return !failure_.empty() || (begun_ && playback_->Done()); }

void ReplayViewer::AddStateField() {
    // The callback holds `this`, so the viewer must outlive any query of the field.
    Automation::AddStateField("replay", [this] {
        return Automation::Json{{"file", std::filesystem::path(file_).filename().string()},
                                {"tick", playback_->Tick()},
                                {"ticks", playback_->Source().ticks},
                                {"speed", speed_},
                                {"paused", paused_},
                                {"ended", Finished()},
                                {"failure", failure_}};
    });
}
