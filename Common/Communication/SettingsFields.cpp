#include "Common/Communication/SettingsFields.h"

#include "Common/SystemHelper/Xml/XmlAccess.h"

#include <cwctype>
#include <limits>
#include <string>

namespace ZELL::SettingsFieldStore {

namespace {

// A whole decimal number, blanks around it allowed; nothing for any other
// text. A number too long for 64 bits reads as the largest one, which no
// range holds either.
std::optional<long long> WholeNumber(const std::wstring& text)
{
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && std::iswspace(text[first]))
        ++first;
    while (end > first && std::iswspace(text[end - 1]))
        --end;
    const bool negative = first < end && text[first] == L'-';
    if (first < end && (text[first] == L'-' || text[first] == L'+'))
        ++first;
    if (first == end)
        return std::nullopt;
    long long number = 0;
    for (std::size_t i = first; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return std::nullopt;
        number = number > std::numeric_limits<long long>::max() / 10 ? std::numeric_limits<long long>::max()
                                                                       : number * 10 + (text[i] - L'0');
    }
    return negative ? -number : number;
}

}

std::uint32_t NumberInRange(const wchar_t* name, const std::wstring& text, tSettingsRange range)
{
    const std::optional<long long> number = WholeNumber(text);
    if (!number || !range.Holds(*number))
        throw CSettingsValueRefused({name, text, range});
    return static_cast<std::uint32_t>(*number);
}

std::optional<std::uint32_t> ReadXmlInRange(const Xml::CXmlNode& element, const wchar_t* name, tSettingsRange range)
{
    const std::wstring text = XmlGetAttributeString(element, name, L"");
    if (text.empty())
        return std::nullopt;
    return NumberInRange(name, text, range);
}

std::optional<tSettingsRefusal> ReadInRange(const CSettingsRegistryKey& registry, const wchar_t* name,
                                            tSettingsRange range, std::uint32_t& value)
{
    std::uint32_t stored = value;
    registry.ReadDword(name, stored);
    if (!range.Holds(stored))
        return tSettingsRefusal{name, std::to_wstring(stored), range};
    value = stored;
    return std::nullopt;
}

void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, std::wstring& value)
{
    value = XmlGetAttributeString(element, name, value);
}

void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, std::uint32_t& value)
{
    value = XmlGetAttributeUInt32(element, name, value);
}

// A larger number keeps its low 16 bits, as the element reader always did.
void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, std::uint16_t& value)
{
    value = XmlGetAttributeUShort(element, name, value);
}

void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, std::int16_t& value)
{
    value = static_cast<std::int16_t>(XmlGetAttributeInt(element, name, value));
}

void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, bool& value)
{
    value = XmlGetAttributeBool(element, name, value);
}

void Write(CSettingsElementWriter& writer, const wchar_t* name, const std::wstring& value) { writer.Add(name, value); }

void Write(CSettingsElementWriter& writer, const wchar_t* name, std::uint32_t value) { writer.Add(name, value); }

void Write(CSettingsElementWriter& writer, const wchar_t* name, std::uint16_t value)
{
    writer.Add(name, std::uint32_t{value});
}

void Write(CSettingsElementWriter& writer, const wchar_t* name, std::int16_t value)
{
    writer.Add(name, std::int32_t{value});
}

void Write(CSettingsElementWriter& writer, const wchar_t* name, bool value) { writer.AddBool(name, value); }

void Read(const CSettingsRegistryKey& registry, const wchar_t* name, std::wstring& value)
{
    registry.ReadString(name, value);
}

void Read(const CSettingsRegistryKey& registry, const wchar_t* name, std::uint32_t& value)
{
    registry.ReadDword(name, value);
}

void Read(const CSettingsRegistryKey& registry, const wchar_t* name, std::uint16_t& value)
{
    registry.ReadNarrow(name, value);
}

void Read(const CSettingsRegistryKey& registry, const wchar_t* name, std::int16_t& value)
{
    registry.ReadNarrow(name, value);
}

void Read(const CSettingsRegistryKey& registry, const wchar_t* name, bool& value)
{
    registry.ReadBool(name, value);
}

bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, const std::wstring& value)
{
    return registry.WriteString(name, value);
}

bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, std::uint32_t value)
{
    return registry.WriteDword(name, value);
}

bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, std::uint16_t value)
{
    return registry.WriteDword(name, value);
}

// A negative number is kept as its 32-bit two's complement.
bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, std::int16_t value)
{
    return registry.WriteDword(name, static_cast<std::uint32_t>(std::int32_t{value}));
}

bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, bool value)
{
    return registry.WriteBool(name, value);
}

}
