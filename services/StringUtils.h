#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Dates, text-to-number conversion and the range buckets that analytics event names carry.
class StringUtils {
public:
    /// Today's local date (through the game clock) as "yyyy-MM-dd".
    static std::string GetDateStr();

    /// Texts to numbers, same order and length. Throws std::invalid_argument naming the first
    /// text that is not a number ("." is the decimal separator whatever the locale).
    static std::vector<float> ToFloatArr(const std::vector<std::string>& strArr);
    static std::vector<int> ToIntArr(const std::vector<std::string>& strArr);

    /// One number read from the whole text (surrounding blanks allowed); nothing if it is not one.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    /// Pieces between every `sep`, empty pieces kept ("1,,2" gives three).
    static std::vector<std::string> Split(std::string_view text, char sep);

    static std::string ToRangeStr_GameTime(float minutes);
    static std::string ToRangeStr_LevelTime(float minutes);
    static std::string ToRangeStr_Gold(int gold);
    static std::string ToRangeStr_GameOverLv(int level);
};
