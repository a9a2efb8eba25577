#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/JournalFormat.h"
#include "platform/Input.h"
#include "services/RunRecord.h"

/// The run journal: a run is its start (seed state, saved record, role, talents, content) and the
/// inputs of each tick, so an append-only file of those lets a killed run be played back to where
/// it was, and a finished one be watched again.
namespace RunJournal {
/// "<data dir>/state.journal".
std::string Path();
/// Hash of the asset archive the build plays, so a journal of other content is refused.
std::string ContentHash();
/// Digests of the run's state by part, so a divergence names where it began.
std::array<uint32_t, 4> StateChecksums();
inline constexpr const char* kPartNames[4] = {"random source", "battle clock and kills", "enemy waves", "player"};
/// All parts in one number (the state record's `checksum`).
uint64_t StateChecksum();
/// Why this build cannot play a journal with this header back (its tick rate differs); empty when
/// it can.
std::string Incompatible(const Header& header);

/// The game loop starts a tick (a run begun inside it began in the screens' input).
void BeginTick();
/// Called as a run begins (before the player is prepared): writes a new journal's header.
void BeginRun();
/// The run is over (paid, or left): the journal is closed and removed.
void EndRun();
bool Recording();
/// The identity of the run being played (a resumed run keeps its own), empty outside a run; the
/// history row that pays the run carries it, so a journal already paid is never offered again.
const std::string& RunId();
/// The seed the run was begun with (a resumed run's own, not the resuming process's).
uint64_t RunSeed();
/// A script line run between ticks that changes the run (a click, a video outcome, a debug command).
void RecordAction(const std::string& line);
/// This tick's input, after the screens have read it; realDt is the wall step.
void RecordTick(const std::vector<InputEvent>& events, float realDt);
/// After the tick: checksums each second, flushes each 2 s of play and when the screens change.
void AfterTick();
void Flush();
/// Copies the journal of the run on show (flushed to this tick) to "<data dir>/replays/<date>-<seed>.journal",
/// keeping the newest kReplaysKept; the file's name, or nullopt when there is none to keep or the copy failed.
std::optional<std::string> KeepReplay();
inline constexpr size_t kReplaysKept = 20;
/// For the rest of the process nothing is journalled and no journal on disk is touched (the
/// replay viewer plays someone's run, not its own).
void SetViewing();
/// While a replay plays inside the game, the run on show writes nothing: its journal is flushed and
/// left as it is, and the run's identity kept, until ResumeAfterWatch carries on writing it.
void SuspendForWatch();
void ResumeAfterWatch();

/// The journal a launch finds, checked against this build. Refused ones are set aside.
using Offer = RunRecord::Offer;
Offer CheckPending();
/// Moves the journal to "state.journal.rejected", logs why in one line and tells the player.
void SetAside(const std::string& reason);

/// Set by the start screen's resume button; the game loop runs the replay between ticks.
inline bool& resumeRequested = RunRecord::resumeRequested;

/// What a playback needs of the game loop.
struct ReplayHost {
    /// Runs one tick with these events; handleInput false for a tick whose input the start screen took.
    std::function<void(const std::vector<InputEvent>&, float realDt, bool handleInput)> tick;
    std::function<bool(const std::string& line, std::string* error)> action;
    std::function<void(int64_t done, int64_t total)> progress;
    /// Starts the run the way the start button does.
    std::function<void()> startRun;
};

/// Plays a journal back from its recorded start, one tick at a time, checking every recorded
/// checksum on the way (resume runs it to the end at once; the replay viewer at its own pace).
class Playback {
public:
    Playback(Journal journal, Header header);
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    /// Starts the run as the start button does, with the player where the recorded run began.
    void Begin(const ReplayHost& host);
    /// Runs the next recorded tick; false once the journal is played out or the run went elsewhere.
    bool Step(const ReplayHost& host);
    bool Done() const { return tick_ >= journal_.ticks || !error_.empty(); }
    /// Why the run could not be played back (empty while it plays true).
    const std::string& Error() const { return error_; }
    int64_t Tick() const { return tick_; }
    const Journal& Source() const { return journal_; }
    const Header& Start() const { return header_; }
    /// The wall step in force after the ticks played so far.
    float RealDt() const { return realDt_; }
    /// Later runs of the process journal again (the viewer never calls it).
    void Finish();

private:
    Journal journal_;
    Header header_;
    size_t next_ = 0;  ///< the first record not yet played
    int64_t tick_ = 0;
    float realDt_ = 0;
    bool begun_ = false;
    std::string error_;
};

/// Replays the journal on disk and hands the run back paused. On failure the saved record is
/// put back, the journal is set aside and the reason returned.
bool Resume(const ReplayHost& host, std::string* error);

/// The "journal" state field and the kill-now command.
void Install();
}  // namespace RunJournal
