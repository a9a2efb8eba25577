/*
 * Counts activations in one counter shared by all instances and, once it reaches the ad manager's
 * startAdtime, requests an interstitial, at once or after 0.01 s.
 */
#include "host/InertEnable.h"

#include "host/ADManager.h"
#include "platform/Log.h"

void InertEnable::OnEnable() {
    intime += 1;
    if (isdelay) StartRoutine(Delayed());
    else Check();
}

Routine InertEnable::Delayed() {
    co_await WaitSeconds(0.01f);
    Check();
}

void InertEnable::Check() {
    Log::Debug(gameObject()->name + "==onenable" + std::to_string(intime));
    if (ADManager::instance && intime >= ADManager::instance->startAdtime) ADManager::instance->showInsert();
}
