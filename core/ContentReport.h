#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// Problems found while reading configuration documents. Each line names the asset, the record
/// index and the member ("WeaponList: weaponConfig[3].m_levelUp_atk[2]: \"x\" is not a number").
struct ContentReport {
    /// Broken content: a run must not start on it.
    std::vector<std::string> errors;
    /// Records that were skipped or are missing (duplicates, absent types); play can go on.
    std::vector<std::string> warnings;

    bool Ok() const { return errors.empty(); }
    size_t ProblemCount() const { return errors.size() + warnings.size(); }
    void Append(const ContentReport& other);
    /// Writes every line to the platform log (errors as errors, warnings as warnings).
    void LogAll() const;
};

/// The parsed document "data/<asset>.json" of the open archive, or nothing with the reason added
/// to `report` (missing asset, invalid JSON, root not an object).
std::optional<nlohmann::json> LoadConfigDocument(const std::string& asset, ContentReport& report);

/// The array under `rootKey` of a loaded document, or null with an error added.
const nlohmann::json* ConfigRootArray(const nlohmann::json& doc, const std::string& asset, const std::string& rootKey,
                                      ContentReport& report);

/// "asset: rootKey[index]" — the prefix of every message about one record.
std::string RecordPlace(const std::string& asset, const std::string& rootKey, size_t index);

/// Reads every record of `array` as T and hands it to `take(record, index)`. A record that does not
/// read (wrong member kind, bad number) is reported as an error and skipped; `take` may throw
/// ConfigError to report a conversion problem the same way.
template <class T, class Take>
void ReadRecords(const nlohmann::json& array, const std::string& asset, const std::string& rootKey,
                 ContentReport& report, Take take);

#include "core/ConfigRecords.h"

template <class T, class Take>
void ReadRecords(const nlohmann::json& array, const std::string& asset, const std::string& rootKey,
                 ContentReport& report, Take take) {
    for (size_t i = 0; i < array.size(); ++i) {
        try {
            T record = array[i].template get<T>();
            take(record, i);
        } catch (const ConfigError& e) {
            report.errors.push_back(RecordPlace(asset, rootKey, i) + "." + e.what());
        } catch (const std::exception& e) {
            report.errors.push_back(RecordPlace(asset, rootKey, i) + ": " + e.what());
        }
    }
}
