#pragma once
// Everything one run of a device worker uses: its parameter block, the
// reports to the window, the stop-aware waits, and the first failure text.
// The step classes of the workers share one context per run.

#include "Platform/Base/CString.h"
#include "Products/Corvane/Workers/WorkerParams.h"
#include "Products/Corvane/Workers/WorkerPrompt.h"
#include "Products/Corvane/Workers/WorkerReporter.h"
#include "Products/Corvane/Workers/WorkerWait.h"
#include "Products/Corvane/Workers/WriteStopText.h"

#include <functional>
#include <optional>

namespace Corvane {

class CDeviceCapabilityFile;

class CWorkerContext {
public:
    CWorkerContext(const tWorkerParams& params, CWorkerWait& wait);

    CServiceBase& Service() const { return *m_Params.service; }
    ZELL::CConnectionBase& Connection() const { return *m_Params.connection; }
    CFBCData& Data() const { return *m_Params.data; }
    const CDeviceCapabilityFile& Capabilities() const { return *m_Params.capabilities; }
    // Null when the device was not read through the connection.
    const tLastRead* LastRead() const { return m_Params.lastRead; }
    CWorkerPrompt& Prompt() { return m_Params.prompt != nullptr ? *m_Params.prompt : m_DefaultPrompt; }
    const CWorkerReporter& Reporter() const { return m_Reporter; }
    const CWorkerWait& Wait() const { return m_Wait; }
    bool IsTcpIp() const;
    bool IsComplete() const;

    // Stores the language text of `key` as the data set's description when
    // `ok` is false; returns `ok`. An answer that came malformed or too long,
    // and a port that would not open or went away, are named as such instead.
    bool Check(bool ok, const wchar_t* key) const;
    // As Check, with the text that names where the device did not answer
    // and what to look at.
    bool CheckReachable(bool ok) const;
    // A failure's text, made by `render` in the language shown now and
    // again after the user switches the language.
    using TextMaker = std::function<CString()>;
    void Fail(TextMaker render) const;
    // The service's last error, read once and kept for the failure text.
    DWORD TakeServiceError() const;
    // The text of a port that would not open, naming it and the system's
    // reason, when `code` is such a failure; empty otherwise.
    TextMaker PortFault(DWORD code) const;
    // Fails a write with the text of where it stopped. A step that got no
    // answer because the serial port went away (`code`, the step's error,
    // says that it would not open, or it does not open again) names the
    // port and the system's reason as its cause, as the next command would.
    void FailWrite(tWriteStop stop) const;

private:
    tWorkerParams m_Params;
    CWorkerPrompt m_DefaultPrompt;
    CWorkerReporter m_Reporter;
    const CWorkerWait& m_Wait;
    mutable DWORD m_dwServiceError = 0;

    // The text of a failure whose cause is known: an answer that came but
    // could not be taken, or a port that would not open; empty otherwise.
    TextMaker KnownFault() const;
    TextMaker AnswerFault() const;
    TextMaker NameFault() const;
    TextMaker RefusedSettingFault() const;
    TextMaker LostPortFault() const;
    // The text of a port that does not open for the system's `systemError`.
    TextMaker PortFailure(DWORD systemError) const;
    // The system's error that keeps the serial port from opening again,
    // after it went away during the work; empty while it opens (or for a
    // network connection). The connection is left open or closed as it was.
    std::optional<unsigned long> LostPortError() const;
    // Where the device did not answer, and what to look at.
    TextMaker Unreachable() const;
    // The name or address and the port, or the serial port, the device is reached at.
    TextMaker Location() const;
};

}  // namespace Corvane
