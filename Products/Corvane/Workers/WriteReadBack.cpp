#include "Products/Corvane/Workers/WriteReadBack.h"

#include "Common/Communication/DeviceLayout.h"
#include "Common/PelorusDLL/ServiceBase.h"
#include "Products/Corvane/Workers/DeviceDataReader.h"
#include "Products/Corvane/Workers/WorkerContext.h"
#include "Products/Corvane/Workers/WriteStopText.h"

namespace Corvane {

std::optional<tDeviceFound> CWriteReadBack::Read(const tLastRead* lastRead)
{
    tDeviceFound found;
    m_Context.Service().ResetLastErrorCode();
    if (!ReadIdentity(found.identity) || !ReadTables(found.settings) || !ReadTerminalBus(found.settings) ||
        !ReadNetworkRecords(found) || !ReadChoices(found.settings))
        return std::nullopt;
    for (const CFBCData::tNetworkParams& port : found.actualPorts)
        found.identity.portMacs.push_back(port.strMACAddress);
    if (lastRead == nullptr)
        return found;
    found.otherUnit = lastRead->identity.IsOtherUnit(found.identity);
    if (!found.otherUnit)
        found.changes = lastRead->Changes(found.settings, m_Context.Data());
    return found;
}

bool CWriteReadBack::Failed()
{
    return Failed(m_Context.TakeServiceError());
}

bool CWriteReadBack::Failed(DWORD code)
{
    const tWriteStop stop{ENWriteStop::NothingWritten, L"STATE_WRITE_CHECK_DEVICE", code};
    m_Context.FailWrite(stop);
    return false;
}

bool CWriteReadBack::FailedUnlessNotSupported()
{
    const DWORD code = m_Context.TakeServiceError();
    return code == PELORUS_ERROR_SERVICE_NOT_SUPPORTED || Failed(code);
}

// A unit without the services tells nothing to compare.
bool CWriteReadBack::ReadIdentity(tDeviceIdentity& now)
{
    CServiceBase& service = m_Context.Service();
    std::wstring serial, name, id;
    if (service.GetSerialNumber(serial))
        now.serialNumber = serial;
    else if (!FailedUnlessNotSupported())
        return false;
    if (service.GetNetworkID(name, id))
        now.networkId = id;
    else if (!FailedUnlessNotSupported())
        return false;
    return true;
}

// The whole device block goes out with every write; of the extra block one word.
bool CWriteReadBack::ReadTables(CWrittenSettings& now)
{
    CServiceBase& service = m_Context.Service();
    const CFBCData& data = m_Context.Data();
    const WORD length = CDeviceDataReader::GetTableLength(service, CDeviceLayout::kSpecificTable);
    now.Specific.assign(length, 0);
    if (length == 0 || !service.ReadRegister(0, CDeviceLayout::kSpecificTable, 0, length, now.Specific.data()))
        return Failed();
    if (data.CommonTable.GetCount() <= CDeviceLayout::kCommonWritableWord)
        return true;
    WORD word = 0;
    if (!service.ReadRegister(0, CDeviceLayout::kCommonTable, CDeviceLayout::kCommonWritableWord, 1, &word))
        return Failed();
    now.CommonWritable = word;
    return true;
}

bool CWriteReadBack::ReadTerminalBus(CWrittenSettings& now)
{
    if (!m_Context.Data().HasTerminalBusExtension)
        return true;
    std::vector<unsigned short> words;
    if (!m_Context.Service().GetFBCStates(words))
        return Failed();
    if (words.size() > CDeviceLayout::kTerminalBusStateWord)
        now.TerminalBus = words[CDeviceLayout::kTerminalBusStateWord];
    return true;
}

bool CWriteReadBack::ReadNetworkRecords(tDeviceFound& found)
{
    const CFBCData& data = m_Context.Data();
    CServiceBase& service = m_Context.Service();
    if (!data.HasNetworkParams) {
        // Where a device without per-port records answers is for the
        // question whether the write moves it; a device that does not tell
        // leaves the question to what the last read found.
        if (m_Context.IsTcpIp())
            found.currentAddress = CDeviceDataReader(m_Context).ReadInternalAddress().str();
        service.ResetLastErrorCode();
        return true;
    }
    if (!data.NetworkParamsModified)
        return true;
    for (unsigned short port = 0; port < data.GetEthernetPortCount(); ++port) {
        CFBCData::tNetworkParams fixed, actual;
        if (!service.GetNetworkParameters(port, CDeviceLayout::kStaticRecord, fixed) ||
            !service.GetNetworkParameters(port, CDeviceLayout::kActualRecord, actual)) {
            // A port the device no longer has is one it does not report.
            const DWORD code = m_Context.TakeServiceError();
            if (code == PELORUS_ERROR_PARAMETER_NOT_PRESENT && port > 0)
                break;
            return Failed(code);
        }
        found.settings.StaticPorts.push_back(fixed);
        found.actualPorts.push_back(actual);
    }
    return true;
}

// A choice the device has no service for is one the write does not set.
bool CWriteReadBack::ReadChoices(CWrittenSettings& now)
{
    const CFBCData& data = m_Context.Data();
    CServiceBase& service = m_Context.Service();
    if (data.HasSDCardSlot) {
        CServiceBase::tSDCardInfo card;
        if (service.GetSDCardInformation(card))
            now.PlcRootLocation = card.wRootLocation;
        else if (!FailedUnlessNotSupported())
            return false;
    }
    unsigned short value = 0xFFFF;
    if (data.InterfaceModeToWrite) {
        if (service.GetEthernetInterfaceMode(value))
            now.InterfaceMode = value;
        else if (!FailedUnlessNotSupported())
            return false;
    }
    if (data.ActiveRuntimeSystemToWrite) {
        if (service.GetActiveRuntimeSystem(value))
            now.RuntimeSystem = value;
        else if (!FailedUnlessNotSupported())
            return false;
    }
    return true;
}

}  // namespace Corvane
