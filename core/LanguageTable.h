#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ContentReport.h"

/// The translation table: one row per text the game shows, in Chinese (column 1) and English
/// (column 2), read from the archive document "languageList". A row may stand for a family of
/// texts that differ only in their numbers: "获得{0}金币" / "+{0} Gold".
class LanguageTable {
public:
    static constexpr const char* kAsset = "languageList";
    static constexpr const char* kRootKey = "languageList";

    struct Row {
        std::string zh;
        std::string en;
    };

    /// Reads the document of the open archive; problems are added to `report`, naming the row and
    /// field. An unreadable document gives an empty table.
    static LanguageTable Load(ContentReport& report);
    static LanguageTable FromJson(const nlohmann::json& doc, ContentReport& report);

    void Add(Row row);
    size_t size() const { return rows_.size(); }
    const std::vector<Row>& rows() const { return rows_; }

    /// `text` moved from column `from` to column `to` (1 Chinese, 2 English). Tried in order: the
    /// whole text; the text with its numbers as {0}, {1}…; each line; each space-separated word
    /// group. Nothing when some part written in the `from` language has no row.
    std::optional<std::string> Translate(const std::string& text, int from, int to) const;
    /// True when the text has characters of the language of `column` that a row must cover
    /// (Chinese characters for column 1, Latin letters for column 2).
    static bool NeedsRow(const std::string& text, int column);

private:
    const Row* Find(const std::string& text, int column) const;
    std::optional<std::string> TranslatePiece(const std::string& text, int from, int to) const;
    std::optional<std::string> TranslateLine(const std::string& line, int from, int to) const;

    std::vector<Row> rows_;
    std::unordered_map<std::string, size_t> byZh_, byEn_;  ///< first row of each text
};
