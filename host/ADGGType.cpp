/*
 * Waits 0.01 s after each activation, then hides the object if ggtype is 0.
 */
#include "host/ADGGType.h"

#include "host/ADManager.h"

void ADGGType::OnEnable() { StartRoutine(HideIfAdsOff()); }

Routine ADGGType::HideIfAdsOff() {
    co_await WaitSeconds(0.01f);
    if (ADManager::instance && ADManager::instance->ggtype == 0) gameObject()->SetActive(false);
}
