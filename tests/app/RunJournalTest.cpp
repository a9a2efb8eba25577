#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameProcess.h"
#include "app/RunJournal.h"

namespace fs = std::filesystem;

namespace {
using RunJournal::Record;

Record Input(int64_t tick, float x) {
    Record r;
    r.tick = tick;
    r.event.type = InputEvent::Type::PointerMove;
    r.event.position = {x, 7.25f};
    return r;
}

Record Summary(int64_t tick, float seconds, int level) {
    Record r;
    r.tick = tick;
    r.kind = Record::Kind::Summary;
    r.value = seconds;
    r.level = level;
    return r;
}

std::string Header(const std::string& content = "abc") {
    return RunJournal::EncodeBlock(RunJournal::Json{{"format", RunJournal::kFormat}, {"content", content}}.dump());
}

// A journal is its header and whole blocks; whatever follows the last whole block is cut, never misread.
TEST(RunJournal, ReadsWholeBlocksAndCutsATornOrDamagedTail) {
    const std::string first = RunJournal::EncodeBlock(RunJournal::EncodeRecords({Input(0, 1.5f), Summary(120, 2, 1)}));
    std::vector<Record> secondRecords{Input(130, 333.123456f), Summary(240, 4, 2)};
    Record action;
    action.tick = 200;
    action.kind = Record::Kind::Action;
    action.text = "click LevelUpUI/choice_1";
    secondRecords.insert(secondRecords.begin() + 1, action);
    const std::string second = RunJournal::EncodeBlock(RunJournal::EncodeRecords(secondRecords));
    std::string damaged = second;
    damaged[damaged.size() - 3] ^= 0x20;

    struct Case {
        const char* what;
        std::string bytes;
        int64_t ticks;
        bool torn;
        bool damaged = false;  ///< a whole block refused: never taken for a run that ended there
    } cases[] = {
        {"whole", Header() + first + second, 240, false},
        {"torn in the frame", Header() + first + second.substr(0, 7), 120, true},
        {"torn in the payload", Header() + first + second.substr(0, second.size() - 1), 120, true},
        {"damaged payload", Header() + first + damaged, 120, true, true},
        {"damaged payload, more after", Header() + first + damaged + second, 120, true, true},
        {"header only", Header(), 0, false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto j = RunJournal::ParseJournal(c.bytes, &error);
        ASSERT_TRUE(j) << c.what << ": " << error;
        EXPECT_EQ(j->ticks, c.ticks) << c.what;
        EXPECT_EQ(j->tornTail, c.torn) << c.what;
        EXPECT_EQ(!j->damage.empty(), c.damaged) << c.what << ": " << j->damage;
        EXPECT_EQ(j->header["content"], "abc") << c.what;
        if (c.ticks == 240) {
            ASSERT_EQ(j->records.size(), 4u) << "the last summary is the end, not a record";
            EXPECT_EQ(j->records[2].event.position.x, 333.123456f) << "positions survive exactly";
            EXPECT_EQ(j->records[3].text, "click LevelUpUI/choice_1");
            EXPECT_EQ(j->level, 2);
        }
        if (c.ticks == 120) {
            EXPECT_EQ(j->validBytes, Header().size() + first.size()) << c.what;
        }
    }
    EXPECT_FALSE(RunJournal::ParseJournal("", nullptr));
    EXPECT_FALSE(RunJournal::ParseJournal(Header().substr(0, 20), nullptr));
}

Record Event(int64_t tick, InputEvent::Type type, Vec2 position = {}, Key key = Key::None, int axis = 0, float value = 0) {
    Record r;
    r.tick = tick;
    r.event.type = type;
    r.event.position = position;
    r.event.key = key;
    r.event.axis = axis;
    r.event.value = value;
    return r;
}

// Every kind of record reads back exactly, whichever way its numbers are written (whole pixels,
// sixteenths, floats; long idle gaps), and a drag's move costs three bytes a tick.
TEST(RunJournal, RecordsReadBackExactlyAndADragIsSmall) {
    using T = InputEvent::Type;
    std::vector<Record> records{
        Event(3, T::PointerDown, {540, 1000}),
        Event(4, T::PointerMove, {600, 940}),
        Event(5, T::PointerMove, {600.5f, 940.0625f}),
        Event(6, T::PointerMove, {333.123456f, -12.7f}),
        Event(7, T::PointerMove, {-40, 99999}),
        Event(500, T::PointerUp, {-40, 99999}),
        Event(500, T::KeyDown, {}, Key::Num4),
        Event(501, T::KeyUp, {}, Key::Escape),
        Event(70000, T::GamepadAxis, {}, Key::None, 1, -0.375f),
    };
    Record step;
    step.tick = 70001;
    step.kind = Record::Kind::RealStep;
    step.value = 69.0f / 4096;
    Record oddStep = step;
    oddStep.value = 0.0171234f;
    Record check;
    check.tick = 70001;
    check.kind = Record::Kind::Checksum;
    check.parts = {0xdeadbeef, 0, 7, 0xffffffff};
    Record action;
    action.tick = 70002;
    action.kind = Record::Kind::Action;
    action.text = "video complete";
    records.insert(records.end(), {step, oddStep, check, action, Summary(70002, 1166.7f, 17)});

    const std::string bytes = Header() + RunJournal::EncodeBlock(RunJournal::EncodeRecords(records));
    auto j = RunJournal::ParseJournal(bytes, nullptr);
    ASSERT_TRUE(j);
    ASSERT_EQ(j->records.size(), records.size() - 1);
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        SCOPED_TRACE(i);
        const Record &a = records[i], &b = j->records[i];
        EXPECT_EQ(b.tick, a.tick);
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.event.type, a.event.type);
        EXPECT_EQ(b.event.position.x, a.event.position.x);
        EXPECT_EQ(b.event.position.y, a.event.position.y);
        EXPECT_EQ(b.event.key, a.event.key);
        EXPECT_EQ(b.event.axis, a.event.axis);
        EXPECT_EQ(b.event.value, a.event.value);
        EXPECT_EQ(b.value, a.value);
        EXPECT_EQ(b.parts, a.parts);
        EXPECT_EQ(b.text, a.text);
    }
    EXPECT_EQ(j->ticks, 70002);
    EXPECT_EQ(j->level, 17);
    EXPECT_EQ(j->seconds, 1166.7f);

