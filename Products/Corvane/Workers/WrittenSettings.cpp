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

using ENWhere = tSettingChange::ENWhere;

// One kind of setting: how a data set holds it, as the writer sends it;
// how it is taken over from other settings; and whether two hold the same
// value where a change of it lies.
struct tKind {
    ENWhere where;
    void (*of)(const CFBCData& data, CWrittenSettings& settings);
    void (*take)(CWrittenSettings& settings, const CWrittenSettings& other);
    bool (*same)(const CWrittenSettings& a, const CWrittenSettings& b, const tSettingChange& change);
};

template <auto member>
void TakeMember(CWrittenSettings& settings, const CWrittenSettings& other)
{
    settings.*member = other.*member;
}

template <auto member>
bool SameMember(const CWrittenSettings& a, const CWrittenSettings& b, const tSettingChange&)
{
    return a.*member == b.*member;
}

void OfSpecific(const CFBCData& data, CWrittenSettings& settings) { settings.Specific = data.SpecificTable.Words(); }

bool SameSpecific(const CWrittenSettings& a, const CWrittenSettings& b, const tSettingChange& change)
{
    return At(a.Specific, change.index) == At(b.Specific, change.index);
}

void OfCommonWritable(const CFBCData& data, CWrittenSettings& settings)
{
    if (data.CommonTable.GetCount() > CDeviceLayout::kCommonWritableWord)
        settings.CommonWritable = data.CommonTable.GetAt(CDeviceLayout::kCommonWritableWord);
}

void OfTerminalBus(const CFBCData& data, CWrittenSettings& settings)
{
    if (data.HasTerminalBusExtension && data.StatusWords.size() > CDeviceLayout::kTerminalBusStateWord)
        settings.TerminalBus = data.StatusWords[CDeviceLayout::kTerminalBusStateWord];
}

void OfStaticPorts(const CFBCData& data, CWrittenSettings& settings)
{
    for (DWORD port = 0; data.HasNetworkParams && port < data.GetEthernetPortCount(); ++port)
        settings.StaticPorts.push_back(*data.GetStaticNetworkParams(port));
}

bool SameParameter(const CWrittenSettings& a, const CWrittenSettings& b, const tSettingChange& change)
{
    return change.port < a.StaticPorts.size() && change.port < b.StaticPorts.size() &&
           Parameter(a.StaticPorts[change.port], change.index) == Parameter(b.StaticPorts[change.port], change.index);
}

void OfPlcRootLocation(const CFBCData& data, CWrittenSettings& settings)
{
    if (data.HasSDCardSlot)
        settings.PlcRootLocation = data.SDCardInfo.wRootLocation;
}

void OfInterfaceMode(const CFBCData& data, CWrittenSettings& settings)
{
    settings.InterfaceMode = data.EthernetInterfaceMode;
}

void OfRuntimeSystem(const CFBCData& data, CWrittenSettings& settings)
{
    settings.RuntimeSystem = data.ActiveRuntimeSystem;
}

// Every kind, once.
constexpr tKind kKinds[] = {
    {ENWhere::SpecificWord, OfSpecific, TakeMember<&CWrittenSettings::Specific>, SameSpecific},
    {ENWhere::CommonWord, OfCommonWritable, TakeMember<&CWrittenSettings::CommonWritable>,
     SameMember<&CWrittenSettings::CommonWritable>},
    {ENWhere::TerminalBus, OfTerminalBus, TakeMember<&CWrittenSettings::TerminalBus>,
     SameMember<&CWrittenSettings::TerminalBus>},
    {ENWhere::NetworkParam, OfStaticPorts, TakeMember<&CWrittenSettings::StaticPorts>, SameParameter},
    {ENWhere::PlcRootLocation, OfPlcRootLocation, TakeMember<&CWrittenSettings::PlcRootLocation>,
     SameMember<&CWrittenSettings::PlcRootLocation>},
    {ENWhere::InterfaceMode, OfInterfaceMode, TakeMember<&CWrittenSettings::InterfaceMode>,
     SameMember<&CWrittenSettings::InterfaceMode>},
    {ENWhere::RuntimeSystem, OfRuntimeSystem, TakeMember<&CWrittenSettings::RuntimeSystem>,
     SameMember<&CWrittenSettings::RuntimeSystem>},
};

// A kind without its row would go uncompared and never taken over.
constexpr bool EveryKindHasOneRow()
{
    constexpr tSettingKinds kAllKinds = KindBit(tSettingChange::kLastWhere) * 2 - 1;
    tSettingKinds rows = 0;
    for (const tKind& kind : kKinds) {
        if ((rows & KindBit(kind.where)) != 0)
            return false;
        rows |= KindBit(kind.where);
    }
    return rows == kAllKinds;
}
static_assert(EveryKindHasOneRow());

const tKind* KindOf(ENWhere where)
{
    for (const tKind& kind : kKinds) {
        if (kind.where == where)
            return &kind;
    }
    return nullptr;
}

}

CWrittenSettings CWrittenSettings::Of(const CFBCData& data)
{
    CWrittenSettings settings;
    for (const tKind& kind : kKinds)
        kind.of(data, settings);
    return settings;
}

bool CWrittenSettings::SendsSntpServerName(const tNetworkParams& record)
{
    // A settings file carries no MAC address and no SNTP server name.
    return !record.strMACAddress.empty() && record.strSNTPHostName != CServiceBase::SERVICE_NOT_SUPPORTED;
}

bool CWrittenSettings::SameAt(const CWrittenSettings& a, const CWrittenSettings& b, const tSettingChange& change)
{
    const tKind* kind = KindOf(change.where);
    return kind != nullptr && kind->same(a, b, change);
}

void CWrittenSettings::Take(const CWrittenSettings& other, tSettingKinds kinds)
{
    for (const tKind& kind : kKinds) {
        if ((kinds & KindBit(kind.where)) != 0)
            kind.take(*this, other);
    }
}

std::vector<tSettingChange> CWrittenSettings::Changes(const CWrittenSettings& lastRead, const CWrittenSettings& now,
                                                      const CFBCData& toWrite)
{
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
