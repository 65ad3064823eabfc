#include "Products/Corvane/MainDialog/Commands/ConnectedDevice.h"

#include "Products/Corvane/Workers/WorkerJob.h"
#include "Products/Corvane/Workers/WorkerMessages.h"

namespace Corvane {

CConnectedDevice::ENAfterWorker CConnectedDevice::AfterWorker(UINT doneMessage, WPARAM result)
{
    const CWorkerMessages& messages = CWorkerMessages::Get();
    const WPARAM outcome = CWorkerJob::Outcome(result);
    // Formatting and extracting the file system move no address.
    if (doneMessage == messages.ResetFileSystemDone || outcome == CWorkerJob::kResultCanceled)
        return ENAfterWorker::Keep;
    const bool readsBack = doneMessage == messages.IdentifyDone || doneMessage == messages.WriteSettingsDone ||
                           doneMessage == messages.SoftwareResetDone || doneMessage == messages.FactoryDefaultsDone;
    if (!readsBack)
        return ENAfterWorker::Forget;
    if (outcome == CWorkerJob::kResultSucceeded)
        return ENAfterWorker::Remember;
    // A write, a restart or factory defaults that failed (or left the
    // device to restart, or restarted it without reaching it after) leave
    // the pages on the last read: it stays the basis, and what the device
    // holds other than it and than what this program sent is asked about
    // before the next write.
    const bool keepsPages = outcome == CWorkerJob::kResultFailed || outcome == CWorkerJob::kResultStarted ||
                            outcome == CWorkerJob::kResultRestartedNotReached;
    return keepsPages && doneMessage != messages.IdentifyDone ? ENAfterWorker::Keep : ENAfterWorker::Forget;
}

void CConnectedDevice::Remember(const std::wstring& key, const CFBCData& data,
                                const std::optional<tBlockAddresses>& block)
{
    m_Key = key;
    m_arrPorts.clear();
    for (DWORD port = 0; data.HasNetworkParams && port < data.GetEthernetPortCount(); ++port)
        m_arrPorts.push_back(*data.GetActualNetworkParams(port));
    m_Block = data.HasNetworkParams ? std::nullopt : block;
    m_LastRead = tLastRead::Of(data);
}

void CConnectedDevice::Forget()
{
    m_Key.clear();
    m_arrPorts.clear();
    m_Block.reset();
    m_LastRead.reset();
}

std::vector<CConnectedDevice::tNetworkParams> CConnectedDevice::HeldAt(const std::wstring& key) const
{
    if (key != m_Key)
        return {};
    return m_arrPorts;
}

std::optional<CConnectedDevice::tBlockAddresses> CConnectedDevice::BlockHeldAt(const std::wstring& key) const
{
    if (key != m_Key)
        return std::nullopt;
    return m_Block;
}

void CConnectedDevice::NoteSending(const std::wstring& key, const CFBCData& toWrite)
{
    if (key == m_Key && m_LastRead)
        m_LastRead->sentSince.push_back({CWrittenSettings::Of(toWrite)});
}

void CConnectedDevice::NoteAcknowledged(const std::wstring& key, tSettingKinds kinds)
{
    if (key == m_Key && m_LastRead && !m_LastRead->sentSince.empty())
        m_LastRead->sentSince.back().acknowledged |= kinds;
}

const tLastRead* CConnectedDevice::LastReadAt(const std::wstring& key) const
{
    return key == m_Key && m_LastRead ? &*m_LastRead : nullptr;
}

}  // namespace Corvane
