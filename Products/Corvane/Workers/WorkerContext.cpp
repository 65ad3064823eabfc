#include "Products/Corvane/Workers/WorkerContext.h"

#include "Common/Communication/ConnectionBase.h"
#include "Common/PelorusDLL/ServiceBase.h"
#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Platform/Base/LastError.h"
#include "Products/Corvane/Core/FBCData.h"
#include "Products/Corvane/Core/SettingsRefusalText.h"
#include "Products/Corvane/Workers/WorkerBusyFlag.h"

#include <optional>

namespace Corvane {

CWorkerContext::CWorkerContext(const tWorkerParams& params, CWorkerWait& wait)
    : m_Params(params),
      m_Reporter(params.window, params.busy != nullptr ? *params.busy : GetWorkerBusyFlag()),
      m_Wait(wait)
{
}

bool CWorkerContext::IsTcpIp() const
{
    return m_Params.connection != nullptr && m_Params.connection->IsNetworkConnection();
}

bool CWorkerContext::IsComplete() const
{
    return m_Params.connection != nullptr && m_Params.service != nullptr && m_Params.data != nullptr &&
           m_Params.capabilities != nullptr;
}

bool CWorkerContext::Check(bool ok, const wchar_t* key) const
{
    if (!ok) {
        TextMaker fault = KnownFault();
        Fail(fault ? fault : [key = CString(key)] { return GetLanguageText(key); });
    }
    return ok;
}

DWORD CWorkerContext::TakeServiceError() const
{
    const DWORD code = static_cast<DWORD>(Service().GetLastErrorCode());
    if (code != 0)
        m_dwServiceError = code;
    return code;
}

CWorkerContext::TextMaker CWorkerContext::KnownFault() const
{
    TakeServiceError();
    for (TextMaker fault : {AnswerFault(), PortFault(m_dwServiceError), NameFault(), RefusedSettingFault()})
        if (fault)
            return fault;
    return LostPortFault();
}

// A port that went away during the work (an adapter pulled, the line's
// pseudo-terminal closed) fails the step as a silent device would. Opening
// it again tells the two apart, and names the port's failure as the next
// command would meet it.
CWorkerContext::TextMaker CWorkerContext::LostPortFault() const
{
    const std::optional<unsigned long> error = LostPortError();
    return error ? PortFailure(static_cast<DWORD>(*error)) : nullptr;
}

std::optional<unsigned long> CWorkerContext::LostPortError() const
{
    ZELL::CConnectionBase& connection = *m_Params.connection;
    if (connection.IsNetworkConnection())
        return std::nullopt;
    const bool wasOpen = connection.IsOpen();
    try {
        if (wasOpen)
            connection.Close();
    } catch (...) {
        // A port that is gone may not close cleanly; the open below tells.
    }
    try {
        connection.Open();
    } catch (...) {
        return connection.PortOpenFailure(static_cast<unsigned long>(connection.GetLastErrorCode()));
    }
    try {
        if (!wasOpen)
            connection.Close();
    } catch (...) {
    }
    return std::nullopt;
}

void CWorkerContext::FailWrite(tWriteStop stop) const
{
    if (CWriteStopText::IsNoAnswer(stop.errorCode) && stop.refusedFieldKey.IsEmpty()) {
        std::optional<unsigned long> error = m_Params.connection->PortOpenFailure(stop.errorCode);
        if (!error)
            error = LostPortError();
        if (error) {
            stop.lostPort = m_Params.connection->DeviceLocation().c_str();
            stop.lostPortReason = SystemErrorText(static_cast<DWORD>(*error)).c_str();
        }
    }
    Fail([stop] { return CWriteStopText::Text(stop); });
}

CWorkerContext::TextMaker CWorkerContext::AnswerFault() const
{
    const DWORD code = m_dwServiceError;
    if (!IsMalformedAnswerCode(code) && code != ZELL::kErrorAnswerTooLong)
        return nullptr;
    return [code, where = Location()] {
        CString text;
        if (IsMalformedAnswerCode(code))
            text.Format(GetLanguageText(L"STATE_MALFORMED_ANSWER"), where().GetString());
        else
            text.Format(GetLanguageText(L"STATE_ANSWER_TOO_LONG"), where().GetString(), ZELL::kMaxServiceAnswerSize);
        return text;
    };
}

// A port that would not open was never asked anything: the text names the
// port and the system's reason, not a silent device.
CWorkerContext::TextMaker CWorkerContext::PortFault(DWORD code) const
{
    const std::optional<unsigned long> systemError = m_Params.connection->PortOpenFailure(code);
    return systemError ? PortFailure(static_cast<DWORD>(*systemError)) : nullptr;
}

CWorkerContext::TextMaker CWorkerContext::PortFailure(DWORD systemError) const
{
    return [reason = CString(SystemErrorText(systemError).c_str()), where = Location()] {
        CString text;
        text.Format(GetLanguageText(L"STATE_PORT_NOT_OPENED"), where().GetString(), reason.GetString());
        return text;
    };
}

// A name that did not resolve was never asked for an address, let alone
// sent anything: the text names it and the resolver's reason.
CWorkerContext::TextMaker CWorkerContext::NameFault() const
{
    const CString reason = m_Params.connection->NameLookupFailure(m_dwServiceError).c_str();
    if (reason.IsEmpty())
        return nullptr;
    return [name = CString(m_Params.connection->DeviceLocation().c_str()), reason] {
        CString text;
        text.Format(GetLanguageText(L"STATE_NAME_NOT_RESOLVED"), name.GetString(), reason.GetString());
        return text;
    };
}

// Settings that refused a value reach no device: the text names the value
// and what the setting takes.
CWorkerContext::TextMaker CWorkerContext::RefusedSettingFault() const
{
    const std::optional<ZELL::tSettingsRefusal>& refusal = m_Params.connection->SettingsRefusal();
    if (m_dwServiceError != ZELL::CConnectionBase::kSettingsRefusedError || !refusal)
        return nullptr;
    return [refusal = *refusal] {
        return SettingsRefusalText(L"STATE_SETTING_REFUSED", L"STATE_SETTING_REFUSED_BOUNDS", refusal);
    };
}

// The values are taken now, on the worker; the words when the text is made.
CWorkerContext::TextMaker CWorkerContext::Location() const
{
    const CString address = m_Params.connection->DeviceLocation().c_str();
    if (!IsTcpIp())
        return [address] { return address; };
    const CString port = m_Params.connection->GetSettingsValue(L"ServicePort").c_str();
    return [address, port] {
        CString location;
        location.Format(GetLanguageText(L"TXT_ADDRESS_AND_PORT"), address.GetString(), port.GetString());
        return location;
    };
}

void CWorkerContext::Fail(TextMaker render) const
{
    m_Params.data->Description = render();
    m_Params.data->DescriptionInLanguage = std::move(render);
}

// A device that answered malformed did answer: that is said instead.
bool CWorkerContext::CheckReachable(bool ok) const
{
    if (!ok) {
        TextMaker fault = KnownFault();
        Fail(fault ? fault : Unreachable());
    }
    return ok;
}

CWorkerContext::TextMaker CWorkerContext::Unreachable() const
{
    const wchar_t* key = IsTcpIp() ? L"STATE_DEVICE_UNREACHABLE_TCPIP" : L"STATE_DEVICE_UNREACHABLE_RS232";
    return [key, where = Location()] {
        CString text;
        text.Format(GetLanguageText(key), where().GetString());
        return text;
    };
}

}  // namespace Corvane
