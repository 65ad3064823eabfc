#include "Platform/Controls/DateTimeEntry.h"

#include "Platform/Controls/CalendarMath.h"

namespace ZELL::Controls {

namespace {

// Without a range, a year of one or two digits lies within 1930 to 2029.
constexpr int kFirstYearOfTwoDigits = 1930;
constexpr int kYearsOfTwoDigits = 100;

}

bool CDateTimeEntry::TakesDigits(PictureField field)
{
    switch (field) {
    case PictureField::Day:
    case PictureField::Month:
    case PictureField::Year:
    case PictureField::Hour12:
    case PictureField::Hour24:
    case PictureField::Minute:
    case PictureField::Second: return true;
    default: return false;
    }
}

int CDateTimeEntry::FirstYearOfTwoDigits(const CDateRange& range)
{
    if (range.Min())
        return range.Min()->wYear;
    if (range.Max())
        return range.Max()->wYear - (kYearsOfTwoDigits - 1);
    return kFirstYearOfTwoDigits;
}

CDateTimeEntry::CDateTimeEntry(const PicturePart& part, int firstYearOfTwoDigits)
    : m_part(part), m_firstYearOfTwoDigits(firstYearOfTwoDigits)
{
}

bool CDateTimeEntry::IsLongYear() const
{
    return m_part.field == PictureField::Year && m_part.letters >= 4;
}

std::size_t CDateTimeEntry::MostDigits() const
{
    return IsLongYear() ? 4 : 2;
}

int CDateTimeEntry::MostValue() const
{
    // No month has more days than January.
    SYSTEMTIME january{};
    january.wYear = static_cast<WORD>(kFirstCalendarYear);
    january.wMonth = 1;
    return Limits(january).second;
}

int CDateTimeEntry::Value() const
{
    int value = 0;
    for (const wchar_t digit : m_digits)
        value = value * 10 + (digit - L'0');
    return value;
}

int CDateTimeEntry::YearOfTwoDigits(int value) const
{
    const int offset = (value - m_firstYearOfTwoDigits % kYearsOfTwoDigits + kYearsOfTwoDigits) % kYearsOfTwoDigits;
    return m_firstYearOfTwoDigits + offset;
}

bool CDateTimeEntry::Add(int digit)
{
    m_digits += static_cast<wchar_t>(L'0' + digit);
    // A year waits for all its digits: "2" may still become 2040.
    const bool noRoomLeft = m_part.field != PictureField::Year && Value() * 10 > MostValue();
    return m_digits.size() >= MostDigits() || noRoomLeft;
}

bool CDateTimeEntry::RemoveLast()
{
    if (!m_digits.empty())
        m_digits.pop_back();
    return !m_digits.empty();
}

std::pair<int, int> CDateTimeEntry::Limits(const SYSTEMTIME& time) const
{
    switch (m_part.field) {
    case PictureField::Year: return {kFirstCalendarYear, kLastCalendarYear};
    case PictureField::Month: return {1, 12};
    case PictureField::Day: return {1, DaysInMonth(time.wYear, time.wMonth)};
    case PictureField::Hour12: return {1, 12};
    case PictureField::Hour24: return {0, 23};
    case PictureField::Minute:
    case PictureField::Second: return {0, 59};
    default: return {1, 0};
    }
}

std::optional<SYSTEMTIME> CDateTimeEntry::ApplyTo(SYSTEMTIME time) const
{
    if (m_digits.empty() || (IsLongYear() && m_digits.size() == 3))
        return std::nullopt;
    const bool twoDigitYear = m_part.field == PictureField::Year && m_digits.size() <= 2;
    const int value = twoDigitYear ? YearOfTwoDigits(Value()) : Value();
    const auto [low, high] = Limits(time);
    if (value < low || value > high)
        return std::nullopt;
    const auto typed = static_cast<WORD>(value);
    switch (m_part.field) {
    case PictureField::Year:
        time.wYear = typed;
        KeepDayInMonth(time);
        break;
    case PictureField::Month:
        time.wMonth = typed;
        KeepDayInMonth(time);
        break;
    case PictureField::Day: time.wDay = typed; break;
    case PictureField::Hour12: time.wHour = static_cast<WORD>(value % 12 + (time.wHour >= 12 ? 12 : 0)); break;
    case PictureField::Hour24: time.wHour = typed; break;
    case PictureField::Minute: time.wMinute = typed; break;
    case PictureField::Second: time.wSecond = typed; break;
    default: return std::nullopt;
    }
    SetDayOfWeek(time);
    return time;
}

}
