/*
 * Turns screen openings into analytics events for a first game. Each handler checks isFirstGame
 * and its own flag, then clears that flag before sending, so a screen shown again stays silent.
 * The first result clears isFirstGame, which ends the other first-game events.
 */
#include "host/AAAUMengEvent.h"

#include "core/GameMain.h"
#include "services/StringUtils.h"

void AAAUMengEvent::OnStartUIShown() {
    if (!isFirstGame || !isFirstOpenStartUI) return;
    isFirstOpenStartUI = false;
    GameMain::OnUMengEvent("StartUI");
}

void AAAUMengEvent::OnGameUIShown() {
    if (!isFirstGame || !isFirstStartGame) return;
    isFirstStartGame = false;
    GameMain::OnUMengEvent("StartGame");
}

void AAAUMengEvent::OnLevelUpShown(float minutes) {
    if (!isFirstGame || !isFirstLevelUp) return;
    isFirstLevelUp = false;
    GameMain::OnUMengEvent("FirstLevelUpTime_" + StringUtils::ToRangeStr_LevelTime(minutes));
}

void AAAUMengEvent::OnReviveShown(float minutes) {
    if (!isFirstGame || !isFirstDie) return;
    isFirstDie = false;
    GameMain::OnUMengEvent("FirstDieTime_" + StringUtils::ToRangeStr_GameTime(minutes));
}

void AAAUMengEvent::OnResultShown(int reward, int level) {
    // The first result arms isTheSecondTimeDie and the next one uses it up, so a third result
    // sends nothing unless the flags are set again.
    if (isFirstGame) {
        isFirstGame = false;
        isTheSecondTimeDie = true;
        GameMain::OnUMengEvent("FirstGameOverGetGold_" + StringUtils::ToRangeStr_Gold(reward));
        GameMain::OnUMengEvent("FirstGameLv_" + StringUtils::ToRangeStr_GameOverLv(level));
    } else if (isTheSecondTimeDie) {
        isTheSecondTimeDie = false;
        GameMain::OnUMengEvent("TheSecondTimeDieLevel_" + StringUtils::ToRangeStr_GameOverLv(level));
    }
}
