#include <gtest/gtest.h>

#include "app/Automation.h"

// wait-until runs one frame at a time until the state holds, gives up at its cap without failing,
// and treats a field that is not there yet as not holding.
namespace {
struct Driven {
    int frames = 0;       // frames the script asked for before it finished
    bool failed = false;
    std::string error;
};

Driven Drive(const std::string& text, const std::function<void()>& frame, int limit = 10000) {
    Automation::Script s;
    s.LoadText(text);
    Automation::Host host;
    host.queueInput = [](const InputEvent&) {};
    host.screenshot = [](const std::string&) { return true; };
    host.tickSeconds = 0.5f;
    Driven d;
    for (int guard = 0; guard < limit; ++guard) {
        Automation::Step step = s.Next(host);
        if (step.kind == Automation::Step::Kind::Failed) {
            d.failed = true;
            d.error = s.Error();
            return d;
        }
        if (step.kind == Automation::Step::Kind::Finished) return d;
        for (int64_t i = 0; i < step.ticks; ++i, ++d.frames) frame();
    }
    return d;
}

class WaitUntilTest : public ::testing::Test {
protected:
    void SetUp() override {
        Automation::Reset();
        Automation::AddStateField("clock", [this] {
            return shown ? Automation::Json{{"t", t}} : Automation::Json();
        });
    }
    void TearDown() override { Automation::Reset(); }
    double t = 0;
    bool shown = true;
};

TEST_F(WaitUntilTest, StopsOnTheFirstFrameThatHolds) {
    Driven d = Drive("wait-until /clock/t >= 3\nexpect /clock/t == 3", [this] { t += 1; });
    EXPECT_FALSE(d.failed) << d.error;
    EXPECT_EQ(d.frames, 3);
}

TEST_F(WaitUntilTest, GivesUpAtItsCapAndTheScriptGoesOn) {
    // 2 s of 0.5 s frames: four frames, then the expect sees the state as it was left.
    Driven d = Drive("wait-until /clock/t >= 100 within 2\nexpect /clock/t == 4", [this] { t += 1; });
    EXPECT_FALSE(d.failed) << d.error;
    EXPECT_EQ(d.frames, 4);
}

TEST_F(WaitUntilTest, AFieldNotThereYetKeepsItWaiting) {
    shown = false;
    Driven d = Drive("wait-until /clock/t >= 1", [this] {
        t += 1;
        shown = t >= 5;
    });
    EXPECT_FALSE(d.failed) << d.error;
    EXPECT_EQ(d.frames, 5);
}

TEST_F(WaitUntilTest, BadArgumentsFail) {
    for (const char* line : {"wait-until /clock/t", "wait-until /clock/t >= 1 within soon", "wait-until /clock/t >= \"x\""}) {
        SCOPED_TRACE(line);
        t = 0;
        EXPECT_TRUE(Drive(line, [this] { t += 1; }, 50).failed);
    }
}
}  // namespace
