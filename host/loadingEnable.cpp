/*
 * Waits in a routine, so Start returns at once, then deactivates its object.
 */
#include "host/loadingEnable.h"

void loadingEnable::Start() { StartRoutine(HideLater()); }

Routine loadingEnable::HideLater() {
    co_await WaitSeconds(2.0f);
    gameObject()->SetActive(false);
}
