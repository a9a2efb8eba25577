/*
 * Feeds the game malformed arguments and scripts, one process per case, and checks the exit code
 * and a piece of the message. A few odd but valid inputs are mixed in and must exit with 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {
// Whatever a script or the command line says, the game answers with an exit code and a message:
// 1 with "script line N: …" for the script, 2 with "bad argument" for the command line.
TEST(HostileInput, ScriptsAndArgumentsFailCleanly) {
    struct Case {
        std::string args, script;
        int code;
        std::string message;
    };
    // Five thousand nested lists are well-formed JSON, but deep enough to strain a recursive
    // parser.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // The seed limits sit on either side of the largest 64-bit unsigned value:
    // 18446744073709551615 runs and one more is refused. The byte order mark is a separate literal
    // because the e of expect would otherwise be read as part of the hex escape. The length 23
    // carries the string past its embedded zero byte.
    const Case cases[] = {
        {"--seconds inf", "", 2, "bad argument: --seconds needs a number"},
        {"--seconds nan", "", 2, "--seconds needs"},
        {"--seconds 1e30", "", 2, "--seconds needs"},
        {"--seconds -1", "", 2, "--seconds needs"},
        {"--frames 1e3", "", 2, "--frames needs"},
        {"--seed 18446744073709551616", "", 2, "--seed needs"},
        {"--seed -1", "", 2, "--seed needs"},
        {"--seed 18446744073709551615 --frames 2", "", 0, "random seed 18446744073709551615"},
        {"--script /tmp", "", 2, "the script /tmp is not a file"},
        {"", "frames inf\n", 1, "script line 1: frames needs a whole number"},
        {"", "frames 1e300\n", 1, "script line 1: frames needs"},
        {"", "frames 2.5\n", 1, "script line 1: frames needs"},
        {"", "wait 1\nwait 1e300\n", 1, "script line 2: wait needs seconds"},
        {"", "wait nan\n", 1, "script line 1: wait needs"},
        {"", "touch nan 5\n", 1, "script line 1: touch needs X Y"},
        {"", "move 1 2 3\n", 1, "script line 1: move needs X Y"},
        {"", "\xEF\xBB\xBF" "expect /IsPause == true\nexpect-log random seed\n", 0, ""},
        {"", "wait 0.1\r\nexpect /IsPause == true\r\n", 0, ""},
        {"", std::string("expect-log random\0seed\n", 23), 1, "script line 1: control byte 0x00"},
        {"", "wait 0.1\nexpect-log \x01\n", 1, "script line 2: control byte 0x01"},
        {"", "expect /screens == \"\xff\xfe\"\n", 1, "\\xff\\xfe"},
        {"", "expect /screens contains \"\xc3\"\n", 1, "\\xc3"},
        {"", "expect /screens == " + deep + "\n", 1, "script line 1: expect /screens =="},
        {"", "expect /nothing/here == 1\n", 1, "nothing at /nothing/here"},
        {"", "expect bad-pointer == 1\n", 1, "nothing at bad-pointer"},
    };
    for (const Case& c : cases) {
        // The script is cut to 60 characters so that the deeply nested case does not flood the
        // trace.
        SCOPED_TRACE(c.args + " | " + c.script.substr(0, 60));
        GameProcess r = GameProcess::Run(c.args, c.script);
        EXPECT_EQ(r.code, c.code) << r.output.substr(0, 2000);
        // An empty expected message is found in any output, so for those cases the exit code alone
        // decides.
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output.substr(0, 2000);
    }
}
}  // namespace
