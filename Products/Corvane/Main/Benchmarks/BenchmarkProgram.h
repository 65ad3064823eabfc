#pragma once
// The program as the benchmarks against the simulated device run it: the
// source tree's texts, and a copy of the shipped capability file with every
// boot time 0, so that a benchmark measures the program, not the device's
// restart.
#include "Products/Corvane/Main/Tests/SourceTreeProgram.h"

#include "Platform/Base/FileSystemPath.h"
#include "Platform/Controls/StandardControls.h"
#include "Platform/Framework/Windows/PropertySheet.h"
#include "Platform/Net/WinSock.h"
#include "Platform/Ui/Tests/DialogDriver.h"
#include "Products/Corvane/MainDialog/CorvaneDlg.h"
#include "Tests/DeviceSimulator/DeviceSimulator.h"
#include "Tests/DeviceSimulator/ModelFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Corvane {

class CBenchmarkProgram : public CSourceTreeProgram {
public:
    // The capability file's copy goes into `folder`.
    explicit CBenchmarkProgram(const std::filesystem::path& folder)
        : m_strCapabilities(Text::WidePath(CapabilitiesWithoutBootTime(folder)))
    {
    }
    void InitExePaths() override
    {
        CSourceTreeProgram::InitExePaths();
        DeviceIni().SetIniPath(m_strCapabilities.c_str());
    }

private:
    static std::filesystem::path CapabilitiesWithoutBootTime(const std::filesystem::path& folder)
    {
        std::ifstream shipped(CORVANE_INI);
        const std::filesystem::path copy = folder / "corvane.ini";
        std::ofstream out(copy);
        for (std::string line; std::getline(shipped, line);)
            out << (line.rfind("BOOTDELAY=", 0) == 0 ? "BOOTDELAY=0" : line) << '\n';
        return copy;
    }

    std::wstring m_strCapabilities;
};

// The headless display, the standard controls and sockets as the program has them.
inline void PrepareBenchmarkProcess()
{
    ::setenv("ZELL_DISPLAY", "headless", 1);
    ZELL::Controls::RegisterStandardControls();
    WSADATA winsock{};
    WSAStartup(MAKEWORD(2, 2), &winsock);
}

// `device` started on the model of `kind` with no restart or reset time;
// false, said on stderr, when the device cannot start.
inline bool StartBenchmarkDevice(const char* kind, DevSim::CDeviceSimulator& device)
{
    PrepareBenchmarkProcess();
    DevSim::tDeviceData model;
    std::string error;
    if (!DevSim::CModelFile::LoadKind(DEVSIM_MODEL_DIR, kind, model, error)) {
        std::fprintf(stderr, "%s model: %s\n", kind, error.c_str());
        return false;
    }
    model.restartSeconds = 0;
    model.factoryResetSeconds = 0;
    device.Model().Set(model);
    if (!device.Start()) {
        std::fprintf(stderr, "simulator: %s\n", device.LastError().c_str());
        return false;
    }
    return true;
}

// Brings the page `name` to the front as a click on its tab does.
inline bool VisitPage(CCorvaneDlg& dialog, UiTest::CDialogDriver& driver, const std::wstring& name)
{
    CSettingsPage* active = dialog.ActivePage();
    CSettingsPage* page = dialog.Page(name);
    if (active == nullptr || page == nullptr || active->GetSafeHwnd() == nullptr)
        return false;
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(active->GetSafeHwnd())));
    const int index = sheet != nullptr ? sheet->GetPageIndex(page) : -1;
    if (index < 0 || !sheet->SetActivePage(index))
        return false;
    driver.PumpUntilIdle();
    return dialog.ActivePageName() == name;
}

}  // namespace Corvane
