#pragma once
#include <vector>

#include "platform/PhysicsWorld.h"

/// The physics floor: a journal of the game's world replayed straight into a bare b2World (no
/// wrapper, no contact listener, no bookkeeping), so its time is what the same work costs at least.
namespace RawPhysicsReplay {
/// Microseconds per recorded step, each including the changes made before it.
std::vector<double> StepTimes(const PhysicsJournal& journal);
}
