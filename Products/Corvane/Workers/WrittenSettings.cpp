#include "Products/Corvane/Workers/WrittenSettings.h"

#include <algorithm>
#include <string>

namespace Corvane {

namespace {

constexpr WORD kNotRead = 0xFFFF;
// Every id a write sends, the source first, in the write's order.
constexpr DWORD kSentIds[] = {CWrittenSettings::kSourceId, 1, 2, 3, 4, 5, 6,
                              CWrittenSettings::kSntpServerNameId, 7, 8, 9};

// The device changed the value since the last read, and the write would
// put another one in its place.
template <typename T>
bool Undone(const T& lastRead, const T& now, const T& sent)
{
    return lastRead != now && sent != now;
}

// A value the device did not tell (it has no service for it) is not compared.
bool Undone(std::optional<WORD> lastRead, std::optional<WORD> now, std::optional<WORD> sent)
{
    return now.has_value() && Undone<std::optional<WORD>>(lastRead, now, sent);
}

bool Undone(WORD lastRead, WORD now, WORD sent)
{
    return now != kNotRead && sent != kNotRead && Undone<WORD>(lastRead, now, sent);
}

std::optional<WORD> At(const std::vector<WORD>& words, std::size_t index)
{
    return index < words.size() ? std::optional<WORD>(words[index]) : std::nullopt;
}

WORD ChangedBits(std::optional<WORD> lastRead, std::optional<WORD> now)
{
    return lastRead && now ? static_cast<WORD>(*lastRead ^ *now) : WORD{0xFFFF};
}

// A parameter as text; the source as its number.
std::wstring Parameter(const CFBCData::tNetworkParams& record, DWORD id)
{
    const std::wstring* text = CWrittenSettings::ParameterText(record, id);
    return text != nullptr ? *text : std::to_wstring(record.wIPAddressSource);
}

}

CWrittenSettings CWrittenSettings::Of(const CFBCData& data)
{
    CWrittenSettings settings;
    settings.Specific = data.SpecificTable.Words();
    if (data.CommonTable.GetCount() > kCommonWritableIndex)
        settings.CommonWritable = data.CommonTable.GetAt(kCommonWritableIndex);
    if (data.HasTerminalBusExtension && data.StatusWords.size() > kTerminalBusWord)
        settings.TerminalBus = data.StatusWords[kTerminalBusWord];
    for (DWORD port = 0; data.HasNetworkParams && port < data.GetEthernetPortCount(); ++port)
        settings.StaticPorts.push_back(*data.GetStaticNetworkParams(port));
    if (data.HasSDCardSlot)
        settings.PlcRootLocation = data.SDCardInfo.wRootLocation;
    settings.InterfaceMode = data.EthernetInterfaceMode;
    settings.RuntimeSystem = data.ActiveRuntimeSystem;
    return settings;
}

bool CWrittenSettings::SendsSntpServerName(const tNetworkParams& record)
{
    // A settings file carries no MAC address and no SNTP server name.
    return !record.strMACAddress.empty() && record.strSNTPHostName != CServiceBase::SERVICE_NOT_SUPPORTED;
}

const std::wstring* CWrittenSettings::ParameterText(const tNetworkParams& record, DWORD id)
{
    switch (id) {
    case 1:
        return &record.strIPAddress;
    case 2:
        return &record.strSubnetMask;
    case 3:
        return &record.strGatewayAddress;
    case 4:
        return &record.strPreferredDNSServer;
    case 5:
        return &record.strAlternativeDNSServer;
    case 6:
        return &record.strParameter6;
    case 7:
        return &record.strHostName;
    case 8:
        return &record.strDomainName;
    case 9:
        return &record.strParameter9;
    case kSntpServerNameId:
        return &record.strSNTPHostName;
    default:
        return nullptr;
    }
}

bool CWrittenSettings::SameAt(const CWrittenSettings& a, const CWrittenSettings& b, const tSettingChange& change)
{
    using ENWhere = tSettingChange::ENWhere;
    switch (change.where) {
    case ENWhere::SpecificWord:
        return At(a.Specific, change.index) == At(b.Specific, change.index);
    case ENWhere::CommonWord:
        return a.CommonWritable == b.CommonWritable;
    case ENWhere::TerminalBus:
        return a.TerminalBus == b.TerminalBus;
    case ENWhere::NetworkParam:
        return change.port < a.StaticPorts.size() && change.port < b.StaticPorts.size() &&
               Parameter(a.StaticPorts[change.port], change.index) == Parameter(b.StaticPorts[change.port], change.index);
    case ENWhere::PlcRootLocation:
        return a.PlcRootLocation == b.PlcRootLocation;
    case ENWhere::InterfaceMode:
        return a.InterfaceMode == b.InterfaceMode;
    case ENWhere::RuntimeSystem:
        return a.RuntimeSystem == b.RuntimeSystem;
    }
    return false;
}

std::vector<tSettingChange> CWrittenSettings::Changes(const CWrittenSettings& lastRead, const CWrittenSettings& now,
                                                      const CFBCData& toWrite)
{
    using ENWhere = tSettingChange::ENWhere;
    const CWrittenSettings sent = Of(toWrite);
    std::vector<tSettingChange> changes;
    if (toWrite.CommonTable.GetCount() > kCommonWritableIndex &&
        Undone(lastRead.CommonWritable, now.CommonWritable, sent.CommonWritable))
        changes.push_back({ENWhere::CommonWord, 0, kCommonWritableIndex,
                           ChangedBits(lastRead.CommonWritable, now.CommonWritable)});
    // The write sends as many words as both the data set and the device have.
    const std::size_t count = std::min(sent.Specific.size(), now.Specific.size());
    for (std::size_t index = 0; index < count; ++index) {
        const std::optional<WORD> was = At(lastRead.Specific, index);
        if (Undone(was, At(now.Specific, index), At(sent.Specific, index)))
            changes.push_back({ENWhere::SpecificWord, 0, static_cast<DWORD>(index), ChangedBits(was, now.Specific[index])});
    }
    if (toWrite.HasTerminalBusExtension && Undone(lastRead.TerminalBus, now.TerminalBus, sent.TerminalBus))
        changes.push_back({ENWhere::TerminalBus});
    if (toWrite.HasNetworkParams && toWrite.NetworkParamsModified)
        AddNetworkChanges(lastRead, now, sent, changes);
    if (toWrite.HasSDCardSlot && Undone(lastRead.PlcRootLocation, now.PlcRootLocation, sent.PlcRootLocation))
        changes.push_back({ENWhere::PlcRootLocation});
    if (toWrite.InterfaceModeToWrite && Undone(lastRead.InterfaceMode, now.InterfaceMode, sent.InterfaceMode))
        changes.push_back({ENWhere::InterfaceMode});
    if (toWrite.ActiveRuntimeSystemToWrite && Undone(lastRead.RuntimeSystem, now.RuntimeSystem, sent.RuntimeSystem))
        changes.push_back({ENWhere::RuntimeSystem});
    return changes;
}

void CWrittenSettings::AddNetworkChanges(const CWrittenSettings& lastRead, const CWrittenSettings& now,
                                         const CWrittenSettings& sent, std::vector<tSettingChange>& changes)
{
    for (DWORD port = 0; port < sent.StaticPorts.size(); ++port) {
        if (port >= lastRead.StaticPorts.size() || port >= now.StaticPorts.size()) {
            // A port the device did not have at one of the reads.
            if (lastRead.StaticPorts.size() != now.StaticPorts.size())
                changes.push_back({tSettingChange::ENWhere::NetworkParam, port, kSourceId});
            continue;
        }
        for (const DWORD id : kSentIds) {
            if (id == kSntpServerNameId && !SendsSntpServerName(sent.StaticPorts[port]))
                continue;
            if (Undone(Parameter(lastRead.StaticPorts[port], id), Parameter(now.StaticPorts[port], id),
                       Parameter(sent.StaticPorts[port], id)))
                changes.push_back({tSettingChange::ENWhere::NetworkParam, port, id});
        }
    }
}

}  // namespace Corvane
