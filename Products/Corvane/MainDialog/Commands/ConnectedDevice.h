#pragma once
// What the device behind the connection held when it was last read through
// it. A data set opened from a file carries the records of the device it
// was saved from: whether a write moves the connected device's address is
// judged against this record, never against the file's. Its settings are
// what a write holds against the device before it overwrites them: they
// stay the basis until the device is read again, also when a write, a
// restart or factory defaults end without a read-back, since the pages
// still show that read.

#include "Products/Corvane/Core/FBCData.h"
#include "Products/Corvane/Pages/Codecs/TCPIPCodec.h"
#include "Products/Corvane/Workers/LastRead.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvane {

class CConnectedDevice {
public:
    using tNetworkParams = CFBCData::tNetworkParams;
    using tBlockAddresses = CTCPIPCodec::tHeldAddresses;

    enum class ENAfterWorker { Remember, Keep, Forget };
    // What a worker's end tells of the connected device: a result that read
    // it anew is remembered. A failed or stopped command keeps the record:
    // what it may have changed is held against the read it started from. A
    // write that went through but whose device did not answer after it
    // forgets it (the device holds the written settings, which no read
    // confirmed), as does a failed read.
    static ENAfterWorker AfterWorker(UINT doneMessage, WPARAM result);

    // `data` was just read from the device the connection `key` names;
    // `block`, the addresses of a device without per-port records.
    void Remember(const std::wstring& key, const CFBCData& data, const std::optional<tBlockAddresses>& block = {});
    void Forget();
    // A write through the connection `key` names is about to send the
    // settings of `toWrite`: until the device is read again, finding them
    // there is no change made by another.
    void NoteSending(const std::wstring& key, const CFBCData& toWrite);
    // The write last noted as sending stopped after the device acknowledged
    // the settings of `kinds`: it holds them as sent.
    void NoteAcknowledged(const std::wstring& key, tSettingKinds kinds);
    // The device's actual per-port records, when it was read through the
    // connection `key` names; empty otherwise (nothing read, or read
    // through another connection).
    std::vector<tNetworkParams> HeldAt(const std::wstring& key) const;
    // The same for a device that keeps its addresses in its block.
    std::optional<tBlockAddresses> BlockHeldAt(const std::wstring& key) const;
    // The settings a write sends, as the device held them, and which unit
    // it was; null as above.
    const tLastRead* LastReadAt(const std::wstring& key) const;

private:
    std::wstring m_Key;
    std::vector<tNetworkParams> m_arrPorts;
    std::optional<tBlockAddresses> m_Block;
    std::optional<tLastRead> m_LastRead;
};

}  // namespace Corvane
