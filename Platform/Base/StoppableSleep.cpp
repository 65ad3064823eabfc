#include "Platform/Base/StoppableSleep.h"

#include "Platform/Base/Clock.h"

#include <algorithm>

namespace Platform {

namespace {

constexpr unsigned long kSliceMs = 50;
// The longest single Sleep: INFINITE is no duration.
constexpr unsigned long kLongestSleepMs = INFINITE - 1;

}  // namespace

bool SleepUnlessStopped(unsigned long milliseconds, const std::atomic<bool>& stop)
{
    unsigned long left = milliseconds;
    while (left > 0 && !stop.load()) {
        const unsigned long slice = std::min(left, Clock::IsManual() ? kLongestSleepMs : kSliceMs);
        ::Sleep(static_cast<DWORD>(slice));
        left -= slice;
    }
    return !stop.load();
}

}  // namespace Platform