    // Two seconds of a jittery drag, up to 50 px a tick.
    std::vector<Record> drag;
    for (int t = 0; t < 120; ++t) drag.push_back(Event(t, T::PointerMove, {float(300 + 5 * t + (t % 2) * 30), float(900 + (t % 3) * 25)}));
    EXPECT_LE(RunJournal::EncodeRecords(drag).size(), 1 + 3 * drag.size() + 2) << "the first move is from the block's origin";

    // Fields no recorder writes make the block nonsense: it is cut like a torn one.
    std::string bad = RunJournal::EncodeRecords({Event(1, T::KeyDown, {}, Key::W)});
    bad.back() = char(int(Key::Count));
    j = RunJournal::ParseJournal(Header() + RunJournal::EncodeBlock(bad), nullptr);
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->records.empty());
    EXPECT_TRUE(j->tornTail);
}

std::string Tail(const GameProcess& p) { return p.output.substr(p.output.size() > 2000 ? p.output.size() - 2000 : 0); }

// The bot plays two minutes, the process is killed without saving, and a new process resumes the run:
// the replay checks its checksum every second on the way, hands the run back paused, and lands on the
// very state an uninterrupted run with the same seed has after as many ticks.
TEST(RunJournal, ResumeAfterAKillLandsOnTheUninterruptedState) {
    const fs::path data = GameProcess::TempDir("journal") / "data";
    GameProcess killed = GameProcess::Run("--seed 21 --bot", "wait 2\nclick StartUI/startBtn\nwait 120\nframes 37\nkill-now\n", data);
    ASSERT_EQ(killed.code, 0) << Tail(killed);
    ASSERT_TRUE(fs::exists(data / "state.journal"));
    const auto bytes = fs::file_size(data / "state.journal");
    EXPECT_LT(bytes, 2 * 20000u) << "two minutes stay under 20 KB a minute";

    GameProcess resumed = GameProcess::Run("--seed 99 --bot",
                                           "wait 2\nexpect /screens contains \"StartUI\"\n"
                                           "click StartUI/resumeBtn\nframes 1\nstate\n",
                                           data);
    ASSERT_EQ(resumed.code, 0) << Tail(resumed);
    auto states = resumed.States();
    ASSERT_EQ(states.size(), 1u);
    const auto& r = states[0];
    const int64_t ticks = r["journal"]["ticks"].get<int64_t>();
    EXPECT_GE(ticks, 120 * 60 - 2 * 60) << "at most the last two seconds are lost";
    EXPECT_LE(ticks, 120 * 60 + 37);
    EXPECT_TRUE(r["journal"]["recording"].get<bool>());
    EXPECT_TRUE(r["IsPause"].get<bool>());
    EXPECT_NE(r["screens"].dump().find("PauseUI"), std::string::npos) << r["screens"].dump();

    GameProcess straight = GameProcess::Run(
        "--seed 21 --bot", "wait 2\nclick StartUI/startBtn\nframes " + std::to_string(ticks) + "\nstate\n");
    ASSERT_EQ(straight.code, 0) << Tail(straight);
    auto s = straight.States();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["journal"]["ticks"], ticks);
    EXPECT_EQ(s[0]["journal"]["checksum"], r["journal"]["checksum"]);
    EXPECT_EQ(s[0]["battle"], r["battle"]);
    EXPECT_EQ(s[0]["player"]["position"], r["player"]["position"]);
    fs::remove_all(data.parent_path());
}

