// The questions of the device commands and the first-show plan.
#include "Products/Corvane/MainDialog/Commands/CommandQuestions.h"
#include "Products/Corvane/MainDialog/Commands/FirstShowPlan.h"
#include "Products/Corvane/MainDialog/Commands/Tests/CStringPrinter.h"

#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Products/Corvane/Core/StartupOptions.h"
#include "Products/Corvane/Core/Tests/TempFolder.h"

#include <gtest/gtest.h>

namespace Corvane {

namespace {

class CommandQuestionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetLanguageSupport().SetText(L"MSG_RESET_TO_FACTORY_DEFAULT", L"Reset?");
        GetLanguageSupport().SetText(L"MSG_RESET_TO_FACTORY_DEFAULT_ORBIS200", L"Reset the controller?");
        GetLanguageSupport().SetText(L"MSG_RESET_TO_FACTORY_DEFAULT_TCPIP", L"Reset %s at %s?");
        GetLanguageSupport().SetText(L"TXT_WARNING_UPPER", L"WARNING");
    }
};

// Yes resets the device: No is the default button and Escape's answer in
// every variant. A controller's question warns that its program goes; over
// TCP/IP the question names the device and its address under a warning
// caption, with the library's stop sign (a controller's keeps the warning
// sign, as the box shows any other mix of kinds).
TEST_F(CommandQuestionsTest, FactoryDefaultsAsksWithNoTheSafeAnswer)
{
    const struct {
        bool controller;
        bool tcp;
        const wchar_t* text;
        const wchar_t* caption;
        UINT icon;
    } rows[] = {
        {false, false, L"Reset?", L"", 0},
        {true, false, L"Reset the controller?", L"", MB_ICONWARNING},
        {false, true, L"Reset 612-001 at 192.168.1.10?", L"WARNING", MB_ZELL_ICONSTOP},
        {true, true, L"Reset 612-001 at 192.168.1.10?", L"WARNING", MB_ICONWARNING | MB_ZELL_ICONSTOP},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.controller ? "controller" : "coupler") + (row.tcp ? " over TCP/IP" : " serial"));
        const tCommandQuestion q = CCommandQuestions::FactoryDefaults(row.controller, row.tcp, L"612-001",
                                                                      row.tcp ? L"192.168.1.10" : L"");
        EXPECT_EQ(q.text, row.text);
        EXPECT_EQ(q.caption, row.caption);
        EXPECT_EQ(q.type & MB_TYPEMASK, MB_YESNO);
        EXPECT_EQ(q.type & MB_ICONMASK, row.icon);
        EXPECT_EQ(q.type & MB_DEFMASK, MB_DEFBUTTON2) << "No is the default";
        EXPECT_NE(q.type & MB_ZELL_ESCAPE_IS_DEFAULT, 0u) << "Escape gives No";
        EXPECT_EQ(q.type & ~(MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK | MB_ZELL_ESCAPE_IS_DEFAULT), 0u);
    }
}

TEST_F(CommandQuestionsTest, RunningWorkerMessageHasTwoLines)
{
    GetLanguageSupport().SetText(L"MSG_ACTIVE_THREAD", L"A command runs.");
    GetLanguageSupport().SetText(L"MSG_CANT_CHANGE_SETTINGS", L"Settings cannot change now.");
    EXPECT_EQ(CCommandQuestions::WorkerRunsForSettings(), L"A command runs.\nSettings cannot change now.");
}

class FirstShowPlanTest : public ::testing::Test {
protected:
    CTempFolder m_Folder;
    tStartupOptions m_Options;
};

TEST_F(FirstShowPlanTest, WithoutCommandLineTheUserIsAskedToRead)
{
    EXPECT_EQ(CFirstShowPlan::Decide(m_Options), ENFirstShow::PleaseRead);
    m_Options.ParamFile = L"/tmp/none.wes";
    EXPECT_EQ(CFirstShowPlan::Decide(m_Options), ENFirstShow::PleaseRead);
    m_Options.ArticleNumber = L"612-001";
    EXPECT_EQ(CFirstShowPlan::Decide(m_Options), ENFirstShow::OfflineStartup);
}

TEST_F(FirstShowPlanTest, CommandLineConnectionReadsUnlessTheFileHoldsSomething)
{
    m_Options.ConnectionSettings = L"192.168.1.10";
    EXPECT_EQ(CFirstShowPlan::Decide(m_Options), ENFirstShow::ReadDevice);
    m_Options.ParamFile = CString(m_Folder.Write("empty.wes", "").wstring());
    EXPECT_EQ(CFirstShowPlan::Decide(m_Options), ENFirstShow::ReadDevice);
    m_Options.ParamFile = CString(m_Folder.Write("full.wes", "<application/>").wstring());
    EXPECT_EQ(CFirstShowPlan::Decide(m_Options), ENFirstShow::OpenParamFile);
}

TEST_F(FirstShowPlanTest, FirstReadSavesOnlyAMatchingDevice)
{
    m_Options.ParamFile = L"/tmp/device.wes";
    m_Options.ArticleNumber = L"0612-0001";
    EXPECT_EQ(CFirstShowPlan::AfterRead(true, true, m_Options, L"612-001"), ENParamFileAfterRead::SaveToParamFile);
    EXPECT_EQ(CFirstShowPlan::AfterRead(true, true, m_Options, L"612-002"), ENParamFileAfterRead::WrongDevice);
    EXPECT_EQ(CFirstShowPlan::AfterRead(false, true, m_Options, L"612-001"), ENParamFileAfterRead::Nothing);
    EXPECT_EQ(CFirstShowPlan::AfterRead(true, false, m_Options, L"612-001"), ENParamFileAfterRead::Nothing);
    m_Options.ArticleNumber.Empty();
    EXPECT_EQ(CFirstShowPlan::AfterRead(true, true, m_Options, L"612-001"), ENParamFileAfterRead::Nothing);
}

}

}  // namespace Corvane
