#pragma once
// What a write holds the device against: which unit answered at the last
// read through the connection, what it held then of the settings a write
// sends, and what this program's own writes sent to it since without
// reading it back (a write that failed or stopped partway). The pages keep
// showing the last read until a read replaces it, so that read stays the
// basis, but for the settings a failed write sent and the device
// acknowledged: the device held what was sent, and a change of it since is
// another's. A value the device holds because this program sent it is none
// of another's changes.

#include "Products/Corvane/Workers/DeviceIdentity.h"
#include "Products/Corvane/Workers/WrittenSettings.h"

#include <vector>

namespace Corvane {

struct tLastRead {
    // What a write since the read sent, or tried to, and which kinds of it
    // the device acknowledged.
    struct tSent {
        CWrittenSettings settings;
        tSettingKinds acknowledged = 0;
    };

    CWrittenSettings settings;
    tDeviceIdentity identity;
    std::vector<tSent> sentSince;

    static tLastRead Of(const CFBCData& data);
    // What of `now` another changed since the device last held what this
    // program knows of (the read, or what it acknowledged since) and
    // writing `toWrite` would undo; a value a write of this program since
    // may have put there without an acknowledgement is none of those.
    std::vector<tSettingChange> Changes(const CWrittenSettings& now, const CFBCData& toWrite) const;
};

}  // namespace Corvane
