/*
 * Translates text between Chinese and English using rows loaded from a JSON document. Loading
 * checks each row, reports the bad ones and indexes the good ones by both languages. Translate
 * breaks text into lines, TranslateLine breaks a line into comma clauses and then word groups, and
 * TranslatePiece looks up each part, with numbers replaced by slots if needed. The result is all
 * or nothing: one part without a row makes the whole translation fail. Column 1 means Chinese, and
 * any other number means English.
 */
#include "core/LanguageTable.h"

#include <set>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The text with each number (digits, with an optional decimal part) replaced by {0}, {1}…
std::string Numbered(const std::string& text, std::vector<std::string>* numbers) {
    // "伤害 +5，穿透 +1" becomes "伤害 +{0}，穿透 +{1}" with "5" and "1" collected. Signs stay in the
    // pattern.
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            out += text[i++];
            continue;
        }
        size_t j = i;
        while (j < text.size() && IsDigit(text[j])) ++j;
        // A point belongs to the number only when a digit follows, so "1.5" is one number while
        // the full stop in "5." stays text.
        if (j + 1 < text.size() && text[j] == '.' && IsDigit(text[j + 1]))
            for (++j; j < text.size() && IsDigit(text[j]); ++j) {}
        if (numbers) numbers->push_back(text.substr(i, j - i));
        out += "{" + std::to_string(numbers ? numbers->size() - 1 : 0) + "}";
        i = j;
    }
    return out;
}

std::string Fill(std::string pattern, const std::vector<std::string>& numbers) {
    for (size_t i = numbers.size(); i-- > 0;) {
        const std::string slot = "{" + std::to_string(i) + "}";
        // Replaces every occurrence of the slot, so a row may repeat or reorder its numbers. The
        // search resumes after the inserted text.
        for (size_t at = pattern.find(slot); at != std::string::npos; at = pattern.find(slot, at + numbers[i].size()))
            pattern.replace(at, slot.size(), numbers[i]);
    }
    return pattern;
}

/// The {n} slots a row text uses.
std::set<std::string> Slots(const std::string& text) {
    // A set ignores order and repetition, which lets the two languages place the same numbers
    // differently.
    std::set<std::string> out;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        size_t end = text.find('}', at);
        if (end == std::string::npos) break;
        out.insert(text.substr(at, end - at + 1));
    }
    return out;
}

// Covers ideographs only. Punctuation such as "，" (U+FF0C) falls outside, so it does not by itself
// call for a translation.
bool IsCjk(uint32_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF); }

// Decodes one UTF-8 character and moves i past it: the bytes E4 BC A4 give 0x4F24. An invalid lead
// byte counts as one character. A sequence cut off at the end may leave i beyond the size, so
// callers must loop with i < size.
uint32_t NextCode(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    uint32_t code = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len && i + k < s.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return code;
}
}  // namespace

