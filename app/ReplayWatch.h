#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/RunJournal.h"
#include "platform/Input.h"

class Renderer;

/// A journal watched inside the game: the run on show from some seconds before its end, or a kept
/// replay from its start. It plays on a record, a store and a data folder of its own; when it ends
/// or the player taps, the run on show is played on to where it stood, so its world is its own
/// again, and the player's record, store and folder come back as they were.
class ReplayWatch {
public:
    /// Reads the journal and starts it; null with the reason when it cannot be played here.
    static std::unique_ptr<ReplayWatch> Start(const RunRecord::WatchRequest& request, const RunJournal::ReplayHost& host,
                                              std::string* why);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    /// One displayed frame: a tap (or Escape) ends it, keys 1, 2 and 4 set the speed, Space pauses.
    void Frame(const std::vector<InputEvent>& input, const RunJournal::ReplayHost& host);
    /// Played out, stopped by the player or by a failure: Finish comes next.
    bool Finished() const { return stopped_ || playback_->Done(); }
    /// Puts the game back as the watch found it.
    void Finish(const RunJournal::ReplayHost& host);
    void DrawLabel(Renderer& renderer) const;
    /// The "watch" state field (null while nothing is watched).
    static void AddStateField();

private:
    struct Kept;
    ReplayWatch(std::unique_ptr<RunJournal::Playback> playback, RunRecord::WatchRequest request);
    void TakeOver();
    void GiveBack();
    void ClearReplayedRun();
    /// Runs the journal at once up to `tick` (or its end), nothing seen or heard.
    void FastForward(const RunJournal::ReplayHost& host, int64_t tick);

    std::unique_ptr<RunJournal::Playback> playback_;
    RunRecord::WatchRequest request_;
    std::unique_ptr<Kept> kept_;
    int64_t fromTick_ = 0;
    int speed_ = 1;
    bool paused_ = false;
    bool stopped_ = false;
    std::string failure_;
};
