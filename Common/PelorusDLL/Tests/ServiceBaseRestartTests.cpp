#include "Common/PelorusDLL/Tests/MemoryService.h"

#include "Common/SystemHelper/System/RegistryEx.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/LastError.h"
#include "Platform/Base/Tests/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Words = std::vector<unsigned short>;

class MemoryDevice : public ::testing::Test {
protected:
    CMemoryConnection m_connection;
    CMemoryService m_service{&m_connection};

    void SetConfiguration(const Words& words)
    {
        auto& table = m_service.m_registers[{0, 9}];
        table.clear();
        for (unsigned int i = 0; i < words.size(); ++i)
            table[i] = words[i];
    }
};

TEST_F(MemoryDevice, WaitUsesTheLongerSettingUnlessForced)
{
    Platform::ManualClockScope clock(0);
    m_connection.m_settings[L"RestartTimeoutSeconds"] = L"30";
    m_service.WaitForRestart(20, false);
    EXPECT_EQ(GetTickCount(), 30000u);
    m_service.WaitForRestart(20, true);
    EXPECT_EQ(GetTickCount(), 50000u);
    m_service.WaitForRestart(40, false);
    EXPECT_EQ(GetTickCount(), 90000u);
}

// The owner of a connection aborts its transfers when it goes away (a
// program quitting during a write): the restart wait must not hold it for
// the rest of a long restart time-out.
TEST_F(MemoryDevice, AbortedTransfersEndALongRestartWait)
{
    m_connection.m_settings[L"RestartTimeoutSeconds"] = L"1000";
    const auto start = std::chrono::steady_clock::now();
    std::thread owner([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        m_connection.AbortTransfers();
    });
    m_service.WaitForRestart(20, false);
    const auto took = std::chrono::steady_clock::now() - start;
    owner.join();
    EXPECT_GE(took, std::chrono::milliseconds(200));
    EXPECT_LT(took, std::chrono::seconds(2));
    m_connection.ResumeTransfers();
    EXPECT_TRUE(m_connection.Pause(10)) << "resumed transfers wait again";
}

TEST_F(MemoryDevice, ConfigurationListEndsAtZeroOrAtTheTableEnd)
{
    SetConfiguration({0x8212, 0x0401, 0x1999, 0, 0x0555});
    Words config{7, 7};
    ASSERT_TRUE(m_service.GetSubBusConfiguration(&config));
    EXPECT_EQ(config, (Words{0x8212, 0x0401, 0x1999, 0}));
    SetConfiguration({0x8212, 0x0401});
    ASSERT_TRUE(m_service.GetSubBusConfiguration(&config));
    EXPECT_EQ(config, (Words{0x8212, 0x0401, 0}));
    EXPECT_EQ(m_service.GetLastErrorCode(), 0u);
}

TEST_F(MemoryDevice, ConfigurationNeedsTwoModules)
{
    Words config;
    for (const Words& words : {Words{0x8212, 0}, Words{0, 0x0401, 0}, Words{}}) {
        SetConfiguration(words);
        EXPECT_FALSE(m_service.GetSubBusConfiguration(&config));
        EXPECT_EQ(m_service.GetLastErrorCode(), PELORUS_ERROR_INVALID_NODE_CONFIGURATION);
    }
}

TEST_F(MemoryDevice, ConfigurationThatNeverEndsIsBounded)
{
    m_service.m_beforeRegisterRead = [&](unsigned int, unsigned int table, unsigned int start) {
        m_service.m_registers[{0, table}][start] = 0x0401;
    };
    Words config;
    EXPECT_FALSE(m_service.GetSubBusConfiguration(&config));
    EXPECT_EQ(m_service.GetLastErrorCode(), PELORUS_ERROR_INVALID_NODE_CONFIGURATION);
    EXPECT_LE(m_service.Calls("ReadRegister"), 512);
}

TEST_F(MemoryDevice, ConfigurationRefusesNullAndPassesOtherFailures)
{
    EXPECT_FALSE(m_service.GetSubBusConfiguration(nullptr));
    EXPECT_EQ(m_service.GetLastErrorCode(), PELORUS_ERROR_INVALID_ARGUMENT);
    SetConfiguration({0x8212, 0x0401, 0});
    m_service.m_registerFailures[{0, 9, 1}] = 0x20010200;
    Words config;
    EXPECT_FALSE(m_service.GetSubBusConfiguration(&config));
    EXPECT_EQ(m_service.GetLastErrorCode(), 0x20010200u);
}

class Restart : public MemoryDevice {
protected:
    // The module at position 2 shows its id with one more digit in register 30.
    const Words kNode{0x8212, 0x0401, 559, 0};

    Platform::ManualClockScope m_clock{0};

    void SetUp() override
    {
        SetConfiguration(kNode);
        m_service.m_registers[{2, 0}][30] = 5594;
    }
};

