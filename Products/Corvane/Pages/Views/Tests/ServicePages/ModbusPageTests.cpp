// The MODBUS page: the words of the 32-bit layout shown and stored, the
// masks read as hexadecimal, the 16-bit layout touching word 2 alone, a
// configuration list without selection keeping word 2, and out-of-range
// values and texts that are no number refused with their balloon, and "0x"
// alone taken as 0 or refused by the mask's minimum.
#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Products/Corvane/Pages/Views/ModbusPage.h"
#include "Products/Corvane/Pages/Views/Res/ServicePageIds.h"
#include "Products/Corvane/Pages/Views/Tests/Rigs/ServicePageRig.h"

#include "Platform/Controls/ComboStyles.h"
#include "Platform/Controls/EditStyles.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Corvane {

using namespace ServicePageIds;
using PageViewTest::CDriven;

namespace {

using Codec = CModbusCodec;

constexpr char kCapabilities[] = "[0612-0001]\nFBC=32\n"
                                 "[MODBUS]\nConnectionWatchdogMax=1000\nConnectionWatchdogDef32=700\n"
                                 "ConnectionWatchdogDef16=50\n";

class ModbusPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetLanguageSupport().SetText(L"TT_CODINGMASK_01_16_HDR", L"Mask 1-16");
        GetLanguageSupport().SetText(L"TT_CODINGMASK_17_32_HDR", L"Mask 17-32");
        GetLanguageSupport().SetText(L"TT_CONNECTION_WATCHDOG_HDR", L"Connection watchdog");
        GetLanguageSupport().SetText(L"ERROR_OUT_OF_RANGE_HEX", L"hex 0x%X..0x%X");
        GetLanguageSupport().SetText(L"LBL_WATCHDOG_MS", L"Watchdog [ms]");
        m_Rig.UseCapabilities(kCapabilities);
        m_Rig.m_Block[Codec::kCloseSocketWord] = 1;
        m_Rig.m_Block[Codec::kSharedWord] = 1;
        m_Rig.m_Block[Codec::kWatchdogTimeoutWord] = 30;
        m_Rig.m_Block[Codec::kMask1Word] = 0x00F0;
        m_Rig.m_Block[Codec::kMask2Word] = 0xABCD;
        m_Rig.m_Block[Codec::kMaxConnectionsWord] = 3;
        m_Rig.m_Block[Codec::kConnectionWatchdogWord] = 100;
    }

    ServicePageTest::CRig m_Rig;
};

}

TEST_F(ModbusPage, TheWideLayoutShowsItsWordsAndStoresAMaskAlone)
{
    CDriven<CModbusPage> page;
    m_Rig.Show(page);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    EXPECT_EQ(driver.Text(kMask1Edit), L"0x00F0");
    EXPECT_EQ(driver.Text(kMask2Edit), L"0xABCD");
    EXPECT_EQ(driver.Text(kWatchdogTimeoutEdit), L"30");
    EXPECT_EQ(driver.Text(kMaxConnectionsEdit), L"3");
    EXPECT_EQ(driver.Text(kConnectionWatchdogEdit), L"100");
    EXPECT_TRUE(driver.IsChecked(kCloseSocketBox));
    EXPECT_EQ(m_Rig.Selection(kConfigurationList), 1);

    const std::vector<WORD> before = m_Rig.Words();
    m_Rig.Replace(kMask1Edit, L"ffff");
    EXPECT_TRUE(page.m_arrBalloons.empty()) << "a mask without 0x is hexadecimal too";
    EXPECT_EQ(m_Rig.Changes(), 1);
    ASSERT_TRUE(page.StoreIfDataPresent());
    EXPECT_EQ(m_Rig.m_Block[Codec::kMask1Word], 0xFFFF);
    EXPECT_EQ(m_Rig.ChangedWords(before), std::vector<std::size_t>{Codec::kMask1Word});
}