// However the run began (the bot's own press, a player's tap and drags, the bot's second run of the
// process, begun where the first left the player), the replay matches every recorded checksum and
// the run comes back paused.
TEST(RunJournal, RunsBegunByTheBotOrByTapsResumeToo) {
    struct Case {
        const char* what;
        const char* args;
        const char* play;
    } cases[] = {
        {"the bot presses start", "--seed 4 --bot", "wait 20\nkill-now\n"},
        {"the bot's second run", "--seed 4 --bot",
         "wait 8\nhud die\nwait-until /history/rows == 1 within 30\nexpect /player/position != [0,0]\nwait 20\nkill-now\n"},
        {"taps and drags", "--seed 4",
         "wait 2\ntouch 540 1670\nrelease\nwait 1\ntouch 540 1000\nmove 600 900\nwait 2\nmove 400 1100\nwait 3\n"
         "release\nwait 2\nkey Escape\nwait 1\nkey Escape\ntouch 540 1000\nmove 700 1000\nwait 4\nkill-now\n"},
        // Said before the run began: the replay must know it, or the first hit diverges.
        {"an untouchable player from before the start", "--seed 4 --bot idle", "invincible on\nwait 120\nkill-now\n"},
    };
    for (const Case& c : cases) {
        const fs::path data = GameProcess::TempDir("journal") / "data";
        GameProcess killed = GameProcess::Run(c.args, c.play, data);
        ASSERT_EQ(killed.code, 0) << c.what << Tail(killed);
        GameProcess resumed = GameProcess::Run(c.args, "wait 2\nclick StartUI/resumeBtn\nframes 1\nstate\n", data);
        ASSERT_EQ(resumed.code, 0) << c.what << Tail(resumed);
        const auto states = resumed.States();
        ASSERT_EQ(states.size(), 1u) << c.what;
        EXPECT_GT(states[0]["journal"]["ticks"].get<int64_t>(), 5 * 60) << c.what;
        EXPECT_TRUE(states[0]["journal"]["recording"].get<bool>()) << c.what << Tail(resumed);
        EXPECT_TRUE(states[0]["IsPause"].get<bool>()) << c.what;
        fs::remove_all(data.parent_path());
    }
}

