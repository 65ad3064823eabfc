#include "Products/Corvane/Workers/WriteSettingsWorker.h"

#include "Common/Communication/ConnectionBase.h"
#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Products/Corvane/Core/FBCData.h"
#include "Products/Corvane/Workers/DeviceDataReader.h"
#include "Products/Corvane/Workers/DeviceDataWriter.h"
#include "Products/Corvane/Workers/DeviceResetSteps.h"
#include "Products/Corvane/Workers/WorkerConnection.h"
#include "Products/Corvane/Workers/WorkerContext.h"
#include "Products/Corvane/Workers/WorkerMessages.h"
#include "Products/Corvane/Workers/WriteReadBack.h"

#include <string>

namespace Corvane {

namespace {

// Points the connection at the device's new address, if it took one; false
// when the connection could not follow it. The dialog names the address
// when it knows the port it is connected through, which records from a
// file of another device do not tell.
bool FollowDevice(CDeviceDataWriter& writer, const CFBCData& data)
{
    if (!data.IPAddrAfterRestart.IsEmpty())
        return writer.ReconnectAt(data.IPAddrAfterRestart.str());
    if (data.HasNetworkParams && data.NetworkParamsModified)
        return writer.ReconnectWithNewIPAddress();
    return true;
}

}

UINT CWriteSettingsWorker::DoneMessage() const { return CWorkerMessages::Get().WriteSettingsDone; }

// Nothing is sent before the device was read again and the user agreed to
// what the write would overwrite: a refusal keeps the device as it is.
std::optional<WPARAM> CWriteSettingsWorker::CheckDeviceUnchanged(CWorkerContext& context)
{
    const std::optional<tDeviceFound> found = CWriteReadBack(context).Read(context.LastRead());
    if (!found)
        return kResultFailed;
    if (!context.Prompt().ConfirmWrite(*found))
        return kResultCanceled;
    return std::nullopt;
}

WPARAM CWriteSettingsWorker::Run(CWorkerContext& context)
{
    CWorkerConnection connection(context);
    if (const auto refused = OpenForChange(context, connection, ENThreadAction::WriteSettings))
        return *refused;
    if (const auto refused = CheckDeviceUnchanged(context))
        return *refused;
    CDeviceResetSteps steps(context, connection);
    CDeviceDataWriter writer(context, steps);
    if (!writer.WriteAll())
        return WithAcknowledged(kResultFailed, writer.Acknowledged());
    const WPARAM flags = writer.StoreUnconfirmed() ? kStoreUnconfirmedFlag : 0;

    const CFBCData& data = context.Data();
    connection.CloseIfOpenedHere();
    const std::wstring locationBefore = context.Connection().DeviceLocation();
    // A connection that cannot follow the device to its new address would
    // only wait for it where it no longer is.
    if (context.IsTcpIp() && !FollowDevice(writer, data))
        return kResultWrittenNotFollowed | flags;
    // The settings are on the device: a device that does not answer after
    // its restart makes the write no failure. The data set keeps what was
    // written, and the dialog says where the device was looked for: at an
    // address it kept, a restarted device that boots longer than the wait
    // is told as the restart tells it.
    if (!connection.CheckConnection(CWorkerConnection::kChecksAfterRestart, true) || !connection.OpenIfClosed()) {
        const bool stayed = context.Connection().DeviceLocation() == locationBefore;
        return (writer.Restarted() && stayed ? kResultRestartedNotReached : kResultWrittenNotReached) | flags;
    }
    if (CDeviceDataReader(context).ReadAllDeviceData())
        return kResultSucceeded | flags;
    // Everything went to the device; only the read-back failed. The user
    // must not take the write for one that stopped halfway.
    context.Fail([why = data.DescriptionInLanguage, said = data.Description] {
        CString text;
        text.Format(GetLanguageText(L"MSG_WRITE_DONE_READ_BACK_FAILED"), (why ? why() : said).GetString());
        return text;
    });
    return kResultFailed;
}

}  // namespace Corvane
