// The automation script parser and driver: any text loads or is refused with a line, and running
// it against an empty scene ends in Finished or Failed, never a crash or an endless loop.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Automation.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    Automation::AddStateField("IsPause", [] { return true; });
    Automation::AddStateField("screens", [] { return Automation::Json::array({"StartUI", "\xff"}); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Automation::Script script;
    std::string error;
    if (!script.LoadText(std::string(reinterpret_cast<const char*>(data), size), &error)) {
        if (error.rfind("script line ", 0) != 0) std::abort();
        return 0;
    }
    Automation::Host host;
    host.queueInput = [](const InputEvent&) {};
    host.screenshot = [](const std::string&) { return false; };
    // An hour a tick: a wait-until that never holds gives up at its cap within a few dozen steps.
    host.tickSeconds = 3600;
    // Every other command either asks for frames or moves on, so a script of N lines needs at
    // most N + 1 steps (a key's release is one more).
    for (size_t steps = 0; steps <= 2 * size + 2 + 64; ++steps) {
        Automation::Step step = script.Next(host);
        if (step.kind == Automation::Step::Kind::Finished || step.kind == Automation::Step::Kind::Failed) return 0;
        if (step.kind == Automation::Step::Kind::RunTicks && (step.ticks < 0 || step.ticks > Automation::kMaxFrames * 1000)) std::abort();
    }
    std::abort();
}
