// corvane: reads, edits and writes the settings of a fieldbus coupler.
#include "Platform/Base/FileSystemPath.h"
#include "Products/Corvane/Main/CorvaneProgram.h"
#include "Products/Corvane/Main/EndSignals.h"
#include "Products/Corvane/MainDialog/CorvaneDlg.h"

#include <vector>

using namespace Corvane;

int main(int argc, char** argv)
{
    CCorvaneProgram program;
    std::vector<CString> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(Text::FileNameToWide(argv[i]).c_str());
    program.SetArguments(std::move(arguments));
    // Before the main dialog opens there is nothing to give back: a signal
    // then ends the process at once.
    const CEndSignals signals([](int) { return CCorvaneDlg::RequestEnd(); });
    // The program ends with its main dialog: start-up gives FALSE then, so
    // the framework's message loop is not run.
    program.InitInstance();
    const int code = program.ExitInstance();
    return signals.Received() != 0 ? CEndSignals::ExitCodeOf(signals.Received()) : code;
}
