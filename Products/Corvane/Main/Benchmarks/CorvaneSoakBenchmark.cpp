// A long day at one controller: the program, against the simulated
// controller that `make run DEVICE_KIND=controller` starts, switches the
// run-time system on the controller page, writes and reads, again and again,
// as a technician does the whole day. Every device command runs on a worker
// thread of its own and repaints the pages, so whatever a thread, a write,
// a read or a repaint leaves behind adds up here. The figure is the growth
// of the process's resident memory per cycle after the first ten (which
// fill the caches that are meant to fill); goal under 1 kB per cycle. The
// status log keeps every line until the user empties it: the soak empties it
// after each cycle, as the status line's menu does, and prints its size apart.
// The simulated controller runs as a process of its own, so that its
// threads and its record of the frames are no part of the figure.
// An optional argument sets the number of cycles (default 100).
#include "Platform/Base/Tests/ScopedEnvironment.h"
#include "Platform/Framework/Windows/PropertySheet.h"
#include "Platform/Net/WinSock.h"
#include "Platform/Shell/Tests/ModalScript.h"
#include "Products/Corvane/Main/Benchmarks/BenchmarkProgram.h"
#include "Products/Corvane/MainDialog/CorvaneDlg.h"
#include "Products/Corvane/MainDialog/MainDialogIds.h"
#include "Products/Corvane/MainDialog/Tests/Commands/BoxAnswerer.h"
#include "Products/Corvane/Pages/Views/CommonPage.h"
#include "Products/Corvane/Pages/Views/OrbisPage.h"
#include "Products/Corvane/Pages/Views/Res/DevicePageIds.h"
#include "Products/Corvane/Workers/WorkerBusyFlag.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Corvane;

