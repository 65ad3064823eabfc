#include "Products/Corvane/Workers/DeviceDataWriter.h"

#include "Common/Communication/ConnectionBase.h"
#include "Common/Communication/DeviceLayout.h"
#include "Common/Communication/ServiceAPI.h"
#include "Products/Corvane/Core/DeviceCapabilityFile.h"
#include "Products/Corvane/Core/FBCData.h"
#include "Products/Corvane/Workers/DeviceDataReader.h"
#include "Products/Corvane/Workers/DeviceResetSteps.h"
#include "Products/Corvane/Workers/WorkerContext.h"
#include "Products/Corvane/Workers/WrittenSettings.h"

#include <string>

namespace Corvane {

namespace {

constexpr DWORD kInterfaceModePollMs = 2000;
constexpr wchar_t kNoAddress[] = L"0.0.0.0";

// The SNTP server name goes to the device when it came from there and the
// server is not given by its address.
bool WritesSntpName(const CServiceBase::tNetworkParams& record)
{
    return CWrittenSettings::SendsSntpServerName(record) && record.strParameter6.empty();
}

// The step that writes a port's network record.
ENThreadAction PortWriteAction(DWORD port)
{
    return port == 0 ? ENThreadAction::WriteNetworkParametersX1 : ENThreadAction::WriteNetworkParametersX2;
}

// The field that shows a name parameter, for the message that refuses it.
const wchar_t* NameFieldKey(DWORD id)
{
    switch (id) {
    case CDeviceLayout::kHostNameId: return L"TT_HOSTNAME_HDR";
    case CDeviceLayout::kDomainNameId: return L"TT_DOMAINNAME_HDR";
    default: return L"TT_SNTP_SERVER_HDR";
    }
}

}

DWORD CDeviceDataWriter::TakeError()
{
    if (const DWORD code = m_Context.Service().GetLastErrorCode(); code != 0)
        m_dwStepError = code;
    return m_dwStepError;
}

bool CDeviceDataWriter::NotSupported() { return TakeError() == PELORUS_ERROR_SERVICE_NOT_SUPPORTED; }

void CDeviceDataWriter::Stopped(ENWriteStop stop, const CString& stepKey, DWORD errorCode)
{
    Stopped(tWriteStop{stop, stepKey, errorCode});
}

void CDeviceDataWriter::Stopped(const tWriteStop& stop)
{
    m_Stop = stop;
    m_Context.FailWrite(stop);
}

bool CDeviceDataWriter::Step(ENWriteStop stop, const wchar_t* stepKey, const std::function<bool()>& body,
                             tSettingKinds sends)
{
    m_Context.Service().ResetLastErrorCode();
    m_dwStepError = 0;
    if (body()) {
        m_Acknowledged |= sends;
        return true;
    }
    Stopped(stop, stepKey, TakeError());
    return false;
}

bool CDeviceDataWriter::WriteAll()
{
    m_Stop = tWriteStop{};
    m_bStoreUnconfirmed = false;
    m_Acknowledged = 0;
    using ENWhere = tSettingChange::ENWhere;
    m_bRestarted = false;
    const CFBCData& data = m_Context.Data();
    constexpr ENWriteStop partly = ENWriteStop::PartlyWritten;
    if (data.HasNetworkParams && data.NetworkParamsModified && !CheckNamesToSend())
        return false;
    if (!Step(ENWriteStop::NothingWritten, L"STATE_ENABLE_PARAM", [&] { return EnableParameterWriting(); }) ||
        !Step(partly, L"STATE_WRITE_COMMON", [&] { return WriteCommonRegister(); }, KindBit(ENWhere::CommonWord)) ||
        !Step(partly, L"STATE_WRITE_SPECIFIC", [&] { return WriteRegisterTable(); }, KindBit(ENWhere::SpecificWord)))
        return false;
    if (data.HasTerminalBusExtension) {
        const bool on = data.StatusWords.size() > CDeviceLayout::kTerminalBusStateWord && data.StatusWords[CDeviceLayout::kTerminalBusStateWord] != 0;
        if (!Step(partly, on ? L"STATE_ENABLE_TERMINALBUS_EXTENSION" : L"STATE_DISABLE_TERMINALBUS_EXTENSION",
                  [&] { return WriteTerminalBusExtension(); }, KindBit(ENWhere::TerminalBus)))
            return false;
    }
    if (data.HasNetworkParams && data.NetworkParamsModified && !WriteNetworkParameters()) {
        Stopped(partly, CThreadStateTable::ActionKey(static_cast<int>(m_FailedPort)), TakeError());
        return false;
    }
    if (data.HasNetworkParams && data.NetworkParamsModified)
        m_Acknowledged |= KindBit(ENWhere::NetworkParam);
    if (data.HasSDCardSlot && !Step(partly, L"STATE_SET_PLC_ROOT_LOCATION", [&] { return WritePLCRootLocation(); },
                                      KindBit(ENWhere::PlcRootLocation)))
        return false;
    if (data.EthernetInterfaceMode != 0xFFFF && data.InterfaceModeToWrite) {
        const wchar_t* key = data.EthernetInterfaceMode != 0 ? L"STATE_SET_ETH_INTERFACE_SEPARATED"
                                                             : L"STATE_SET_ETH_INTERFACE_SWITCHED";
        if (!Step(partly, key, [&] { return WriteEthernetInterfaceMode(); }, KindBit(ENWhere::InterfaceMode)))
            return false;
    }
    if (data.ActiveRuntimeSystem != 0xFFFF && data.ActiveRuntimeSystemToWrite) {
        const wchar_t* key = data.ActiveRuntimeSystem == 0 ? L"STATE_DEACTIVATE_RUNTIME_SYSTEM"
                                                           : L"STATE_CHANGE_RUNTIME_SYSTEM";
        if (!Step(partly, key, [&] { return WriteActiveRuntimeSystem(); }, KindBit(ENWhere::RuntimeSystem)))
            return false;
    }
    if (!StoreStep())
        return false;
    return m_Context.Capabilities().IsPlcController(data.ArticleNo) || RestartStep();
}

// The service refuses a name the device cannot hold only when its turn
// comes, after the settings before it went out: each is checked before
// the first, so that such a write leaves the device as it was.
bool CDeviceDataWriter::CheckNamesToSend()
{
    const CFBCData& data = m_Context.Data();
    for (DWORD port = 0; port < data.GetEthernetPortCount(); ++port) {
        const CServiceBase::tNetworkParams& record = *data.GetStaticNetworkParams(port);
        using ENKind = CDeviceLayout::ENParameterKind;
        for (const CDeviceLayout::tParameter& parameter : CDeviceLayout::ParametersInWriteOrder()) {
            const std::wstring& text = record.*(parameter.text);
            const bool sentAsName = parameter.kind == ENKind::Name ||
                                    (parameter.kind == ENKind::SntpServerName && WritesSntpName(record));
            if (!sentAsName || CServiceBase::CanHoldNetworkParamName(parameter.id, text))
                continue;
            const auto action = PortWriteAction(port);
            Stopped(tWriteStop{ENWriteStop::NothingWritten, CThreadStateTable::ActionKey(static_cast<int>(action)),
                               PELORUS_ERROR_INVALID_ARGUMENT, NameFieldKey(parameter.id), text.c_str(),
                               CServiceBase::NetworkParamNameSize(parameter.id)});
            return false;
        }
    }
    return true;
}

bool CDeviceDataWriter::StoreStep()
{
    const tStoreResult stored = m_Steps.StoreParameters();
    switch (stored.outcome) {
    case ENStoreOutcome::Stored:
        return true;
    case ENStoreOutcome::NotSupported:
        m_bStoreUnconfirmed = true;
        return true;
    case ENStoreOutcome::Refused:
        Stopped(ENWriteStop::PartlyWritten, L"STATE_SAVE_PARAMETER", stored.errorCode);
        return false;
    case ENStoreOutcome::Unknown:
        break;
    }
    Stopped(ENWriteStop::StoreUnknown, L"STATE_SAVE_PARAMETER", stored.errorCode);
    return false;
}

bool CDeviceDataWriter::RestartStep()
{
    m_bRestarted = Step(ENWriteStop::NotRestarted, L"STATE_SOFTWARE_RESET",
                        [&] { return m_Steps.SoftwareReset(m_Context.Data().ArticleNo); });
    return m_bRestarted;
}

bool CDeviceDataWriter::EnableParameterWriting()
{
    const CWorkerReporter& reporter = m_Context.Reporter();
    reporter.ShowState(ENThreadAction::EnableParam, ENThreadState::Working);
    const bool ok = m_Context.Service().EnableParamWriting(true);
    reporter.ShowResult(ENThreadAction::EnableParam, ok, true);
    return ok;
}

bool CDeviceDataWriter::WriteCommonRegister()
{
    const CRegisterTable& table = m_Context.Data().CommonTable;
    const WORD deviceLength = CDeviceDataReader::GetTableLength(m_Context.Service(), CDeviceLayout::kCommonTable);
    if (table.IsEmpty() || table.GetCount() != deviceLength)
        return false;
    if (table.GetCount() <= CDeviceLayout::kCommonWritableWord)
        return true;
    return m_Context.Service().WriteRegister(0, CDeviceLayout::kCommonTable, CDeviceLayout::kCommonWritableWord, 1,
                                             table.GetData() + CDeviceLayout::kCommonWritableWord);
}

bool CDeviceDataWriter::WriteRegisterTable()
{
    const CRegisterTable& table = m_Context.Data().SpecificTable;
    if (table.IsEmpty())
        return false;
    const CWorkerReporter& reporter = m_Context.Reporter();
    reporter.ShowState(ENThreadAction::WriteSpecific, ENThreadState::Working);
    const WORD deviceLength = CDeviceDataReader::GetTableLength(m_Context.Service(), CDeviceLayout::kSpecificTable);
    WORD count = table.GetCount();
    ENThreadState state = ENThreadState::Done;
    if (count < deviceLength) {
        state = ENThreadState::NotAllDeviceParamsWritten;
    } else if (count > deviceLength) {
        count = deviceLength;
        state = ENThreadState::NotAllDatasetParamsWritten;
    }
    const bool ok =
        count > 0 && m_Context.Service().WriteRegister(0, CDeviceLayout::kSpecificTable, 0, count, table.GetData());
    reporter.ShowState(ENThreadAction::WriteSpecific, ok ? state : ENThreadState::Failed, true);
    return ok;
}

bool CDeviceDataWriter::WriteTerminalBusExtension()
{
    const CFBCData& data = m_Context.Data();
    // A set without the ninth status word has no switch to write back.
    if (data.StatusWords.size() <= CDeviceLayout::kTerminalBusStateWord)
        return false;
    const bool on = data.StatusWords[CDeviceLayout::kTerminalBusStateWord] != 0;
    const ENThreadAction action = on ? ENThreadAction::EnableTerminalBusExtension
                                     : ENThreadAction::DisableTerminalBusExtension;
    const CWorkerReporter& reporter = m_Context.Reporter();
    reporter.ShowState(action, ENThreadState::Working);
    const bool ok = m_Context.Service().EnableTerminalBusExtension(on);
    reporter.ShowResult(action, ok, true);
    return ok;
}

bool CDeviceDataWriter::WriteNetworkParameters()
{
    CFBCData& data = m_Context.Data();
    const CWorkerReporter& reporter = m_Context.Reporter();
    reporter.ShowState(ENThreadAction::WriteNetworkParameters, ENThreadState::Working);
    m_Context.Service().ResetLastErrorCode();
    m_dwStepError = 0;
    const DWORD ports = data.GetEthernetPortCount();
    bool ok = ports > 0;
    // The first port that fails ends the write: a later port written over
    // it would leave the device with a mix the user never asked for.
    for (DWORD port = 0; ok && port < ports; ++port) {
        m_FailedPort = PortWriteAction(port);
        reporter.ShowState(m_FailedPort, ENThreadState::Working);
        ok = WriteStaticNetworkParams(static_cast<unsigned short>(port), *data.GetStaticNetworkParams(port));
        reporter.ShowResult(m_FailedPort, ok, true);
    }
    reporter.ShowResult(ENThreadAction::WriteNetworkParameters, ok, true);
    return ok;
}

bool CDeviceDataWriter::WriteStaticNetworkParams(unsigned short port, const CServiceBase::tNetworkParams& record)
{
    CServiceBase& service = m_Context.Service();
    if (!service.WriteIPAddressSourceUsingService(port, CDeviceLayout::kStaticRecord, record.wIPAddressSource))
        return false;
    using ENKind = CDeviceLayout::ENParameterKind;
    for (const CDeviceLayout::tParameter& parameter : CDeviceLayout::ParametersInWriteOrder()) {
        const std::wstring& text = record.*(parameter.text);
        bool ok = true;
        switch (parameter.kind) {
        case ENKind::Address:
            ok = service.SetIPAddress(port, parameter.id, CDeviceLayout::kStaticRecord, text);
            break;
        case ENKind::Name:
            ok = service.SetNetworkParamName(port, parameter.id, CDeviceLayout::kStaticRecord, text);
            break;
        case ENKind::SntpServer:
            ok = WriteSntpServer(port, record);
            break;
        case ENKind::SntpServerName:
            // Goes with the server's address.
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool CDeviceDataWriter::WriteSntpServer(unsigned short port, const CServiceBase::tNetworkParams& record)
{
    CServiceBase& service = m_Context.Service();
    const std::wstring& name = record.strSNTPHostName;
    const bool writeName = CWrittenSettings::SendsSntpServerName(record);
    // A refused value ends the port's write like every other parameter's:
    // the next call's success must not hide it.
    if (record.strParameter6.empty()) {
        if (writeName && !service.SetNetworkParamName(port, CDeviceLayout::kSntpServerNameId, CDeviceLayout::kStaticRecord, name))
            return false;
        return !name.empty() || service.SetIPAddress(port, CDeviceLayout::kSntpServerId, CDeviceLayout::kStaticRecord, kNoAddress);
    }
    if (!service.SetIPAddress(port, CDeviceLayout::kSntpServerId, CDeviceLayout::kStaticRecord, record.strParameter6))
        return false;
    return record.strParameter6 != kNoAddress || !writeName ||
           service.SetNetworkParamName(port, CDeviceLayout::kSntpServerNameId, CDeviceLayout::kStaticRecord, L"");
}

bool CDeviceDataWriter::WritePLCRootLocation()
{
    const CWorkerReporter& reporter = m_Context.Reporter();
    reporter.ShowState(ENThreadAction::SetPlcRootLocation, ENThreadState::Working);
    ENThreadState state = ENThreadState::Done;
    if (!m_Context.Service().SetPLCRootLocation(m_Context.Data().SDCardInfo.wRootLocation))
        state = NotSupported() ? ENThreadState::NotAllDatasetParamsWritten : ENThreadState::Failed;
    reporter.ShowState(ENThreadAction::SetPlcRootLocation, state, true);
    return state != ENThreadState::Failed;
}

bool CDeviceDataWriter::WaitWhileInterfaceBusy(ENThreadAction action)
{
    CServiceBase& service = m_Context.Service();
    const ULONGLONG polls = CDeviceResetSteps::kMaxPollMs / kInterfaceModePollMs;
    for (ULONGLONG poll = 0; poll < polls; ++poll) {
        if (!m_Context.Wait().Sleep(kInterfaceModePollMs))
            return false;
        tServiceState state;
        constexpr CDeviceLayout::tService mode = CDeviceLayout::kInterfaceModeService;
        if (!service.GetServiceState(mode.group, mode.number, state))
            return false;
        if (state.wState != ZELL::CServiceAPI::kBusyState)
            return state.wState == 0;
        m_Context.Reporter().ShowState(action, ENThreadState::Working);
    }
    return false;
}

bool CDeviceDataWriter::WriteEthernetInterfaceMode()
{
    CFBCData& data = m_Context.Data();
    CServiceBase& service = m_Context.Service();
    const WORD want = data.EthernetInterfaceMode;
    const ENThreadAction action = want != 0 ? ENThreadAction::SetEthInterfaceSeparated
                                            : ENThreadAction::SetEthInterfaceSwitched;
    const CWorkerReporter& reporter = m_Context.Reporter();
    reporter.ShowState(action, ENThreadState::Working);

    unsigned short current = 0xFFFF;
    bool ok = service.GetEthernetInterfaceMode(current);
    if (ok && current != want && !service.SetEthernetInterfaceMode(want)) {
        // Taken for the step (reading the service's code clears it there); after a
        // busy answer the device's state tells how the switch ended instead.
        const unsigned long code = TakeError();
        const bool busy = code == ZELL::CServiceAPI::kBusy;
        if (busy)
            m_dwStepError = 0;
        ok = busy ? WaitWhileInterfaceBusy(action) : code == PELORUS_ERROR_SERVICE_NOT_SUPPORTED;
        if (!ok || !busy) {
            data.EthernetInterfaceMode = 0xFFFF;
            data.InterfaceModeToWrite = false;
            reporter.ShowResult(action, ok, true);
            return ok;
        }
    }
    if (ok) {
        current = 0xFFFF;
        ok = service.GetEthernetInterfaceMode(current) && current == want;
        data.InterfaceModeToWrite = false;
    }
    reporter.ShowResult(action, ok, true);
    return ok;
}

bool CDeviceDataWriter::WriteActiveRuntimeSystem()
{
    CFBCData& data = m_Context.Data();
    CServiceBase& service = m_Context.Service();
    const WORD want = data.ActiveRuntimeSystem;
    const ENThreadAction action = want == 0 ? ENThreadAction::DeactivateRuntimeSystem
                                            : ENThreadAction::ChangeRuntimeSystem;
    const CWorkerReporter& reporter = m_Context.Reporter();
    reporter.ShowState(action, ENThreadState::Working);

    unsigned short current = 0xFFFF;
    bool ok = service.GetActiveRuntimeSystem(current) && (current == want || service.SetActiveRuntimeSystem(want));
    if (ok) {
        current = 0xFFFF;
        ok = service.GetActiveRuntimeSystem(current) && current == want;
    } else {
        data.RuntimeSystems.clear();
        ok = NotSupported();
    }
    data.ActiveRuntimeSystemToWrite = false;
    reporter.ShowResult(action, ok, true);
    return ok;
}

bool CDeviceDataWriter::ReconnectWithNewIPAddress()
{
    const CFBCData& data = m_Context.Data();
    ZELL::CConnectionBase& connection = m_Context.Connection();
    const std::wstring current = connection.GetSettingsValue(connection.AddressSettingName());
    std::wstring newAddress;
    for (DWORD port = 0; port < data.GetEthernetPortCount(); ++port) {
        const std::wstring& actual = data.GetActualNetworkParams(port)->strIPAddress;
        const std::wstring& stored = data.GetStaticNetworkParams(port)->strIPAddress;
        if (current == actual && stored != current && stored != actual)
            newAddress = stored;
    }
    return newAddress.empty() || ReconnectAt(newAddress);
}

// The settings are on the device by now: a connection that cannot follow
// loses nothing, and the dialog names where the device went.
bool CDeviceDataWriter::ReconnectAt(const std::wstring& address)
{
    if (m_Context.Connection().MoveToAddress(address))
        return true;
    m_Context.Data().IPAddrAfterRestart = address.c_str();
    return false;
}

}  // namespace Corvane
