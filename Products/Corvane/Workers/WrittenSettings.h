#pragma once
// The settings of a device that a write overwrites, as one read found them:
// the words of the two register tables, the terminal-bus switch, the static
// network records per port, the memory card's run-time location, the
// interface mode and the active run-time system. Live values (the clock,
// counters, states, the addresses in force, which a DHCP server may hand
// out anew) are no part of it: the device changes those by itself, and a
// write does not send them.
//
// Comparing the settings of the last read with those the device holds just
// before a write tells what the write would undo of a change made since
// (another program's write, a restart onto other settings).

#include "Common/Communication/DeviceLayout.h"
#include "Platform/Base/Types.h"
#include "Products/Corvane/Core/FBCData.h"
#include "Products/Corvane/Workers/DeviceIdentity.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvane {

// One setting that differs between two reads, among those a write sends.
struct tSettingChange {
    enum class ENWhere { SpecificWord, CommonWord, TerminalBus, NetworkParam, PlcRootLocation, InterfaceMode, RuntimeSystem };
    // The last of the kinds above: a new kind goes before it, or becomes it.
    static constexpr ENWhere kLastWhere = ENWhere::RuntimeSystem;
    ENWhere where = ENWhere::SpecificWord;
    // NetworkParam: the port.
    DWORD port = 0;
    // SpecificWord and CommonWord: the word's index; NetworkParam: the
    // parameter's id (CDeviceLayout::kSourceId for the address source).
    DWORD index = 0;
    // SpecificWord and CommonWord: the bits that changed (all of a word
    // the last read did not have).
    WORD bits = 0;
    friend bool operator==(const tSettingChange&, const tSettingChange&) = default;
};

// Kinds of settings (where a change lies), one bit each.
using tSettingKinds = unsigned;
constexpr tSettingKinds KindBit(tSettingChange::ENWhere where)
{
    return 1u << static_cast<unsigned>(where);
}

// A setting a write sends apart from the device blocks' words, as a page
// shows it: the kind of change, and the text key of the field.
struct tWrittenSetting {
    tSettingChange::ENWhere where;
    const wchar_t* fieldKey;
};

class CWrittenSettings {
public:
    using tNetworkParams = CFBCData::tNetworkParams;

    // The settings of a data set just read from the device.
    static CWrittenSettings Of(const CFBCData& data);

    // What differs between `lastRead` and `now` of the settings that
    // writing `toWrite` sends, in the write's order.
    static std::vector<tSettingChange> Changes(const CWrittenSettings& lastRead, const CWrittenSettings& now,
                                               const CFBCData& toWrite);

    // Whether writing `toWrite` sends the SNTP server's name: only a
    // record the device filled carries one.
    static bool SendsSntpServerName(const tNetworkParams& record);
    // Whether `a` and `b` hold the same value where `change` lies.
    static bool SameAt(const CWrittenSettings& a, const CWrittenSettings& b, const tSettingChange& change);
    // Takes the settings of `kinds` from `other`.
    void Take(const CWrittenSettings& other, tSettingKinds kinds);

    std::vector<WORD> Specific;
    std::optional<WORD> CommonWritable;
    std::optional<WORD> TerminalBus;
    std::vector<tNetworkParams> StaticPorts;
    std::optional<WORD> PlcRootLocation;
    WORD InterfaceMode = 0xFFFF;
    WORD RuntimeSystem = 0xFFFF;

private:
    static void AddNetworkChanges(const CWrittenSettings& lastRead, const CWrittenSettings& now,
                                  const CWrittenSettings& sent, std::vector<tSettingChange>& changes);
};

// What a write found on the device just before its first changing request.
struct tDeviceFound {
    // What the write is about to overwrite, as the device holds it now.
    CWrittenSettings settings;
    // The records in force per port, when the write sends static records.
    std::vector<CFBCData::tNetworkParams> actualPorts;
    // A device without per-port records: the address it answers at now,
    // empty when it does not tell.
    std::wstring currentAddress;
    // Which unit answers now.
    tDeviceIdentity identity;
    // Another unit than the one last read answers: what it holds was never
    // read, so no change of it is named.
    bool otherUnit = false;
    // What the write would undo of what changed since the last read; empty
    // without a last read.
    std::vector<tSettingChange> changes;
};

}  // namespace Corvane
