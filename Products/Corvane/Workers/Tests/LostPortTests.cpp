// A serial port that goes while a worker uses it (its adapter pulled, here
// its pseudo-terminal closed) is named by every worker as the next read
// names it: the port and the system's reason, not a device that did not
// answer.
#include "Products/Corvane/Workers/Tests/WorkerRig.h"

#include "Products/Corvane/Workers/FactoryDefaultsWorker.h"
#include "Products/Corvane/Workers/ResetFileSystemWorker.h"
#include "Products/Corvane/Workers/SoftwareResetWorker.h"
#include "Products/Corvane/Workers/WriteSettingsWorker.h"

namespace Corvane {

using namespace WorkerTest;

namespace {

constexpr wchar_t kNotOpened[] = L"Port %s not opened: %s";
constexpr wchar_t kNotOpenedPrefix[] = L"Port ";

class LostPortTest : public WorkerRig {
protected:
    void SetUp() override
    {
        WorkerRig::SetUp();
        GetLanguageSupport().SetText(L"STATE_PORT_NOT_OPENED", kNotOpened);
        GetLanguageSupport().SetText(L"TXT_WRITE_CAUSE_PORT_LOST", L"the port %s went: %s");
        GetLanguageSupport().SetText(L"TXT_WRITE_CAUSE_NO_ANSWER", L"no answer (0x%08X)");
        // Each stop its own text, so that one told for another shows.
        for (const auto& [key, text] :
             {std::pair{L"MSG_WRITE_STOPPED_NOTHING_WRITTEN", L"Nothing written, stopped at %s: %s"},
              std::pair{L"MSG_WRITE_STOPPED_PARTLY_WRITTEN", L"Partly written, stopped at %s: %s"},
              std::pair{L"MSG_WRITE_STOPPED_STORE_UNKNOWN", L"Store unknown, stopped at %s: %s"},
              std::pair{L"MSG_WRITE_STOPPED_NOT_RESTARTED", L"Stored, not restarted at %s: %s"}})
            GetLanguageSupport().SetText(key, text);
    }
    bool AnyState(ENThreadAction action) const
    {
        for (const tState& s : States()) {
            if (s.action == static_cast<int>(action))
                return true;
        }
        return false;
    }
    // Pumps until `underWay` holds, in real time.
    bool WaitUntil(const std::function<bool()>& underWay)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!underWay() && std::chrono::steady_clock::now() < end) {
            UiTest::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return underWay();
    }
};

// Each worker is cut off at a point of its own: the write once its writing
// steps began (past its look at the device), the others once they talk to
// the device.
TEST_P(LostPortTest, EveryWorkerNamesThePortThatWentAsTheNextReadNamesIt)
{
    struct tRow {
        const char* name;
        std::function<void()> start;
        UINT done;
        // Whether the worker got as far as it is to be cut off.
        std::function<bool(std::size_t telegramsBefore)> underWay;
    };
    const auto telegramsSince = [this](std::size_t count) {
        return [this, count](std::size_t before) { return m_SerialSim.Telegrams().size() >= before + count; };
    };
    const tRow rows[] = {
        {"write", [this] { Start<CWriteSettingsWorker>(); }, Messages().WriteSettingsDone,
         [this](std::size_t) { return AnyState(ENThreadAction::EnableParam); }},
        {"restart", [this] { Start<CSoftwareResetWorker>(); }, Messages().SoftwareResetDone, telegramsSince(4)},
        {"factory settings", [this] { Start<CFactoryDefaultsWorker>(); }, Messages().FactoryDefaultsDone,
         telegramsSince(4)},
        {"reset file system", [this] { Start<CResetFileSystemWorker>(); }, Messages().ResetFileSystemDone,
         [this](std::size_t) { return AnyState(ENThreadAction::FormatFlash); }},
    };
    for (const tRow& row : rows) {
        SCOPED_TRACE(row.name);
        Forget();
        if (!m_SerialSim.IsRunning())
            StartSerial();
        Faults().Clear();
        ReadDevice();
        SlowDown();
        const std::size_t before = m_SerialSim.Telegrams().size();
        row.start();
        ASSERT_TRUE(WaitUntil([&] { return row.underWay(before); })) << "the worker got under way";
        m_SerialSim.Stop();
        ASSERT_TRUE(WaitFor(row.done));
        EXPECT_EQ(m_Handler.Of(row.done)[0].wParam, CWorkerJob::kResultFailed);
        const std::wstring during = m_Data.Description.str();
        EXPECT_FALSE(m_pConnection->IsOpen());
        Forget();
        EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultFailed);
        const std::wstring next = m_Data.Description.str();
        const std::wstring prefix = kNotOpenedPrefix + Location() + L" not opened: ";
        ASSERT_EQ(next.rfind(prefix, 0), 0u) << next;
        const std::wstring reason = next.substr(prefix.size());
        EXPECT_NE(during.find(Location()), std::wstring::npos) << during;
        EXPECT_NE(during.find(reason), std::wstring::npos) << during << " lacks " << reason;
        EXPECT_EQ(during.find(L"no answer"), std::wstring::npos) << during;
        if (row.done == Messages().WriteSettingsDone) {
            // Cut off before its store: neither stored nor restarted.
            EXPECT_TRUE(during.rfind(L"Nothing written", 0) == 0 || during.rfind(L"Partly written", 0) == 0) << during;
        }
    }
}

}

INSTANTIATE_TEST_SUITE_P(Serial, LostPortTest, ::testing::Values(true));

}  // namespace Corvane
