/*
 * Converts between text and values without keeping state of its own. The array converters run each
 * piece through ParseFloat or ParseInt, which report bad text as an empty optional, and turn that
 * into an exception. The range functions walk their limits upwards and return at the first that
 * fits, so the order of their tests matters.
 */
#include "services/StringUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/Clock.h"

std::string StringUtils::GetDateStr() {
    const LocalDateTime now = Clock::Now();
    char buf[16];
    // Zero padding with the year first makes plain text comparison follow the calendar, which
    // SigninController relies on: "2024-09-30" sorts before "2024-10-01".
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", now.year, now.month, now.day);
    return buf;
}

namespace {
std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
        t.remove_suffix(1);
    return t;
}
}  // namespace

std::optional<float> StringUtils::ParseFloat(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so one is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Parsing must reach the end of the text, so "12px" is refused; from_chars also reads "inf"
    // and "nan", which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> StringUtils::ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A value too large for int sets ec and is refused; "1.5" stops at the point and is refused as
    // well.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::vector<std::string> StringUtils::Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            // The rest after the last separator is a piece too, so an empty text gives one empty
            // piece and "1," gives two.
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::vector<float> StringUtils::ToFloatArr(const std::vector<std::string>& strArr) {
    std::vector<float> out;
    out.reserve(strArr.size());
    for (const auto& s : strArr) {
        auto v = ParseFloat(s);
        // Throwing drops the numbers read so far: the caller gets the whole list or none.
        if (!v) throw std::invalid_argument("\"" + s + "\" is not a number");
        out.push_back(*v);
    }
    return out;
}

std::vector<int> StringUtils::ToIntArr(const std::vector<std::string>& strArr) {
    std::vector<int> out;
    out.reserve(strArr.size());
    for (const auto& s : strArr) {
        auto v = ParseInt(s);
        if (!v) throw std::invalid_argument("\"" + s + "\" is not a whole number");
        out.push_back(*v);
    }
    return out;
}

std::string StringUtils::ToRangeStr_GameTime(float m) {
    // The limits are exclusive because m is elapsed time: 4.9 is still within the fifth minute,
    // while exactly 5 starts the sixth and gives "6-10".
    if (m < 5) return "1-5";
    if (m < 10) return "6-10";
    if (m < 15) return "11-15";
    if (m < 20) return "16-20";
    if (m < 25) return "21-25";
    if (m < 30) return "26-30";
    return "30+";
}

std::string StringUtils::ToRangeStr_LevelTime(float m) {
    if (m < 1) return "1";
    if (m < 2) return "2";
    if (m < 3) return "3";
    if (m < 4) return "4";
    if (m < 6) return "5";
    return "5+";
}

std::string StringUtils::ToRangeStr_Gold(int g) {
    // Here the limits are inclusive, unlike the time ranges: 50 gives "0-50" and 51 gives
    // "51-200".
    if (g <= 50) return "0-50";
    if (g <= 200) return "51-200";
    if (g <= 500) return "201-500";
    if (g <= 1000) return "501-1000";
    return "1000+";
}

std::string StringUtils::ToRangeStr_GameOverLv(int lv) {
    if (lv <= 5) return "1-5";
    if (lv <= 10) return "6-10";
    if (lv <= 15) return "11-15";
    if (lv <= 20) return "16-20";
    if (lv <= 25) return "21-25";
    if (lv <= 30) return "26-30";
    return "30+";
}