// A journal of other content is kept aside with one log line; the start screen offers nothing and
// the saved record is what it was.
TEST(RunJournal, AJournalOfOtherContentIsKeptAside) {
    const fs::path data = GameProcess::TempDir("journal") / "data";
    GameProcess first = GameProcess::Run("", "wait 1\ngive gold 123\nwait 0.5\nstate\n", data);
    ASSERT_EQ(first.code, 0) << Tail(first);
    ASSERT_EQ(first.States().size(), 1u);
    const std::string gold = first.States()[0]["saved"]["gold"].dump();
    fs::create_directories(data);
    std::ofstream(data / "state.journal", std::ios::binary)
        << Header("0000000000000000") + RunJournal::EncodeBlock(RunJournal::EncodeRecords({Summary(600, 10, 3)}));
    GameProcess second = GameProcess::Run("",
                                          "wait 2\nexpect-log kept aside\nexpect-log other game content\n"
                                          "expect /saved/gold == " + gold + "\nexpect /journal/recording == false\n",
                                          data);
    EXPECT_EQ(second.code, 0) << Tail(second);
    EXPECT_FALSE(fs::exists(data / "state.journal"));
    EXPECT_TRUE(fs::exists(data / "state.journal.rejected"));
    fs::remove_all(data.parent_path());
}

// A journal that replays to other checksums (here its random state is altered) is refused on the way:
// the player is back on the start screen, told so, with the saved record as it was.
TEST(RunJournal, AReplayThatDivergesIsKeptAsideAndChangesNothing) {
    const fs::path data = GameProcess::TempDir("journal") / "data";
    GameProcess killed = GameProcess::Run("--seed 8", "wait 2\nclick StartUI/startBtn\nwait 5\nkill-now\n", data);
    ASSERT_EQ(killed.code, 0) << Tail(killed);
    std::string bytes;
    {
        std::ifstream in(data / "state.journal", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 12u);
    const size_t headerLength = 12 + (uint8_t(bytes[4]) | uint8_t(bytes[5]) << 8 | uint8_t(bytes[6]) << 16);
    auto header = RunJournal::Json::parse(bytes.substr(12, headerLength - 12));
    header["rng"][0] = header["rng"][0].get<uint32_t>() ^ 1u;
    std::ofstream(data / "state.journal", std::ios::binary) << RunJournal::EncodeBlock(header.dump()) + bytes.substr(headerLength);

    GameProcess resumed = GameProcess::Run("", "wait 2\nstate\nclick StartUI/resumeBtn\nframes 1\nwait 1\nstate\n", data);
    ASSERT_EQ(resumed.code, 0) << Tail(resumed);
    EXPECT_NE(resumed.output.find("replay diverged at tick 59"), std::string::npos) << Tail(resumed);
    const auto states = resumed.States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1]["saved"], states[0]["saved"]);
    EXPECT_NE(resumed.output.find("the run could not be restored"), std::string::npos);
    EXPECT_EQ(states[1]["start"].is_null(), false) << "the start screen is back";
    EXPECT_NE(states[1]["screens"].dump().find("StartUI"), std::string::npos) << states[1]["screens"].dump();
    EXPECT_EQ(states[1]["screens"].dump().find("GameUI"), std::string::npos) << states[1]["screens"].dump();
    EXPECT_FALSE(fs::exists(data / "state.journal"));
    EXPECT_TRUE(fs::exists(data / "state.journal.rejected"));
    fs::remove_all(data.parent_path());
}

