#pragma once
#include <functional>
#include <string>

/// A local calendar date and time of day.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

/// The game's one source of "now" for dates (daily tasks, sign-in, stamps); tests pin it.
namespace Clock {
using NowFn = std::function<LocalDateTime()>;
/// The device's local time, or the pinned function's answer.
LocalDateTime Now();
/// Replaces the source of "now"; an empty function restores the device clock.
void SetNow(NowFn fn);
/// "yyyyMMdd-HHmmss" of Now(), for keys that must sort by time.
std::string StampNow();
}  // namespace Clock
