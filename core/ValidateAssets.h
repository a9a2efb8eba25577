#pragma once
#include <iosfwd>

/// Loads every configuration document of the open archive, prints each problem to `out` and
/// returns how many there are (0: clean). With `checkArt`, sprites named by content must exist too.
int ValidateAssets(std::ostream& out, bool checkArt = true);
