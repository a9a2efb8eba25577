/*
 * Loads configuration assets as JSON and turns each failure into a line of the caller's
 * ContentReport instead of throwing. A reader fetches the document first and then its root array;
 * an empty result from either step means the reason is already in the report, so the caller can
 * simply stop.
 */
#include "core/ContentReport.h"

#include "platform/Archive.h"
#include "platform/Log.h"

void ContentReport::Append(const ContentReport& other) {
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
    warnings.insert(warnings.end(), other.warnings.begin(), other.warnings.end());
}

void ContentReport::LogAll() const {
    for (const auto& e : errors) Log::Error(e);
    for (const auto& w : warnings) Log::Warning(w);
}

std::optional<nlohmann::json> LoadConfigDocument(const std::string& asset, ContentReport& report) {
    const std::string path = "data/" + asset + ".json";
    auto text = Archive::ReadText(path);
    if (!text) {
        // ReadText gives nothing both for an absent entry and for one that does not read, so
        // Exists is asked afterwards to tell the two apart in the message.
        report.errors.push_back(asset + ": " + path + (Archive::Exists(path) ? " cannot be read from the asset archive (damaged)" : " is not in the asset archive"));
        return std::nullopt;
    }
    try {
        nlohmann::json doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) {
            report.errors.push_back(asset + ": the document is not a JSON object but " + std::string(doc.type_name()));
            return std::nullopt;
        }
        return doc;
    } catch (const nlohmann::json::parse_error& e) {
        report.errors.push_back(asset + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
        return std::nullopt;
    }
}

// The returned pointer leads into `doc`: the document must stay alive and unchanged for as long as
// the array is used.
const nlohmann::json* ConfigRootArray(const nlohmann::json& doc, const std::string& asset, const std::string& rootKey,
                                      ContentReport& report) {
    auto it = doc.find(rootKey);
    if (it == doc.end()) {
        report.errors.push_back(asset + ": the root key " + rootKey + " is missing");
        return nullptr;
    }
    if (!it->is_array()) {
        report.errors.push_back(asset + ": " + rootKey + " is not an array but " + std::string(it->type_name()));
        return nullptr;
    }
    return &*it;
}

std::string RecordPlace(const std::string& asset, const std::string& rootKey, size_t index) {
    return asset + ": " + rootKey + "[" + std::to_string(index) + "]";
}
