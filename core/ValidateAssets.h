#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "core/ContentReport.h"

/// Loads every configuration document of the open archive, prints each problem to `out` and
/// returns how many there are (0: clean). With `checkArt`, sprites named by content must exist too.
/// `shown`: texts seen on the screens while the game ran (composed at run time), checked too.
int ValidateAssets(std::ostream& out, bool checkArt = true, const std::vector<std::string>* shown = nullptr);

/// Every Chinese text the game can show with no row in the translation table: the labels of every
/// registered template (the caller registers them), the text fields of every content document, the built-in talent and role
/// tables and the texts the code declares (ShownText). Each is an error naming where it is shown;
/// `rows` (if given) receives them as table rows ready to fill in.
void CheckTranslations(ContentReport& report, std::vector<std::string>* rows = nullptr,
                       const std::vector<std::string>* shown = nullptr);
