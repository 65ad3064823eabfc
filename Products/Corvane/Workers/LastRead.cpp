#include "Products/Corvane/Workers/LastRead.h"

#include <algorithm>

namespace Corvane {

tLastRead tLastRead::Of(const CFBCData& data)
{
    return {CWrittenSettings::Of(data), tDeviceIdentity::Of(data), {}};
}

std::vector<tSettingChange> tLastRead::Changes(const CWrittenSettings& now, const CFBCData& toWrite) const
{
    std::vector<tSettingChange> changes = CWrittenSettings::Changes(settings, now, toWrite);
    std::erase_if(changes, [&](const tSettingChange& change) {
        return std::any_of(sentSince.begin(), sentSince.end(),
                           [&](const CWrittenSettings& sent) { return CWrittenSettings::SameAt(sent, now, change); });
    });
    return changes;
}

}  // namespace Corvane
