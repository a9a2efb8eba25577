#include "services/RunRecord.h"

namespace RunRecord {
namespace {
// Inside a function, so an install made while other files start up finds it built.
Journal& Installed() {
    static Journal journal;
    return journal;
}
}  // namespace

void Install(Journal journal) { Installed() = std::move(journal); }

void BeginRun() {
    if (Installed().beginRun) Installed().beginRun();
}

void EndRun() {
    if (Installed().endRun) Installed().endRun();
}

bool Recording() { return Installed().recording && Installed().recording(); }

std::string RunId() { return Installed().runId ? Installed().runId() : std::string(); }

uint64_t RunSeed() { return Installed().runSeed ? Installed().runSeed() : 0; }

std::optional<std::string> KeepReplay() {
    return Installed().keepReplay ? Installed().keepReplay() : std::nullopt;
}

Offer CheckPending() { return Installed().checkPending ? Installed().checkPending() : Offer{}; }
}  // namespace RunRecord
