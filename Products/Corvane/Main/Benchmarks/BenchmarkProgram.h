#pragma once
// The program as the benchmarks against the simulated device run it: the
// source tree's texts, and a copy of the shipped capability file with every
// boot time 0, so that a benchmark measures the program, not the device's
// restart.
#include "Products/Corvane/Main/Tests/SourceTreeProgram.h"

#include "Platform/Base/FileSystemPath.h"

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

}  // namespace Corvane
