/*
 * Grants a reward once per date, keeping the last date and a running count in
 * DataManager::localData. Preview and payout both go through RewardForProgress, so they read the
 * same table entry.
 */
#include "services/SigninController.h"

#include "core/DataManager.h"
#include "services/StringUtils.h"

bool SigninController::GetIsCanSignin() {
    const std::string& last = DataManager::localData.signinDate;
    return last.empty() || StringUtils::GetDateStr() > last;
}

int SigninController::RewardForProgress(int progress, bool isDouble) {
    // Progress 1 and 8 both give index 0. Adding 7 keeps the index from going negative: progress 0
    // gives 6, not -1.
    const int day = ((progress - 1) % 7 + 7) % 7;
    return rewardArr[day] * (isDouble ? 2 : 1);
}

int SigninController::NextReward() { return RewardForProgress(DataManager::localData.signinProgress + 1, false); }

int SigninController::Signin(bool isDouble) {
    if (!GetIsCanSignin()) return -1;
    LocalData& d = DataManager::localData;
    d.signinDate = StringUtils::GetDateStr();
    d.signinProgress += 1;
    const int gold = RewardForProgress(d.signinProgress, isDouble);
    d.gold += gold;
    return gold;
}
