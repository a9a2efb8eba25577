#include "services/Comfort.h"

#include "core/DataManager.h"
#include "platform/Time.h"

namespace Comfort {
bool ReduceFlashing() { return DataManager::localData.comfort.reduceFlashing; }

bool ColourAid() { return DataManager::localData.comfort.colourAid; }

float Effects() { return float(DataManager::localData.comfort.effects) / 100.0f; }

bool MayFlash(double& lastStart) {
    const double now = Time::time;
    // A clock that went back (a new battle) must not lock the flash out.
    if (lastStart >= 0 && now >= lastStart && now - lastStart < kFlashGap) return false;
    lastStart = now;
    return true;
}
}  // namespace Comfort
