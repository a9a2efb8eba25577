/*
 * Supplies the local date and time from a replaceable function, falling back to the device clock
 * when none is set.
 */
#include "core/Clock.h"

#include <cstdio>
#include <ctime>

namespace {
Clock::NowFn& Source() {
    static Clock::NowFn fn;
    return fn;
}

LocalDateTime DeviceNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

namespace Clock {
LocalDateTime Now() { return Source() ? Source()() : DeviceNow(); }

void SetNow(NowFn fn) { Source() = std::move(fn); }

std::string StampNow() {
    // Read once, so the fields cannot straddle two different seconds.
    const LocalDateTime n = Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", n.year, n.month, n.day, n.hour, n.minute, n.second);
    return buf;
}
}  // namespace Clock
