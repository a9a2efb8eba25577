#include "services/SigninController.h"

#include "core/DataManager.h"
#include "services/StringUtils.h"

bool SigninController::GetIsCanSignin() {
    const std::string& last = DataManager::localData.signinDate;
    return last.empty() || StringUtils::GetDateStr() > last;
}

int SigninController::RewardForProgress(int progress, bool isDouble) {
    const int day = ((progress - 1) % 7 + 7) % 7;
    return rewardArr[day] * (isDouble ? 2 : 1);
}
