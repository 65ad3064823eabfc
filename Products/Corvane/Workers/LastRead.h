#pragma once
// What a write holds the device against: which unit answered at the last
// read through the connection, what it held then of the settings a write
// sends, and what this program's own writes sent to it since without
// reading it back (a write that failed or stopped partway). The pages keep
// showing the last read until a read replaces it, so that read stays the
// basis; a value the device holds because this program sent it is none of
// another's changes.

#include "Products/Corvane/Workers/DeviceIdentity.h"
#include "Products/Corvane/Workers/WrittenSettings.h"

#include <vector>

namespace Corvane {

struct tLastRead {
    CWrittenSettings settings;
    tDeviceIdentity identity;
    // What each write since the read sent, or tried to.
    std::vector<CWrittenSettings> sentSince;

    static tLastRead Of(const CFBCData& data);
    // What of `now` another changed since the read and writing `toWrite`
    // would undo: a change of the settings that no write of this program
    // since put there.
    std::vector<tSettingChange> Changes(const CWrittenSettings& now, const CFBCData& toWrite) const;
};

}  // namespace Corvane
