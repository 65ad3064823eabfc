#pragma once
// The write's look at the device before its first changing request: it
// reads again what the write is about to overwrite (the register tables'
// written words, the static records it sends with the records in force,
// the switches and choices it sets), a few requests and no wait, and holds
// them against the settings of the last read; and which unit answers, so
// that another one at the same address is not taken for the one read.

#include "Products/Corvane/Workers/LastRead.h"

#include <optional>

namespace Corvane {

class CWorkerContext;

class CWriteReadBack {
public:
    explicit CWriteReadBack(CWorkerContext& context) : m_Context(context) {}

    // What the device holds now of what the data set's write sends, and,
    // with `lastRead`, whether another unit answers or else what of it
    // changed since. A request that fails (for another reason than a
    // service the device does not have) leaves the write's stop text and
    // gives nothing: the write must not go on blind.
    std::optional<tDeviceFound> Read(const tLastRead* lastRead);

private:
    bool ReadIdentity(tDeviceIdentity& now);
    bool ReadTables(CWrittenSettings& now);
    bool ReadTerminalBus(CWrittenSettings& now);
    bool ReadNetworkRecords(tDeviceFound& found);
    bool ReadChoices(CWrittenSettings& now);
    // Leaves the stop text with the service's error; false.
    bool Failed();
    bool Failed(DWORD code);
    // Service-not-supported is no failure: the device has nothing there to
    // compare. True then; otherwise as Failed.
    bool FailedUnlessNotSupported();

    CWorkerContext& m_Context;
};

}  // namespace Corvane
