#pragma once
// The attributes of a settings element, each named once in one table that
// the XML text and the registry both read and write, so that the two stores
// cannot drift apart. A row's member type decides how it is stored: text as
// a string value; numbers and truth values as DWORDs, in the XML text as
// decimal numbers and "true"/"false".

#include "Common/Communication/SettingsElement.h"
#include "Common/Communication/SettingsRegistryKey.h"
#include "Common/Communication/SettingsValueRefused.h"
#include "Platform/Xml/XmlNode.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace ZELL {

enum ENSettingsField : unsigned {
    kStoredEverywhere = 0,
    // Read from both stores but never written to the registry (the fragment
    // layout, which the protocol fixes).
    kNotSavedToRegistry = 1,
    // The settings class reads it from the XML text itself (a value with a
    // fallback to another attribute); the table reads the registry.
    kXmlReadApart = 2,
};

template <typename Settings>
struct tSettingsField {
    using Member = std::variant<std::wstring Settings::*, std::uint32_t Settings::*, std::uint16_t Settings::*,
                                std::int16_t Settings::*, bool Settings::*>;

    const wchar_t* name;
    Member member;
    unsigned flags = kStoredEverywhere;
    // The numbers a number field takes (none set: every number its type
    // holds). A value the range does not hold, or a text that is no number,
    // makes an XML read throw CSettingsValueRefused, so nothing is committed,
    // and a registry read keep the target and report the refusal; either way
    // the user can be told the value and what the field takes.
    tSettingsRange range{};
};

namespace SettingsFieldStore {

// One value each way; a refused or unreadable XML value throws.
void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, std::wstring& value);
void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, std::uint32_t& value);
void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, std::uint16_t& value);
void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, std::int16_t& value);
void ReadXml(const Xml::CXmlNode& element, const wchar_t* name, bool& value);
// The number of a setting's text when `range` holds it; CSettingsValueRefused,
// naming the setting and the text, for any other text.
std::uint32_t NumberInRange(const wchar_t* name, const std::wstring& text, tSettingsRange range);
// The attribute's number when the element carries one within `range`;
// nothing when it carries none; CSettingsValueRefused for anything else.
std::optional<std::uint32_t> ReadXmlInRange(const Xml::CXmlNode& element, const wchar_t* name, tSettingsRange range);
// The stored number when it lies within `range` (or nothing is stored: then
// `value`); the refusal when a number outside it is stored.
std::optional<tSettingsRefusal> ReadInRange(const CSettingsRegistryKey& registry, const wchar_t* name,
                                            tSettingsRange range, std::uint32_t& value);

void Write(CSettingsElementWriter& writer, const wchar_t* name, const std::wstring& value);
void Write(CSettingsElementWriter& writer, const wchar_t* name, std::uint32_t value);
void Write(CSettingsElementWriter& writer, const wchar_t* name, std::uint16_t value);
void Write(CSettingsElementWriter& writer, const wchar_t* name, std::int16_t value);
void Write(CSettingsElementWriter& writer, const wchar_t* name, bool value);

void Read(const CSettingsRegistryKey& registry, const wchar_t* name, std::wstring& value);
void Read(const CSettingsRegistryKey& registry, const wchar_t* name, std::uint32_t& value);
void Read(const CSettingsRegistryKey& registry, const wchar_t* name, std::uint16_t& value);
void Read(const CSettingsRegistryKey& registry, const wchar_t* name, std::int16_t& value);
void Read(const CSettingsRegistryKey& registry, const wchar_t* name, bool& value);

bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, const std::wstring& value);
bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, std::uint32_t value);
bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, std::uint16_t value);
bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, std::int16_t value);
bool Save(const CSettingsRegistryKey& registry, const wchar_t* name, bool value);

}

template <typename Settings>
using SettingsFieldTable = std::span<const tSettingsField<Settings>>;

// The range of the table's field of that name; none set when no field has it.
template <typename Settings>
tSettingsRange RangeOfField(SettingsFieldTable<Settings> fields, std::wstring_view name)
{
    for (const auto& field : fields)
        if (name == field.name)
            return field.range;
    return {};
}

// Hands the field's value to `ranged` when it is a number its range checks,
// else to `plain`.
template <typename Settings, typename Ranged, typename Plain>
void VisitSettingsField(const tSettingsField<Settings>& field, Settings& settings, Ranged ranged, Plain plain)
{
    std::visit(
        [&](auto member) {
            auto& value = settings.*member;
            using Value = std::remove_reference_t<decltype(value)>;
            if constexpr (std::is_integral_v<Value> && !std::is_same_v<Value, bool>) {
                if (field.range.IsSet()) {
                    ranged(value);
                    return;
                }
            }
            plain(value);
        },
        field.member);
}

// The attributes the element carries, over the settings as they are; throws
// for a value that does not read, so the caller commits nothing.
template <typename Settings>
void ReadSettingsFields(SettingsFieldTable<Settings> fields, const Xml::CXmlNode& element, Settings& settings)
{
    for (const auto& field : fields) {
        if ((field.flags & kXmlReadApart) != 0)
            continue;
        VisitSettingsField(
            field, settings,
            [&](auto& value) {
                if (const auto number = SettingsFieldStore::ReadXmlInRange(element, field.name, field.range))
                    value = static_cast<std::remove_reference_t<decltype(value)>>(*number);
            },
            [&](auto& value) { SettingsFieldStore::ReadXml(element, field.name, value); });
    }
}

// Every attribute in table order.
template <typename Settings>
void WriteSettingsFields(SettingsFieldTable<Settings> fields, const Settings& settings, CSettingsElementWriter& writer)
{
    for (const auto& field : fields)
        std::visit([&](auto member) { SettingsFieldStore::Write(writer, field.name, settings.*member); }, field.member);
}

// A value missing from the registry (or of another type) keeps its target,
// and so does one outside its field's range: the first such refusal is
// returned, and the caller decides what the settings are worth without it.
template <typename Settings>
std::optional<tSettingsRefusal> LoadSettingsFields(SettingsFieldTable<Settings> fields,
                                                   const CSettingsRegistryKey& registry, Settings& settings)
{
    std::optional<tSettingsRefusal> refusal;
    for (const auto& field : fields) {
        VisitSettingsField(
            field, settings,
            [&](auto& value) {
                std::uint32_t wide = static_cast<std::uint32_t>(value);
                auto refused = SettingsFieldStore::ReadInRange(registry, field.name, field.range, wide);
                if (refused && !refusal)
                    refusal = std::move(refused);
                value = static_cast<std::remove_reference_t<decltype(value)>>(wide);
            },
            [&](auto& value) { SettingsFieldStore::Read(registry, field.name, value); });
    }
    return refusal;
}

// Every value is tried; false when one of them (or the key) failed.
template <typename Settings>
bool SaveSettingsFields(SettingsFieldTable<Settings> fields, const CSettingsRegistryKey& registry,
                        const Settings& settings)
{
    bool ok = registry.IsValid();
    for (const auto& field : fields) {
        if ((field.flags & kNotSavedToRegistry) != 0)
            continue;
        std::visit([&](auto member) { ok = SettingsFieldStore::Save(registry, field.name, settings.*member) && ok; },
                   field.member);
    }
    return ok;
}

}
