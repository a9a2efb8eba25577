/*
 * Deactivates its object at start unless isGuoNei and hasStore both hold; a click goes to yizc().
 */
#include "host/YszcScripte.h"

#include "host/ADManager.h"

void YszcScripte::Start() {
    const ADManager* ad = ADManager::instance;
    if (!ad || !ad->isGuoNei || !ad->hasStore) gameObject()->SetActive(false);
}

void YszcScripte::clickMore() {
    if (ADManager::instance) ADManager::instance->yizc();
}