// Paying the result ends the journal (nothing is offered back afterwards) and writes the history row.
TEST(RunJournal, ThePaidResultRemovesTheJournal) {
    const fs::path data = GameProcess::TempDir("journal") / "data";
    GameProcess p = GameProcess::Run("--seed 5",
                                     "wait 2\nclick StartUI/startBtn\nwait 3\nexpect /journal/recording == true\n"
                                     "hud die\nwait 5\nclick ResurgenceUI/overBtn\nwait 2\n"
                                     "click ResultUI/continueBtn\nwait 1\nexpect /journal/recording == false\nstate\n"
                                     "click StartUI/historyBtn\nwait 0.5\nexpect /screens contains \"HistoryUI\"\n"
                                     "click HistoryUI/closeBtn\nwait 0.5\nexpect /screens contains \"StartUI\"\n",
                                     data);
    EXPECT_EQ(p.code, 0) << Tail(p);
    EXPECT_FALSE(fs::exists(data / "state.journal"));
    // The run is in the history with the gold it paid.
    const auto states = p.States();
    ASSERT_EQ(states.size(), 1u);
    const auto& h = states[0]["history"];
    EXPECT_EQ(h["rows"], 1);
    EXPECT_EQ(h["last"]["gold"], states[0]["saved"]["gold"]);
    EXPECT_EQ(h["last"]["seed"], 5);
    EXPECT_EQ(h["last"]["won"], false);
    EXPECT_GT(h["last"]["seconds"].get<float>(), 0.5f);
    EXPECT_EQ(h["last"]["weapons"].size(), 1u);
    EXPECT_EQ(h["best"], h["last"]["seconds"]);
    fs::remove_all(data.parent_path());
}
}  // namespace

// Ten minutes of the bot's play, its enemies at their busiest, replayed from the journal alone: the
// replay compares the state's checksums every second and names the first tick and part that differ.
TEST(RunJournal, TenMinutesOfBotPlayReplayToTheSameChecksums) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the two-minute resume covers the journal under the sanitizers; ten minutes there cost half a minute";
#endif
#endif
    const fs::path data = GameProcess::TempDir("journal") / "data";
    GameProcess played = GameProcess::Run("--seed 13 --bot smart",
                                          "wait 2\nclick StartUI/startBtn\ninvincible on\nwait 600\nkill-now\n", data);
    ASSERT_EQ(played.code, 0) << Tail(played);
    ASSERT_TRUE(fs::exists(data / "state.journal"));
    GameProcess replayed = GameProcess::Run("--replay " + (data / "state.journal").string(), "", data.parent_path() / "viewer");
    EXPECT_EQ(replayed.code, 0) << Tail(replayed);
    EXPECT_EQ(replayed.output.find("diverged"), std::string::npos) << Tail(replayed);
    fs::remove_all(data.parent_path());
}

namespace {
std::string TailOf(const GameProcess& p) { return p.output.substr(p.output.size() > 3000 ? p.output.size() - 3000 : 0); }

// The first run of a fresh folder shows the gem guide at the first gem; a player closes it.
const std::string kPastGuide =
    "wait 2\nclick StartUI/startBtn\nwait-until /screens contains \"GuideLevelUpUI\" within 20\nwait 1\n"
    "click GuideLevelUpUI/actNode/panel/okBtn\nwait 2\n";
}  // namespace

