/*
 * Deactivates its object at start unless the ad manager exists and its four flags allow the
 * button; a click goes to more().
 */
#include "host/MoreScript.h"

#include "host/ADManager.h"

void MoreScript::Start() {
    const ADManager* ad = ADManager::instance;
    if (!ad || !ad->isGuoNei || !ad->hasMore || ad->isApplication || !ad->hasStore) gameObject()->SetActive(false);
}

void MoreScript::clickMore() {
    if (ADManager::instance) ADManager::instance->more();
}
