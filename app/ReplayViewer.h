#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/RunJournal.h"
#include "platform/Input.h"

class Renderer;

/// `verdant --replay FILE`: plays a kept journal back at 1×, 2× or 4× (keys 1, 2, 4; Space pauses)
/// and stops on the screen the run reached. Owns the playback; the game loop calls Frame in place of
/// its tick and draws the corner label over each frame.
class ReplayViewer {
public:
    /// What a frame of the viewer needs of the game loop.
    struct Host {
        /// A tick of the game with no input (the launch, before the run starts).
        std::function<void()> idleTick;
        std::function<void()> toggleFullscreen;
        RunJournal::ReplayHost playback;
    };

    /// Reads `file` and checks it against this build; null with the reason in one line. The
    /// recorded tick rate, player and ad options are written into the given ones.
    static std::unique_ptr<ReplayViewer> Open(const std::string& file, int* fps, bool* bot, std::string* botSkill,
                                              std::string* ads, std::string* why);

    /// One displayed frame: the viewer's keys among `input` (nothing of it reaches the run), then
    /// as many recorded ticks as the speed.
    void Frame(const std::vector<InputEvent>& input, const Host& host);
    void DrawLabel(Renderer& renderer) const;
    /// A playback's label (speed, paused, ended) on a dark plate; the watch from the result uses it too.
    static void DrawPlate(Renderer& renderer, const std::string& text, RectF box, int fontSize, uint8_t alpha);
    /// The saved record the run began with, as stored (the replay's store in memory starts from it).
    std::string SavedText() const;
    /// Played to its end, or stopped by a failure.
    bool Finished() const;
    /// Why the replay cannot go on; empty while it plays true.
    const std::string& Failure() const { return failure_; }
    /// The "replay" state field.
    void AddStateField();

private:
    explicit ReplayViewer(std::unique_ptr<RunJournal::Playback> playback, std::string file)
        : playback_(std::move(playback)), file_(std::move(file)) {}
    void Fail(const std::string& why);

    std::unique_ptr<RunJournal::Playback> playback_;
    std::string file_;
    int speed_ = 1;
    bool paused_ = false;
    bool begun_ = false;
    int64_t waited_ = 0;  ///< frames spent waiting for the start screen
    std::string failure_;
};
