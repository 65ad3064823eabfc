#include "Products/Corvane/Workers/LastRead.h"

#include <algorithm>

namespace Corvane {

tLastRead tLastRead::Of(const CFBCData& data)
{
    return {CWrittenSettings::Of(data), tDeviceIdentity::Of(data), {}};
}

std::vector<tSettingChange> tLastRead::Changes(const CWrittenSettings& now, const CFBCData& toWrite) const
{
    CWrittenSettings basis = settings;
    for (const tSent& sent : sentSince)
        basis.Take(sent.settings, sent.acknowledged);
    std::vector<tSettingChange> changes = CWrittenSettings::Changes(basis, now, toWrite);
    std::erase_if(changes, [&](const tSettingChange& change) {
        return std::any_of(sentSince.begin(), sentSince.end(), [&](const tSent& sent) {
            return (sent.acknowledged & KindBit(change.where)) == 0 &&
                   CWrittenSettings::SameAt(sent.settings, now, change);
        });
    });
    return changes;
}

}  // namespace Corvane
