#pragma once
// What the device behind the connection held when it was last read through
// it. A data set opened from a file carries the records of the device it
// was saved from: whether a write moves the connected device's address is
// judged against this record, never against the file's. Its settings are
// what a write holds against the device before it overwrites them.

#include "Products/Corvane/Core/FBCData.h"
#include "Products/Corvane/Pages/Codecs/TCPIPCodec.h"
#include "Products/Corvane/Workers/WrittenSettings.h"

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
    // it anew is remembered; one that cannot have changed it keeps the
    // record; one that may have changed it unread (a failure, a write the
    // device did not answer after, factory defaults left to restart) forgets it.
    static ENAfterWorker AfterWorker(UINT doneMessage, WPARAM result);

    // `data` was just read from the device the connection `key` names;
    // `block`, the addresses of a device without per-port records.
    void Remember(const std::wstring& key, const CFBCData& data, const std::optional<tBlockAddresses>& block = {});
    void Forget();
    // The device's actual per-port records, when it was read through the
    // connection `key` names; empty otherwise (nothing read, or read
    // through another connection).
    std::vector<tNetworkParams> HeldAt(const std::wstring& key) const;
    // The same for a device that keeps its addresses in its block.
    std::optional<tBlockAddresses> BlockHeldAt(const std::wstring& key) const;
    // The settings a write sends, as the device held them; null as above.
    const CWrittenSettings* SettingsHeldAt(const std::wstring& key) const;

private:
    std::wstring m_Key;
    std::vector<tNetworkParams> m_arrPorts;
    std::optional<tBlockAddresses> m_Block;
    std::optional<CWrittenSettings> m_Settings;
};

}  // namespace Corvane