TEST_F(Restart, PositionMustLieInsideTheNode)
{
    EXPECT_FALSE(m_service.RestartSystem(3, 10));
    EXPECT_EQ(m_service.GetLastErrorCode(), PELORUS_ERROR_RESTART_POSITION);
    EXPECT_EQ(m_service.Calls("RestartSystem"), 0);
}

TEST_F(Restart, NodeThatComesBackEndsTheWait)
{
    ASSERT_TRUE(m_service.RestartSystem(2, 10));
    EXPECT_EQ(m_service.Calls("RestartSystem"), 1);
    EXPECT_EQ(m_connection.m_opens, 1);
    EXPECT_EQ(GetTickCount(), 1100u);
    EXPECT_EQ(m_service.GetLastErrorCode(), 0u);
}

TEST_F(Restart, SuccessAfterFailedRoundsCarriesNoCode)
{
    m_connection.m_failingOpens = 2;
    ASSERT_TRUE(m_service.RestartSystem(0, 10));
    EXPECT_EQ(m_connection.m_opens, 3);
    EXPECT_EQ(m_service.GetLastErrorCode(), 0u);
    EXPECT_EQ(GetLastError(), 0u);
}

TEST_F(Restart, ReconnectThatNeverWorksEndsAtTheLimit)
{
    m_connection.m_failingOpens = 1000000;
    EXPECT_FALSE(m_service.RestartSystem(0, 5));
    EXPECT_EQ(m_service.GetLastErrorCode(), PELORUS_ERROR_RESTART_RECONNECT);
    EXPECT_GE(GetTickCount(), 5000u);
    EXPECT_LT(GetTickCount(), 5300u);
}

TEST_F(Restart, ReconnectFailureInsideTheWaitHasItsOwnCode)
{
    CFakeConnection plain;
    CMemoryService other(&plain);
    other.m_registers = m_service.m_registers;
    EXPECT_FALSE(other.RestartSystem(0, 2));
    EXPECT_EQ(other.GetLastErrorCode(), PELORUS_ERROR_RESTART_RECONNECT);
}

TEST_F(Restart, ChangedNodeIsReported)
{
    struct Case {
        Words after;
        DWORD code;
    };
    // 0x1999 stands for any module.
    for (const Case& c : {Case{{0x8212, 0x0401, 0}, PELORUS_ERROR_RESTART_MODULE_COUNT},
                          Case{{0x8212, 0x0402, 559, 0}, PELORUS_ERROR_RESTART_CONFIGURATION},
                          Case{{0x8212, 0x1999, 559, 0}, 0}}) {
        SetConfiguration(kNode);
        m_service.m_onRestart = [&] { SetConfiguration(c.after); };
        EXPECT_EQ(m_service.RestartSystem(2, 2), c.code == 0);
        EXPECT_EQ(m_service.GetLastErrorCode(), c.code);
    }
}

TEST_F(Restart, ModuleAtThePositionIsCompared)
{
    m_service.m_registers[{2, 0}][30] = 5604;
    EXPECT_FALSE(m_service.RestartSystem(2, 2));
    EXPECT_EQ(m_service.GetLastErrorCode(), PELORUS_ERROR_RESTART_MODULE_MISMATCH);
    m_service.m_registerFailures[{2, 0, 30}] = 0x20010200;
    EXPECT_FALSE(m_service.RestartSystem(2, 2));
    EXPECT_EQ(m_service.GetLastErrorCode(), 0x20010200u);
}

TEST_F(Restart, ReconnectClosesAndOpensTheConnection)
{
    ASSERT_TRUE(m_service.RestartSystem(0, 0));
    EXPECT_EQ(m_connection.m_closes, 1);
    EXPECT_EQ(m_connection.m_opens, 1);
}

// A registry of its own for the library's settings.
class ConnectionCheck : public MemoryDevice {
protected:
    Platform::ManualClockScope m_clock{0};
    TestSupport::CTempConfigHome m_config{"pelorus-check"};

    void SetUp() override { SetConfiguration({0x8212, 0x0401, 0}); }
    void SetSetting(const wchar_t* name, DWORD value)
    {
        const wutils::CRegistryEx registry(L"HKEY_CURRENT_USER\\SOFTWARE\\Zell Software\\PelorusNET");
        ASSERT_TRUE(registry.SetDWordValue(L"Settings", name, value));
    }

};