// Tells whether text holds characters of the source language. "+5%" has neither ideographs nor
// letters and needs no row in either direction.
bool LanguageTable::NeedsRow(const std::string& text, int column) {
    for (size_t i = 0; i < text.size();) {
        uint32_t c = NextCode(text, i);
        if (column == 1 ? IsCjk(c) : ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return true;
    }
    return false;
}

LanguageTable LanguageTable::Load(ContentReport& report) {
    auto doc = LoadConfigDocument(kAsset, report);
    // A document that cannot be loaded leaves an empty table.
    return doc ? FromJson(*doc, report) : LanguageTable{};
}

LanguageTable LanguageTable::FromJson(const nlohmann::json& doc, ContentReport& report) {
    LanguageTable table;
    const nlohmann::json* rows = ConfigRootArray(doc, kAsset, kRootKey, report);
    if (!rows) return table;
    for (size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& r = (*rows)[i];
        const std::string place = RecordPlace(kAsset, kRootKey, i);
        if (!r.is_object()) {
            report.errors.push_back(place + ": expected an object with \"zh\" and \"en\"");
            continue;
        }
        Row row;
        // Both fields are examined before the row is dropped, so a row with two bad fields reports
        // both.
        bool ok = true;
        for (auto [field, out] : {std::pair{"zh", &row.zh}, std::pair{"en", &row.en}}) {
            auto it = r.find(field);
            if (it == r.end() || !it->is_string() || it->get<std::string>().empty()) {
                report.errors.push_back(place + "." + field + ": expected a non-empty text");
                ok = false;
                continue;
            }
            *out = it->get<std::string>();
        }
        if (!ok) continue;
        // Fill inserts numbers by slot, so a slot on one side only would lose a number or leave a
        // raw "{n}" in the output.
        if (Slots(row.zh) != Slots(row.en)) {
            report.errors.push_back(place + ".en: \"" + row.en + "\" does not use the same {n} numbers as \"" + row.zh + "\"");
            continue;
        }
        // Only the Chinese text has to be unique; two rows may share an English text.
        if (const Row* before = table.Find(row.zh, 1)) {
            report.warnings.push_back(place + ".zh: \"" + row.zh + "\" is already translated as \"" + before->en +
                                      "\"; this row is ignored");
            continue;
        }
        table.Add(std::move(row));
    }
    return table;
}

void LanguageTable::Add(Row row) {
    // Both indices take rows_.size() before the push, which is the position the new row will get.
    // Moving the row earlier would empty the keys.
    byZh_.emplace(row.zh, rows_.size());
    byEn_.emplace(row.en, rows_.size());
    rows_.push_back(std::move(row));
}

const LanguageTable::Row* LanguageTable::Find(const std::string& text, int column) const {
    const auto& index = column == 1 ? byZh_ : byEn_;
    auto it = index.find(text);
    // The pointer leads into rows_, so use it before the next Add.
    return it == index.end() ? nullptr : &rows_[it->second];
}

std::optional<std::string> LanguageTable::TranslatePiece(const std::string& text, int from, int to) const {
    auto column = [to](const Row& r) { return to == 1 ? r.zh : r.en; };
    // The exact text is tried first, so a row written for one specific number wins over the
    // general pattern.
    if (const Row* r = Find(text, from)) return column(*r);
    // Text with nothing to translate comes back unchanged, which counts as success and lets
    // numbers and symbols pass through.
    if (!NeedsRow(text, from)) return text;
    std::vector<std::string> numbers;
    std::string pattern = Numbered(text, &numbers);
    // "伤害 +5" is looked up as "伤害 +{0}", and Fill then puts the 5 into the other language's text.
    if (!numbers.empty())
        if (const Row* r = Find(pattern, from)) return Fill(column(*r), numbers);
    return std::nullopt;
}

std::optional<std::string> LanguageTable::TranslateLine(const std::string& line, int from, int to) const {
    if (auto whole = TranslatePiece(line, from, to)) return whole;
    // Clauses joined by a comma ("伤害 +5，穿透 +1"), each from its own row.
    const std::string comma = from == 1 ? "，" : ", ";
    // Splits at the first comma, and the recursive call on the tail handles the others. Each
    // clause can still fall back to word groups, and an empty clause translates to itself.
    if (size_t at = line.find(comma); at != std::string::npos) {
        auto head = TranslateLine(line.substr(0, at), from, to);
        auto tail = head ? TranslateLine(line.substr(at + comma.size()), from, to) : std::nullopt;
        if (tail) return *head + (to == 1 ? "，" : ", ") + *tail;
        return std::nullopt;
    }
    // Word groups joined by spaces ("辣椒 进化为 超级辣椒"), each from its own row.
    std::string out;
    size_t i = 0;
    bool split = false;
    while (i < line.size()) {
        size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        // A leading space gives an empty group, which is skipped.
        if (end > i) {
            // From English this looks up single words, so a row of several words matches only as a
            // whole clause or line.
            auto piece = TranslatePiece(line.substr(i, end - i), from, to);
            if (!piece) return std::nullopt;
            out += *piece;
        }
        size_t next = line.find_first_not_of(' ', end);
        if (next == std::string::npos) next = line.size();
        // Copies the run of spaces as it stands, keeping the original spacing.
        out.append(line, end, next - end);
        split = split || next > end;
        i = next;
    }
    return split ? std::optional<std::string>(out) : std::nullopt;
}

std::optional<std::string> LanguageTable::Translate(const std::string& text, int from, int to) const {
    if (text.find('\n') == std::string::npos) return TranslateLine(text, from, to);
    // Tried before splitting, so a row that itself contains line breaks can match.
    if (auto whole = TranslatePiece(text, from, to)) return whole;
    std::string out;
    size_t i = 0;
    while (true) {
        size_t nl = text.find('\n', i);
        auto line = TranslateLine(text.substr(i, nl == std::string::npos ? std::string::npos : nl - i), from, to);
        if (!line) return std::nullopt;
        out += *line;
        // Leaving before the newline is appended keeps the line count equal; text ending in a
        // newline ends with an empty line, which passes through.
        if (nl == std::string::npos) break;
        out += '\n';
        i = nl + 1;
    }
    return out;
}
