#include "Products/Corvane/Workers/WrittenSettings.h"

#include <algorithm>
#include <string>

namespace Corvane {

namespace {

constexpr WORD kNotRead = 0xFFFF;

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
    const std::wstring* text = CDeviceLayout::ParameterText(record, id);
    return text != nullptr ? *text : std::to_wstring(record.wIPAddressSource);
}

}

CWrittenSettings CWrittenSettings::Of(const CFBCData& data)
{
    CWrittenSettings settings;
    settings.Specific = data.SpecificTable.Words();
    if (data.CommonTable.GetCount() > CDeviceLayout::kCommonWritableWord)
        settings.CommonWritable = data.CommonTable.GetAt(CDeviceLayout::kCommonWritableWord);
    if (data.HasTerminalBusExtension && data.StatusWords.size() > CDeviceLayout::kTerminalBusStateWord)
        settings.TerminalBus = data.StatusWords[CDeviceLayout::kTerminalBusStateWord];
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

void CWrittenSettings::Take(const CWrittenSettings& other, tSettingKinds kinds)
{
    using ENWhere = tSettingChange::ENWhere;
    const auto taken = [&](ENWhere where) { return (kinds & KindBit(where)) != 0; };
    if (taken(ENWhere::SpecificWord))
        Specific = other.Specific;
    if (taken(ENWhere::CommonWord))
        CommonWritable = other.CommonWritable;
    if (taken(ENWhere::TerminalBus))
        TerminalBus = other.TerminalBus;
    if (taken(ENWhere::NetworkParam))
        StaticPorts = other.StaticPorts;
    if (taken(ENWhere::PlcRootLocation))
        PlcRootLocation = other.PlcRootLocation;
    if (taken(ENWhere::InterfaceMode))
        InterfaceMode = other.InterfaceMode;
    if (taken(ENWhere::RuntimeSystem))
        RuntimeSystem = other.RuntimeSystem;
}

std::vector<tSettingChange> CWrittenSettings::Changes(const CWrittenSettings& lastRead, const CWrittenSettings& now,
                                                      const CFBCData& toWrite)
{
    using ENWhere = tSettingChange::ENWhere;
    const CWrittenSettings sent = Of(toWrite);
    std::vector<tSettingChange> changes;
    if (toWrite.CommonTable.GetCount() > CDeviceLayout::kCommonWritableWord &&
        Undone(lastRead.CommonWritable, now.CommonWritable, sent.CommonWritable))
        changes.push_back({ENWhere::CommonWord, 0, CDeviceLayout::kCommonWritableWord,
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
                changes.push_back({tSettingChange::ENWhere::NetworkParam, port, CDeviceLayout::kSourceId});
            continue;
        }
        const auto noteUndone = [&](DWORD id) {
            if (Undone(Parameter(lastRead.StaticPorts[port], id), Parameter(now.StaticPorts[port], id),
                       Parameter(sent.StaticPorts[port], id)))
                changes.push_back({tSettingChange::ENWhere::NetworkParam, port, id});
        };
        noteUndone(CDeviceLayout::kSourceId);
        for (const CDeviceLayout::tParameter& parameter : CDeviceLayout::ParametersInWriteOrder()) {
            if (parameter.kind != CDeviceLayout::ENParameterKind::SntpServerName ||
                SendsSntpServerName(sent.StaticPorts[port]))
                noteUndone(parameter.id);
        }
    }
}

}  // namespace Corvane
