#include "Products/Corvane/MainDialog/Commands/ChangedSettingsText.h"

#include "Products/Corvane/MainDialog/Commands/Tests/CStringPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane {

namespace {

using ENWhere = tSettingChange::ENWhere;

// Keys stand for their texts.
CString KeyText(const CString& key) { return key; }

std::vector<std::wstring> Pages(DWORD index, WORD bits, bool wide)
{
    std::vector<std::wstring> pages;
    for (const wchar_t* page : CChangedSettingsText::PagesOfWord(index, bits, wide))
        pages.emplace_back(page);
    return pages;
}

}

// A word shared by pages names the page whose bits changed; a word means
// another page in the other layout.
TEST(ChangedSettingsText, AWordNamesThePagesOfItsChangedBits)
{
    const struct {
        DWORD index;
        WORD bits;
        bool wide;
        std::vector<std::wstring> pages;
    } cases[] = {
        {0, 0x0008, true, {L"SNTP"}},
        {0, 0x0100, true, {L"TCPIP"}},
        {0, 0x0010, true, {L"PROTOCOL"}},
        {0, 0x0118, true, {L"PROTOCOL", L"SNTP", L"TCPIP"}},
        {0, 0x0008, false, {L"SNTP"}},
        {2, 0x0001, true, {L"MODBUS", L"MODBUSPARAM"}},
        {3, 0x0001, true, {L"MODBUS"}},
        {3, 0x0001, false, {L"PROTOCOL"}},
        {5, 0x0001, false, {L"TCPIP"}},
        {6, 0x0001, true, {L"SNTP"}},
        {18, 0x0001, true, {L"TCPIP"}},
        {18, 0x0001, false, {}},
        {30, 0x0100, true, {L"NETWORK"}},
        {69, 0x0010, true, {L"STATUS", L"TRAFFIC"}},
        {69, 0x0001, true, {L"TRAFFIC"}},
        {83, 0x8000, true, {L"PROTOCOL"}},
        {120, 0x0001, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pages(c.index, c.bits, c.wide), c.pages) << "word " << c.index << " bits " << c.bits;
}

TEST(ChangedSettingsText, OneLineAPageWithThePortsFieldsEachOnce)
{
    const std::vector<tSettingChange> changes = {
        {ENWhere::SpecificWord, 0, 6, 0x00FF},
        {ENWhere::SpecificWord, 0, 7, 0x0001},
        {ENWhere::SpecificWord, 0, 120, 0x0001},
        {ENWhere::NetworkParam, 0, CWrittenSettings::kSourceId},
        {ENWhere::NetworkParam, 1, 7},
        {ENWhere::NetworkParam, 1, CWrittenSettings::kSntpServerNameId},
        {ENWhere::NetworkParam, 1, 6},
        {ENWhere::InterfaceMode},
        {ENWhere::RuntimeSystem},
        {ENWhere::TerminalBus},
    };
    const std::vector<CString> expected = {
        L"TITLE_SNTP",
        L"TXT_OTHER_DEVICE_SETTINGS",
        L"TITLE_NETWORKPARAM: BTN_INTERFACE_X1 TXT_ADDRESS_SOURCE, BTN_INTERFACE_X2 TT_HOSTNAME_HDR, "
        L"BTN_INTERFACE_X2 TT_SNTP_SERVER_HDR, GRP_INTERFACES",
        L"TITLE_ORBIS",
        L"TITLE_STATUS",
    };
    EXPECT_EQ(CChangedSettingsText::Lines(changes, true, KeyText), expected);
}

}  // namespace Corvane
