#pragma once
// The questions the main dialog asks before a device command: whether to
// reset the device to its factory settings, whether to go on when the
// command reads the device back over edits that were not written, whether
// to quit while a command runs, and the note that the connection cannot
// change while a command runs. Each comes
// with its text, caption and message box type; the dialog shows it.

#include "Common/Tessel/TesselExports.h"
#include "Platform/Base/CString.h"
#include "Platform/Base/Types.h"
#include "Platform/Controls/MessageBox.h"
#include "Products/Corvane/MainDialog/Commands/WorkerLauncher.h"

#include <optional>

namespace Corvane {

struct tCommandQuestion {
    CString text;
    CString caption;
    UINT type = 0;
};

class CCommandQuestions {
public:
    static constexpr UINT kYesNo = MB_YESNO;
    static constexpr UINT kYesNoWarning = MB_YESNO | MB_ICONWARNING;
    // For a question whose Yes (or Continue) destroys or interrupts what the
    // device holds, or what the user typed: the second button, No (or
    // Abort), is the default and Escape's answer, so that Enter or Escape
    // alone leaves the device and the edits as they are.
    static constexpr UINT kSecondAnswerIsSafe = MB_DEFBUTTON2 | MB_ZELL_ESCAPE_IS_DEFAULT;

    // Yes/No, No the default. A controller's question warns that its
    // program goes. Over TCP/IP the question is a warning with its caption
    // and names the device: `article` as the identification page shows it,
    // `location` where the connection reaches it (its name, where it is
    // found by one); `tcpConnection` is false over a serial line.
    static tCommandQuestion FactoryDefaults(bool controller, bool tcpConnection, const CString& article,
                                            const CString& location);
    // Asked before a worker of `kind` starts over edits that were not
    // written, where its end fills the pages from the device in their place
    // (read back, restarted, reset, or shown again after its file system was
    // reset). A warning, Yes/No, No the default. None for a write, whose end
    // shows the edits written.
    static std::optional<tCommandQuestion> EditsLost(ENWorkerKind kind);
    // A worker runs: the connection settings cannot change now.
    static CString WorkerRunsForSettings();
    // Asked when the window closes while a worker runs: quitting stops the
    // worker where it is, a write or a reset halfway. A warning, Yes/No, No
    // the default.
    static tCommandQuestion QuitDuringCommand();
};

}  // namespace Corvane
