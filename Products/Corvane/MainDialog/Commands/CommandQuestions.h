#pragma once
// The questions the device commands ask before they change a device, with
// text, caption and message box type.

#include "Common/Tessel/TesselExports.h"
#include "Platform/Base/CString.h"
#include "Platform/Base/Types.h"
#include "Platform/Controls/MessageBox.h"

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
    // device holds: the second button, No (or Abort), is the default and
    // Escape's answer, so that Enter or Escape alone leaves the device as it is.
    static constexpr UINT kSecondAnswerIsSafe = MB_DEFBUTTON2 | MB_ZELL_ESCAPE_IS_DEFAULT;

    // `article` is the number the common page shows, `address` the
    // connection's "IP-Address"; `tcpConnection` false over a serial line.
    static tCommandQuestion FactoryDefaults(bool controller, bool tcpConnection, const CString& article,
                                            const CString& address);
    // A worker runs: the connection settings cannot change now.
    static CString WorkerRunsForSettings();
};

}  // namespace Corvane
