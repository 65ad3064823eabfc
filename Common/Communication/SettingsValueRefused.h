#pragma once
// A settings value its field refuses: a number the field's range does not
// hold, or a text that is no number at all. The settings that carry it are not
// taken, and the refusal keeps what was given and what would have been
// taken, so that the user can be told both.

#include "Common/Communication/PelorusApi.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ZELL {

// The numbers a settings field takes: every whole number from the lowest to
// the highest, or, for a field of two meaningful values, the two bounds alone.
struct tSettingsRange {
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    bool boundsOnly = false;

    // A field without a range has both bounds 0.
    bool IsSet() const { return highest != 0; }
    bool Holds(long long value) const
    {
        if (boundsOnly)
            return value == lowest || value == highest;
        return value >= lowest && value <= highest;
    }
};

struct tSettingsRefusal {
    std::wstring name;
    // The value as it was given: the attribute's text, or the stored number.
    std::wstring value;
    tSettingsRange range;
};

class PELORUS_API CSettingsValueRefused : public std::invalid_argument {
public:
    explicit CSettingsValueRefused(tSettingsRefusal refusal);

    const tSettingsRefusal& Refusal() const { return m_refusal; }
    // "ServicePort='73137' is not a whole number from 1 to 65535" ("... is
    // neither 0 nor 2" for a range of its bounds alone), for the traces.
    static std::wstring Describe(const tSettingsRefusal& refusal);

private:
    tSettingsRefusal m_refusal;
};

}