TEST_F(ConnectionCheck, TimeoutFromTheRegistryCappedByTheConnection)
{
    m_connection.m_timeoutSeconds = 10;
    EXPECT_EQ(m_service.GetCheckConnectionTimeoutSeconds(), 5u);
    SetSetting(L"CheckConnectionTimeoutSeconds", 0);
    EXPECT_EQ(m_service.GetCheckConnectionTimeoutSeconds(), 5u);
    SetSetting(L"CheckConnectionTimeoutSeconds", 3);
    EXPECT_EQ(m_service.GetCheckConnectionTimeoutSeconds(), 3u);
    SetSetting(L"CheckConnectionTimeoutSeconds", 30);
    EXPECT_EQ(m_service.GetCheckConnectionTimeoutSeconds(), 10u);
}

TEST_F(ConnectionCheck, ClosedConnectionIsOpenedForTheCheckAndClosedAgain)
{
    m_connection.m_open = false;
    m_connection.m_timeoutSeconds = 8;
    ASSERT_TRUE(m_service.CheckCommunication(3));
    EXPECT_EQ(m_connection.m_timeoutsSet, (std::vector<unsigned int>{5, 8}));
    EXPECT_EQ(m_connection.m_opens, 1);
    EXPECT_FALSE(m_connection.IsOpen());
    EXPECT_EQ(m_service.Calls("ReadRegister"), 1);
    EXPECT_EQ(GetTickCount(), 500u);
}

TEST_F(ConnectionCheck, OpenConnectionStaysOpen)
{
    SetSetting(L"WaitBeforCheckConnection", 20);
    ASSERT_TRUE(m_service.CheckCommunication(1));
    EXPECT_TRUE(m_connection.IsOpen());
    EXPECT_EQ(m_connection.m_closes, 0);
    EXPECT_EQ(m_connection.m_clears, 1);
    EXPECT_EQ(GetTickCount(), 20u);
}

TEST_F(ConnectionCheck, OverlongWaitSettingIsCapped)
{
    SetSetting(L"WaitBeforCheckConnection", 0xFFFFFFFF);
    ASSERT_TRUE(m_service.CheckCommunication(1));
    EXPECT_EQ(GetTickCount(), 60000u);
}

TEST_F(ConnectionCheck, SilentDeviceIsProbedEveryAttemptThenClosed)
{
    m_service.Fail("ReadRegister", 0x20010200);
    EXPECT_FALSE(m_service.CheckCommunication(3));
    EXPECT_EQ(m_service.Calls("ReadRegister"), 3);
    EXPECT_FALSE(m_connection.IsOpen());
    EXPECT_EQ(GetTickCount(), 1500u);
    EXPECT_EQ(m_connection.m_timeoutSeconds, 10u);
    EXPECT_EQ(m_service.GetLastErrorCode(), 0x20010200u);

    m_service.Fail("ReadRegister", 0);
    m_connection.m_open = true;
    m_service.m_registers.clear();
    EXPECT_FALSE(m_service.CheckCommunication(0));
    EXPECT_EQ(m_service.Calls("ReadRegister"), 4);
}

TEST_F(ConnectionCheck, FailedOpenStillRestoresTheTimeout)
{
    m_connection.m_open = false;
    m_connection.m_timeoutSeconds = 9;
    m_connection.m_failingOpens = 1;
    EXPECT_FALSE(m_service.CheckCommunication(2));
    EXPECT_EQ(m_connection.m_timeoutSeconds, 9u);
    EXPECT_EQ(m_service.Calls("ReadRegister"), 0);
    EXPECT_EQ(m_service.GetLastErrorCode(), 0x30002751u);
}

TEST_F(ConnectionCheck, ExceptionDuringTheProbeRestoresTheTimeout)
{
    m_connection.m_timeoutSeconds = 7;
    m_connection.m_open = false;
    m_service.m_beforeRegisterRead = [](unsigned int, unsigned int, unsigned int) {
        throw std::runtime_error("line broke");
    };
    EXPECT_FALSE(m_service.CheckCommunication(2));
    EXPECT_EQ(m_connection.m_timeoutSeconds, 7u);
    EXPECT_FALSE(m_connection.IsOpen());
}

TEST_F(ConnectionCheck, ProbeFailureReopensAClosedLine)
{
    int reads = 0;
    m_service.m_registerFailures[{0, 9, 0}] = 0x20010200;
    m_service.m_beforeRegisterRead = [&](unsigned int, unsigned int, unsigned int) {
        if (++reads == 1)
            m_connection.m_open = false;
        else
            m_service.m_registerFailures.clear();
    };
    ASSERT_TRUE(m_service.CheckCommunication(2));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(m_connection.m_opens, 1);
    EXPECT_TRUE(m_connection.IsOpen());
}

TEST(ConnectionCheckWithoutBase, PlainConnectionIsRefused)
{
    CFakeConnection plain;
    CMemoryService service(&plain);
    EXPECT_FALSE(service.CheckCommunication(1));
    EXPECT_EQ(service.GetLastErrorCode(), PELORUS_ERROR_NO_CONNECTION);
    EXPECT_EQ(service.Calls("ReadRegister"), 0);
}

}