// Whatever was pressed before the kill (a pause by each door, a level-up pick by tap, a chest, a
// revive by video, a bot's later run of its process), the resumed run lands on the state the same
// play has, uninterrupted, after as many ticks.
TEST(RunJournal, AKilledRunResumesAsTheSameRunWhateverWasPressed) {
    struct Case {
        const char* what;
        const char* args;
        std::string play;  ///< ends on the input under test; the kill follows three seconds on
    } cases[] = {
        {"pause and continue by Escape", "--seed 3", kPastGuide + "key Escape\nwait 1\nkey Escape\n"},
        {"pause by P, continue by its button", "--seed 3", kPastGuide + "key P\nwait 1\nclick PauseUI/continueBtn\n"},
        {"pause by the HUD button, continue by P", "--seed 3", kPastGuide + "click GameUI/pauseBtn\nwait 1\nkey P\n"},
        {"a level-up pick by tap", "--seed 4", kPastGuide + "key U\nwait 1.5\ntouch 540 860\nrelease\n"},
        {"a revive by video", "--seed 5 --ads simulated",
         kPastGuide + "hud die\nwait-until /screens contains \"ResurgenceUI\" within 10\nwait 1\nclick ResurgenceUI/actNode/panel/resurgenceBtn\nwait 1\nvideo complete\nwait 1\n"},
        {"a chest the bot opens", "--seed 4 --bot",
         "wait 2\nclick StartUI/startBtn\ninvincible on\nwait-until /chests/opened >= 1 within 900\n"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The idle bot dies on its own: its third run is the one a world kept from the earlier runs broke.
    all.push_back({"the idle bot's third run", "--seed 5 --bot idle", "wait-until /history/rows >= 2 within 1200\nwait 8\n"});
    for (const char* args : {"--seed 5 --bot", "--seed 5 --bot smart"})
        all.push_back({"a bot's second run", args, "wait 8\nhud die\nwait-until /history/rows == 1 within 60\nwait 20\n"});
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.what) + " " + c.args);
        const fs::path data = GameProcess::TempDir("journal") / "data";
        GameProcess killed = GameProcess::Run(c.args, c.play + "wait 3\nkill-now\n", data);
        ASSERT_EQ(killed.code, 0) << TailOf(killed);
        GameProcess resumed = GameProcess::Run(c.args, "wait 2\nclick StartUI/resumeBtn\nframes 1\nstate\n", data);
        ASSERT_EQ(resumed.code, 0) << TailOf(resumed);
        const auto r = resumed.States();
        ASSERT_EQ(r.size(), 1u) << TailOf(resumed);
        ASSERT_TRUE(r[0]["journal"]["recording"].get<bool>()) << TailOf(resumed);
        const int64_t ticks = r[0]["journal"]["ticks"].get<int64_t>();

        GameProcess straight = GameProcess::Run(
            c.args, c.play + "wait-until /journal/ticks >= " + std::to_string(ticks) + " within 5\nstate\n");
        ASSERT_EQ(straight.code, 0) << TailOf(straight);
        const auto s = straight.States();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0]["journal"]["ticks"], ticks);
        EXPECT_EQ(s[0]["journal"]["checksum"], r[0]["journal"]["checksum"]);
        EXPECT_EQ(s[0]["battle"], r[0]["battle"]);
        EXPECT_EQ(s[0]["player"]["position"], r[0]["player"]["position"]);
        EXPECT_EQ(s[0]["weapons"], r[0]["weapons"]);
        fs::remove_all(data.parent_path());
    }
}