TEST_F(ModbusPage, AMaskBeyondSixteenBitsShowsTheHexadecimalBalloonAndTheStoreFails)
{
    CDriven<CModbusPage> page;
    m_Rig.Show(page);
    m_Rig.Replace(kMask1Edit, L"10000");
    ASSERT_EQ(page.m_arrBalloons.size(), 1u);
    EXPECT_EQ(page.m_arrBalloons[0].title, CString(L"Mask 1-16"));
    EXPECT_EQ(page.m_arrBalloons[0].text, CString(L"hex 0x0..0xFFFF"));
    EXPECT_FALSE(page.StoreIfDataPresent());
    EXPECT_EQ(m_Rig.m_Block[Codec::kMask1Word], 0) << "the words are written, cut to 16 bits";
}

// A mask's minimum from the capability file and what its texts give: the
// word written, or nothing where the text is refused with its balloon.
namespace {

struct tMaskRow {
    const wchar_t* text;
    std::optional<WORD> written;
};
struct tMaskMinimum {
    int min;
    const wchar_t* balloon;
    std::vector<tMaskRow> rows;
};

const tMaskMinimum kMaskMinima[] = {
    {0, L"hex 0x0..0xFFFF", {{L"0x", 0}, {L"0X", 0}, {L" 0x ", 0}, {L"0x0", 0}, {L"", std::nullopt}}},
    {0x10,
     L"hex 0x10..0xFFFF",
     {{L"0x", std::nullopt}, {L"0X", std::nullopt}, {L"0x0", std::nullopt}, {L"", std::nullopt}, {L"0x10", 0x10}}},
};

class ModbusMaskMinimum : public ModbusPage, public ::testing::WithParamInterface<tMaskMinimum> {};

}

