#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/DailyBest.h"
#include "platform/Behaviour.h"

/// Keeps each day's best daily result with its replay and proves it: the replay is played in a
/// headless copy of the game, and the result counts only when that reaches the same end (kills,
/// level, clock, win and the state's checksum). The proving runs between runs, never during one.
class DailyProof : public Behaviour {
public:
    static inline DailyProof* ins = nullptr;
    void Awake() override { ins = this; }
    void OnDestroy() override;
    void Update() override;

    /// A daily run is paid (its journal still there): keeps it when it beats the day's best.
    static void OnDailyPaid(bool won);
    /// The script that plays a replay to its end and compares what it reaches with the claim.
    static std::string ProofScript(const DailyResult& r);
    /// "<data dir>/daily".
    static std::string Folder();
    /// Proves `r` now and waits: "proven" or "refused" ("pending" when no copy of the game could start).
    static std::string ProveNow(const DailyResult& r);
    /// The scene object that proves kept results between runs (not in a replay's process).
    static void Install();

private:
    /// Writes the claim's script and starts the copy of the game; its id or -1.
    static int Start(const DailyResult& r);
    int pid_ = -1;
    std::string date_;
    int frames_ = 0;
    /// Days whose proving could not finish in this process (no copy of the game started): not retried.
    std::set<std::string> tried_;
};