// A kill between the payment and the journal's removal leaves a journal whose run is paid: it is
// set aside at launch, never offered, and nothing is paid twice. A resumed run keeps whatever was
// saved after it began (here gold given on the start screen before pressing resume).
TEST(RunJournal, APaidRunIsNeverOfferedAndAResumeKeepsNewerProgress) {
    const fs::path data = GameProcess::TempDir("journal") / "data";
    const fs::path copy = data.parent_path() / "journal.copy";
    GameProcess paid = GameProcess::Run("--seed 5",
                                        kPastGuide + "wait 2\nhud die\nwait-until /screens contains \"ResurgenceUI\" within 10\n"
                                        "wait 1\nclick ResurgenceUI/overBtn\nwait 2\nstate\nclick ResultUI/continueBtn\nwait 1\nstate\n",
                                        data);
    ASSERT_EQ(paid.code, 0) << TailOf(paid);
    // What a kill right after the paying transaction leaves: the journal of the result screen.
    GameProcess again = GameProcess::Run("--seed 5",
                                         kPastGuide + "wait 2\nhud die\nwait-until /screens contains \"ResurgenceUI\" within 10\n"
                                         "wait 1\nclick ResurgenceUI/overBtn\nwait 2\nkill-now\n",
                                         data.parent_path() / "second");
    ASSERT_EQ(again.code, 0);
    const auto states = paid.States();
    ASSERT_EQ(states.size(), 2u);
    const auto gold = states[1]["saved"]["gold"];
    ASSERT_GT(gold.get<int>(), 0);
    const std::string run = states[1]["history"]["last"]["journal"].get<std::string>();
    ASSERT_FALSE(run.empty());
    // The second folder's journal, given the paid run's identity, stands for the paid one.
    std::string bytes;
    {
        std::ifstream in(data.parent_path() / "second" / "state.journal", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 12u);
    const size_t headerLength = 12 + (uint8_t(bytes[4]) | uint8_t(bytes[5]) << 8 | uint8_t(bytes[6]) << 16);
    auto header = RunJournal::Json::parse(bytes.substr(12, headerLength - 12));
    header["run"] = run;
    std::ofstream(data / "state.journal", std::ios::binary) << RunJournal::EncodeBlock(header.dump()) + bytes.substr(headerLength);
    std::ofstream(data / "state.journal.rejected") << "an earlier one";

    GameProcess launch = GameProcess::Run("--seed 5", "wait 2\nexpect-log already paid\nstate\n", data);
    ASSERT_EQ(launch.code, 0) << TailOf(launch);
    const auto l = launch.States();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]["saved"]["gold"], gold);
    EXPECT_EQ(l[0]["history"]["rows"], 1);
    EXPECT_FALSE(fs::exists(data / "state.journal"));
    EXPECT_TRUE(fs::exists(data / "state.journal.rejected-2")) << "an earlier one set aside stays";

    // A killed run, resumed after gold came in on the start screen, keeps that gold.
    GameProcess killed = GameProcess::Run("--seed 5", "wait 2\nclick StartUI/startBtn\nwait 6\nkill-now\n", data);
    ASSERT_EQ(killed.code, 0);
    GameProcess resumed = GameProcess::Run("--seed 5", "wait 2\ngive gold 500\nwait 0.5\nclick StartUI/resumeBtn\nframes 1\nstate\n", data);
    ASSERT_EQ(resumed.code, 0) << TailOf(resumed);
    const auto r = resumed.States();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0]["journal"]["recording"].get<bool>()) << TailOf(resumed);
    EXPECT_EQ(r[0]["saved"]["gold"].get<int>(), gold.get<int>() + 500);
    fs::remove_all(data.parent_path());
}

// A replay whose journal has a damaged block stops there with the tick and the reason, exit 2: never
// a silent early end.
TEST(RunJournal, ADamagedReplayFailsNamingTheTick) {
    const fs::path data = GameProcess::TempDir("journal") / "data";
    GameProcess killed = GameProcess::Run("--seed 8", "wait 2\nclick StartUI/startBtn\nwait 7\nkill-now\n", data);
    ASSERT_EQ(killed.code, 0) << Tail(killed);
    std::string bytes;
    {
        std::ifstream in(data / "state.journal", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t headerLength = 12 + (uint8_t(bytes[4]) | uint8_t(bytes[5]) << 8 | uint8_t(bytes[6]) << 16);
    const size_t firstLength = 12 + (uint8_t(bytes[headerLength + 4]) | uint8_t(bytes[headerLength + 5]) << 8);
    ASSERT_LT(headerLength + firstLength + 20, bytes.size()) << "more than one block of ticks";
    bytes[headerLength + firstLength + 14] ^= 0x10;  // inside the second block's payload
    std::ofstream(data / "damaged.journal", std::ios::binary) << bytes;
    GameProcess replayed = GameProcess::Run("--replay " + (data / "damaged.journal").string(), "", data.parent_path() / "viewer");
    EXPECT_EQ(replayed.code, 2) << Tail(replayed);
    EXPECT_NE(replayed.output.find("cannot be played on: tick "), std::string::npos) << Tail(replayed);
    EXPECT_NE(replayed.output.find("a block failed its check"), std::string::npos) << Tail(replayed);
    fs::remove_all(data.parent_path());
}