// "0x" alone is 0, for the check and for the word written alike: where the
// minimum is 0 it is taken without a balloon and written as 0, never as the
// mask that stood before; above 0 it is refused with the balloon as it is
// typed, as 0 itself is. An empty mask is no number, refused at any minimum.
TEST_P(ModbusMaskMinimum, ZeroXAloneIsZeroTakenOrRefusedByTheMasksMinimum)
{
    const tMaskMinimum& minimum = GetParam();
    const struct {
        int field;
        std::size_t word;
        const wchar_t* title;
    } masks[] = {{kMask1Edit, Codec::kMask1Word, L"Mask 1-16"}, {kMask2Edit, Codec::kMask2Word, L"Mask 17-32"}};
    const std::string min = std::to_string(minimum.min);
    m_Rig.UseCapabilities(std::string(kCapabilities) + "TriggerMask1Min=" + min + "\nTriggerMask2Min=" + min + "\n");
    CDriven<CModbusPage> page;
    m_Rig.Show(page);
    for (const tMaskRow& row : minimum.rows) {
        for (const auto& mask : masks) {
            SCOPED_TRACE(testing::Message() << "mask " << mask.field << " '" << row.text << "'");
            m_Rig.Replace(mask.field, L"0x1234");
            ASSERT_TRUE(page.StoreIfDataPresent());
            page.m_arrBalloons.clear();
            m_Rig.Replace(mask.field, row.text);
            if (row.written) {
                EXPECT_TRUE(page.m_arrBalloons.empty());
                EXPECT_TRUE(page.StoreIfDataPresent());
                EXPECT_EQ(m_Rig.m_Block[mask.word], *row.written);
            } else {
                ASSERT_FALSE(page.m_arrBalloons.empty()) << "refused as it is typed";
                EXPECT_FALSE(page.StoreIfDataPresent());
                EXPECT_EQ(page.m_arrBalloons.back().title, CString(mask.title));
                EXPECT_EQ(page.m_arrBalloons.back().text, CString(minimum.balloon));
                EXPECT_EQ(page.m_arrBalloons.back().field, static_cast<UINT>(mask.field));
            }
            // A refused mask would refuse the other mask's store too.
            m_Rig.Replace(mask.field, L"0x1234");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Minima, ModbusMaskMinimum, ::testing::ValuesIn(kMaskMinima),
                         [](const auto& info) { return "Min" + std::to_string(info.param.min); });

TEST_F(ModbusPage, AConfigurationListWithoutSelectionKeepsWord2)
{
    CDriven<CModbusPage> page;
    m_Rig.Show(page);
    ::SendMessageW(m_Rig.Driver().Control(kConfigurationList), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ASSERT_TRUE(page.StoreIfDataPresent());
    EXPECT_EQ(m_Rig.m_Block[Codec::kSharedWord], 1) << "never 0xFFFF";
    m_Rig.Choose(kConfigurationList, 0);
    EXPECT_GE(m_Rig.Changes(), 1);
    ASSERT_TRUE(page.StoreIfDataPresent());
    EXPECT_EQ(m_Rig.m_Block[Codec::kSharedWord], 0);
}

TEST_F(ModbusPage, TheNarrowLayoutEditsTheWatchdogInWord2Only)
{
    m_Rig.m_Block[Codec::kSharedWord] = 250;
    CDriven<CModbusPage> page;
    m_Rig.Show(page, false, false);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    EXPECT_EQ(driver.Text(kConnectionWatchdogLabel), L"Watchdog [ms]");
    EXPECT_EQ(driver.Text(kConnectionWatchdogEdit), L"250");
    for (int id : {kMask1Edit, kMask2Edit, kWatchdogTimeoutEdit, kConfigurationList, kCloseSocketBox,
                   kMaxConnectionsEdit})
        EXPECT_FALSE(driver.IsVisible(id)) << id;
    EXPECT_EQ(driver.Text(kMask1Edit), L"");

    const std::vector<WORD> before = m_Rig.Words();
    m_Rig.Replace(kConnectionWatchdogEdit, L"900");
    ASSERT_TRUE(page.StoreIfDataPresent());
    EXPECT_EQ(m_Rig.ChangedWords(before), std::vector<std::size_t>{Codec::kSharedWord});
    EXPECT_EQ(m_Rig.m_Block[Codec::kSharedWord], 900);
}

TEST_F(ModbusPage, AWatchdogAboveTheFilesMaximumIsShownQuietlyThenRefused)
{
    m_Rig.m_Block[Codec::kConnectionWatchdogWord] = 2000;
    CDriven<CModbusPage> page;
    m_Rig.Show(page);
    EXPECT_EQ(m_Rig.Driver().Text(kConnectionWatchdogEdit), L"2000");
    EXPECT_TRUE(page.m_arrBalloons.empty());
    EXPECT_FALSE(page.StoreIfDataPresent());
    ASSERT_EQ(page.m_arrBalloons.size(), 1u);
    EXPECT_EQ(page.m_arrBalloons[0].title, CString(L"Connection watchdog"));
    EXPECT_EQ(page.m_arrBalloons[0].field, static_cast<UINT>(kConnectionWatchdogEdit));
}

// A field emptied or holding letters is no number: never 0, never the number
// it starts with, and in a decimal field "0x" is no 0 either (as it is in a
// mask). Its check fails with the balloon, the store is refused and the word
// keeps its value.
TEST_F(ModbusPage, AFieldThatIsNoNumberFailsItsCheckAndIsNeverStored)
{
    GetLanguageSupport().SetText(L"TT_WATCHDOG_TIMEOUT_HDR", L"Watchdog time-out");
    CDriven<CModbusPage> page;
    m_Rig.Show(page);
    const struct {
        int field;
        std::size_t word;
        const wchar_t* title;
    } fields[] = {{kWatchdogTimeoutEdit, Codec::kWatchdogTimeoutWord, L"Watchdog time-out"},
                  {kConnectionWatchdogEdit, Codec::kConnectionWatchdogWord, L"Connection watchdog"}};
    for (const auto& field : fields) {
        const WORD kept = m_Rig.m_Block[field.word];
        for (const wchar_t* text : {L"", L"  ", L"abc", L"12ab", L"1 2", L"99999999999", L"0x", L" 0X "}) {
            SCOPED_TRACE(testing::Message() << field.field << L" '" << text << L"'");
            page.m_arrBalloons.clear();
            m_Rig.Replace(field.field, text);
            ASSERT_FALSE(page.m_arrBalloons.empty());
            EXPECT_EQ(page.m_arrBalloons.back().field, static_cast<UINT>(field.field));
            EXPECT_EQ(page.m_arrBalloons.back().title, CString(field.title));
            EXPECT_FALSE(page.StoreIfDataPresent());
            EXPECT_EQ(m_Rig.m_Block[field.word], kept);
            EXPECT_EQ(m_Rig.Driver().Text(field.field), text);
        }
        m_Rig.Replace(field.field, std::to_wstring(kept).c_str());
    }
}

// Typing letters shows the balloon on each key but leaves the typed text and
// the caret alone, so that the next key does not replace what was typed.
TEST_F(ModbusPage, LettersTypedIntoANumberFieldStayAsTyped)
{
    CDriven<CModbusPage> page;
    m_Rig.Show(page);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    ::SetFocus(driver.Control(kWatchdogTimeoutEdit));
    ::SendMessageW(driver.Control(kWatchdogTimeoutEdit), EM_SETSEL, 2, 2);
    driver.Type(L"ab");
    driver.PumpUntilIdle();
    EXPECT_EQ(driver.Text(kWatchdogTimeoutEdit), L"30ab");
    EXPECT_EQ(page.m_arrBalloons.size(), 2u);
    EXPECT_FALSE(page.StoreIfDataPresent());
    EXPECT_EQ(m_Rig.m_Block[Codec::kWatchdogTimeoutWord], 30);
}

// In the program's own texts, each number field's balloon is titled after
// its field: no two fields share a title, and none takes the wording of the
// label beside another field (the watchdog time is not the time-out).
TEST_F(ModbusPage, EachFieldsBalloonIsTitledAfterItsOwnFieldInBothLanguages)
{
    const std::pair<int, int> fields[] = {{kConnectionWatchdogEdit, kConnectionWatchdogLabel},
                                          {kWatchdogTimeoutEdit, kWatchdogTimeoutLabel},
                                          {kMask1Edit, kMask1Label},
                                          {kMask2Edit, kMask2Label}};
    // A label's wording without its unit: "Watchdog time (100 ms)" is "watchdog time".
    const auto wording = [](CString text) {
        if (const int unit = text.Find(L" ("); unit > 0)
            text = text.Left(unit);
        text.Trim(L" :");
        text.MakeLower();
        return text;
    };
    CDriven<CModbusPage> page;
    m_Rig.Show(page);
    for (const wchar_t* lcid : {L"1031", L"1033"}) {
        SCOPED_TRACE(testing::Message() << "language " << lcid);
        GetLanguageSupport().LoadXml(CORVANE_GUI_XML, lcid, false);
        page.UpdateLanguageTexts();
        std::map<int, CString> titles;
        for (const auto& [edit, label] : fields) {
            page.m_arrBalloons.clear();
            m_Rig.Replace(edit, L"x");
            ASSERT_FALSE(page.m_arrBalloons.empty()) << edit;
            titles[edit] = wording(page.m_arrBalloons.back().title);
            m_Rig.Replace(edit, L"1");
        }
        for (const auto& [edit, label] : fields) {
            for (const auto& [other, otherLabel] : fields) {
                if (other == edit)
                    continue;
                EXPECT_NE(titles[edit], titles[other]) << edit << " and " << other;
                EXPECT_NE(titles[edit], wording(m_Rig.Driver().Text(otherLabel).c_str()))
                    << "the balloon of " << edit << " reads as the label of " << other;
            }
        }
    }
    GetLanguageSupport().Clear();
}

}  // namespace Corvane
