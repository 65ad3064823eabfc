#pragma once
// A wait on the platform clock that another thread can cut short: the
// waits a device's restart or a busy device asks for end soon after their
// command is stopped, rather than after the whole wait.

#include "Platform/Base/Types.h"

#include <atomic>

namespace Platform {

// Sleeps `milliseconds` in short slices, so that `stop`, set by another
// thread, ends the wait within one of them. The manual clock passes a wait
// at once, so it is taken whole there. False when `stop` was set before or
// during the wait.
bool SleepUnlessStopped(unsigned long milliseconds, const std::atomic<bool>& stop);

}  // namespace Platform
