#pragma once
// The digits typed into one field of a date-time picker. They gather until
// the field holds as many as it shows (four for a long year, two for the
// others) or until no further digit could keep the value within the field;
// only then, or when the user leaves the field, does the picker take them.
// A half-typed year such as "20" of "2040" thus never becomes a date.
#include "Platform/Base/Types.h"
#include "Platform/Controls/DateRange.h"
#include "Platform/Controls/DateTimePicture.h"

#include <optional>
#include <string>
#include <utility>

namespace ZELL::Controls {

class CDateTimeEntry {
public:
    // Whether digits typed into the field make its value.
    static bool TakesDigits(PictureField field);
    // The first of the hundred years that a year typed with one or two
    // digits falls into: those from the range's earliest year, or up to its
    // latest where it has only that, so that "45" is a year the range may
    // hold; without a range 1930 to 2029.
    static int FirstYearOfTwoDigits(const CDateRange& range);

    CDateTimeEntry(const PicturePart& part, int firstYearOfTwoDigits);

    // Adds a digit; true when the entry is complete and is to be taken.
    bool Add(int digit);
    // Removes the last digit typed; false when none is left.
    bool RemoveLast();
    // The digits so far, shown in the field in place of its value.
    const std::wstring& Digits() const { return m_digits; }

    // `time` with the typed value in the field; a changed year or month
    // keeps the day within its month. Empty where the digits make no value
    // the field holds: none typed, three digits of a four-digit year, a year
    // the calendar does not count, month 13, day 30 of February, hour 24.
    // Such a value is never held to the field's end nor carried into the
    // next field: either would change the date to one nobody typed.
    std::optional<SYSTEMTIME> ApplyTo(SYSTEMTIME time) const;

private:
    bool IsLongYear() const;
    std::size_t MostDigits() const;
    // The largest value the field takes in any month.
    int MostValue() const;
    // The least and the largest value the field holds in `time`'s month.
    std::pair<int, int> Limits(const SYSTEMTIME& time) const;
    int Value() const;
    int YearOfTwoDigits(int value) const;

    PicturePart m_part;
    int m_firstYearOfTwoDigits;
    std::wstring m_digits;
};

}
