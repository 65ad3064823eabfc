#include "Products/Corvane/Pages/Views/PageNumberField.h"

#include "Platform/Base/Format.h"

#include <sstream>

namespace Corvane {

bool CPageNumberField::Read(const CWnd& page, int id, bool hex, int& value)
{
    CString text;
    page.GetDlgItemText(id, text);
    return Parse(text, hex, value);
}

bool CPageNumberField::Parse(const CString& text, bool hex, int& value)
{
    // The prefix alone is the number begun and not yet finished: 0, so that
    // the check and the value written read it alike.
    if (hex && IsHexPrefixAlone(text)) {
        value = 0;
        return true;
    }
    std::wistringstream stream(text.str());
    int number = 0;
    stream >> (hex ? std::hex : std::dec) >> number;
    if (stream.fail())
        return false;
    stream >> std::ws;
    if (!stream.eof())
        return false;
    value = number;
    return true;
}

bool CPageNumberField::IsHexPrefixAlone(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return trimmed.CompareNoCase(L"0x") == 0;
}

void CPageNumberField::Show(CWnd& page, int id, const wchar_t* format, int value)
{
    page.SetDlgItemText(id, FormatW(format, value).c_str());
}

}  // namespace Corvane