namespace {

using namespace CorvaneIds;

constexpr int kDefaultCycles = 100;
constexpr int kSettlingCycles = 10;
constexpr double kGoalKbPerCycle = 1.0;
constexpr UINT_PTR kCycleTimer = 0x50AC;
constexpr UINT kCyclePauseMs = 50;

// The resident memory of this process, in kB (VmRSS); -1 when unreadable.
long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The simulated controller as `make run DEVICE_KIND=controller` starts it,
// with no restart or reset time, as a process of its own.
class CSimulatorProcess {
public:
    explicit CSimulatorProcess(const std::filesystem::path& folder)
    {
        const std::filesystem::path model = folder / "no-waits.model";
        std::ofstream(model) << "restartSeconds=0\nresetSeconds=0\n";
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string modelPath = model.string();
        const char* argv[] = {DEVSIM_EXECUTABLE, "--port", "0", "--kind", "controller", "--model", modelPath.c_str(),
                              nullptr};
        if (::posix_spawn(&m_Pid, DEVSIM_EXECUTABLE, &actions, nullptr, const_cast<char* const*>(argv), environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        // It prints its port once it listens.
        char line[32] = {};
        const ssize_t length = m_Pid > 0 ? ::read(pipeEnds[0], line, sizeof line - 1) : -1;
        ::close(pipeEnds[0]);
        m_nPort = length > 0 ? static_cast<uint16_t>(std::atoi(line)) : 0;
    }
    ~CSimulatorProcess()
    {
        if (m_Pid <= 0)
            return;
        ::kill(m_Pid, SIGTERM);
        ::waitpid(m_Pid, nullptr, 0);
    }
    CSimulatorProcess(const CSimulatorProcess&) = delete;
    CSimulatorProcess& operator=(const CSimulatorProcess&) = delete;

    // 0 when it did not start.
    uint16_t Port() const { return m_nPort; }

private:
    pid_t m_Pid = -1;
    uint16_t m_nPort = 0;
};

class CSoak {
public:
    CSoak(uint16_t port, const std::filesystem::path& folder, int cycles)
        : m_nPort(port), m_Folder(folder), m_nCycles(cycles)
    {
    }

    void Run()
    {
        CBenchmarkProgram program(m_Folder);
        const std::wstring settings = L"<?xml version='1.0'?><TCPIP IP-Address='127.0.0.1' ServicePort='" +
                                      std::to_wstring(m_nPort) +
                                      L"' RestartTimeoutSeconds='0' CloseWaitTime='0' />";
        program.SetArguments({L"/ConnectionType:TCPIP", CString((L"/ConnectionSettings:" + settings).c_str()),
                              L"/LANGUAGE:en"});
        ShellTest::ModalScript script;
        CommandsTest::CBoxAnswerer boxes({});
        // Each cycle is a timer of a window of the benchmark's own: a timer
        // comes only when nothing else waits, so the dialog's loop goes idle
        // between cycles as it does between a user's clicks, and does its
        // idle work (the temporary wrappers go).
        UiTest::Handler cycles;
        UiTest::WindowGuard cycler;
        cycler.hwnd = UiTest::Create(&cycles, WS_POPUP, 0, 0, 1, 1);
        int cycle = 0;
        program.SetDialogObserver([&](CCorvaneDlg& dialog) {
            script.Then([&](UiTest::CDialogDriver& driver) {
                WaitForWorker(driver);
                // The step's driver lasts only as long as the step.
                cycles.m_onMessage = [&, driver](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) mutable {
                    if (message != WM_TIMER || wParam != kCycleTimer)
                        return false;
                    ::KillTimer(cycler.hwnd, kCycleTimer);
                    cycles.Clear();
                    Cycle(dialog, driver, cycle);
                    m_arrResidentKb.push_back(ResidentKb());
                    if (++cycle < m_nCycles && m_strFailure.empty())
                        ::SetTimer(cycler.hwnd, kCycleTimer, kCyclePauseMs, nullptr);
                    else
                        ::PostMessageW(driver.Dialog(), WM_CLOSE, 0, 0);
                    return true;
                };
                ::SetTimer(cycler.hwnd, kCycleTimer, kCyclePauseMs, nullptr);
            });
        });
        program.InitInstance();
        program.ExitInstance();
        cycles.m_onMessage = nullptr;
        m_nUnplannedBoxes = boxes.Unplanned();
        m_arrBoxTexts = boxes.Texts();
    }

    // Growth per cycle from the end of the settling cycles to the last one.
    double KbPerCycle() const
    {
        if (static_cast<int>(m_arrResidentKb.size()) <= kSettlingCycles)
            return -1;
        const long from = m_arrResidentKb[kSettlingCycles - 1];
        return static_cast<double>(m_arrResidentKb.back() - from) /
               static_cast<double>(m_arrResidentKb.size() - kSettlingCycles);
    }

    bool Met() const
    {
        return m_strFailure.empty() && m_nUnplannedBoxes == 0 && static_cast<int>(m_arrResidentKb.size()) == m_nCycles &&
               KbPerCycle() >= 0 && KbPerCycle() < kGoalKbPerCycle;
    }

    void Print() const
    {
        std::printf("A long day at the simulated controller: %zu cycles of a run-time-system switch, a write and a "
                    "read:\n",
                    m_arrResidentKb.size());
        if (!m_arrResidentKb.empty()) {
            std::printf("  resident memory %ld kB after the first cycle, %ld kB after cycle %d, %ld kB after the last\n",
                        m_arrResidentKb.front(),
                        m_arrResidentKb[std::min<std::size_t>(kSettlingCycles, m_arrResidentKb.size()) - 1],
                        kSettlingCycles, m_arrResidentKb.back());
        }
        std::printf("  %-24s %8.2f kB per cycle after the first %d: goal under %.0f kB\n", "resident-memory growth",
                    KbPerCycle(), kSettlingCycles, kGoalKbPerCycle);
        if (!m_arrResidentKb.empty()) {
            std::printf("      the status log, which keeps every line until the user empties it, took %zu characters a "
                        "cycle; the soak empties it after each cycle\n",
                        m_nLogCharacters / m_arrResidentKb.size());
        }
        if (!m_strFailure.empty())
            std::printf("  stopped: %s\n", m_strFailure.c_str());
        if (m_nUnplannedBoxes == 0)
            return;
        std::printf("  %zu message boxes came up that no cycle expects; the boxes met:\n", m_nUnplannedBoxes);
        for (const std::wstring& text : m_arrBoxTexts)
            std::printf("    %ls\n", text.c_str());
    }

private:
    // The click's command starts the worker when the dialog handles it.
    static bool ClickAndWait(UiTest::CDialogDriver& driver, int button)
    {
        return driver.Click(button) && driver.PumpUntilIdle() && WaitForWorker(driver);
    }

    static bool WaitForWorker(UiTest::CDialogDriver& driver)
    {
        return driver.PumpUntil([] { return !GetWorkerBusyFlag().IsSet(); }, 60000) && driver.PumpUntilIdle();
    }

    // The other run-time system of the list, chosen with the keyboard.
    static bool SwitchRuntimeSystem(CCorvaneDlg& dialog, UiTest::CDialogDriver& driver, int cycle)
    {
        if (!VisitPage(dialog, driver, COrbisPage::kPageKey))
            return false;
        UiTest::CDialogDriver page(dialog.Page(COrbisPage::kPageKey)->GetSafeHwnd());
        const HWND list = page.Control(DevicePageIds::kRuntimeSystemList);
        if (list == nullptr || !page.IsVisible(DevicePageIds::kRuntimeSystemList))
            return false;
        ::SetFocus(list);
        page.Press(cycle % 2 == 0 ? VK_UP : VK_DOWN);
        driver.PumpUntilIdle();
        return VisitPage(dialog, driver, CCommonPage::kPageKey);
    }

    void Cycle(CCorvaneDlg& dialog, UiTest::CDialogDriver& driver, int cycle)
    {
        if (!SwitchRuntimeSystem(dialog, driver, cycle))
            m_strFailure = "the controller page offers no run-time system to switch to";
        else if (!driver.IsEnabled(kWriteButton))
            m_strFailure = "the switch left nothing to write";
        else if (!ClickAndWait(driver, kWriteButton))
            m_strFailure = "the write did not end";
        else if (!driver.IsEnabled(kReadButton) || !ClickAndWait(driver, kReadButton))
            m_strFailure = "the read did not end";
        else if (dialog.Data().SpecificTable.GetCount() == 0)
            m_strFailure = "the read brought no settings";
        if (!m_strFailure.empty()) {
            m_strFailure += " (cycle " + std::to_string(cycle + 1) + ")";
            return;
        }
        // The status log keeps every line until the user empties it; the
        // soak empties it as the status line's menu does, and counts it apart.
        m_nLogCharacters += dialog.StatusLog().GetLength();
        dialog.OnStatusMenuCommand(kStatusDelete);
    }

    uint16_t m_nPort;
    std::filesystem::path m_Folder;
    int m_nCycles;
    std::vector<long> m_arrResidentKb;
    std::string m_strFailure;
    std::size_t m_nLogCharacters = 0;
    std::size_t m_nUnplannedBoxes = 0;
    std::vector<std::wstring> m_arrBoxTexts;
};

}

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::max(kSettlingCycles + 1, std::atoi(argv[1])) : kDefaultCycles;
    const TestSupport::CTempConfigHome config("corvane-soak");
    PrepareBenchmarkProcess();
    const CSimulatorProcess device(config.Dir());
    if (device.Port() == 0) {
        std::fprintf(stderr, "the simulated controller (%s) did not start\n", DEVSIM_EXECUTABLE);
        return 1;
    }
    CSoak soak(device.Port(), config.Dir(), cycles);
    soak.Run();
    soak.Print();
    WSACleanup();
    return soak.Met() ? 0 : 1;
}
