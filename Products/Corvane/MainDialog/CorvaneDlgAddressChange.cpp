// The write's question when the settings move the device the program talks
// to onto other addresses, judged against what that device held when last
// read through the connection; the address the write worker reconnects at
// after the device's restart, which the connection keeps from then on; and
// the addresses the TCP/IP page is handed after a read.
#include "Products/Corvane/MainDialog/CorvaneDlg.h"

#include "Common/Communication/ConnectionBase.h"
#include "Common/SystemHelper/Values/StringUtils.h"
#include "Common/Tessel/TesselExports.h"
#include "Products/Corvane/App/CorvaneApp.h"
#include "Products/Corvane/MainDialog/Commands/CommandQuestions.h"
#include "Products/Corvane/Pages/Codecs/NetworkParamCodec.h"
#include "Products/Corvane/Pages/Views/TCPIPPage.h"
#include "Products/Corvane/Core/StartupOptions.h"

namespace Corvane {

namespace {

// A warning with Yes and No. No is the default and Escape's answer: Enter
// or Escape alone must not move a device's address on a plant network.
constexpr UINT kChangedAddressBoxType = 84 | CCommandQuestions::kSecondAnswerIsSafe;

CTCPIPPage* ShownTCPIPPage(CSettingsPage* page)
{
    auto* tcpip = dynamic_cast<CTCPIPPage*>(page);
    return tcpip != nullptr && tcpip->IsInSheet() ? tcpip : nullptr;
}

}

std::wstring CCorvaneDlg::ConnectedDeviceKey() const
{
    // Another port at the same address may be another device (a gateway's,
    // or a simulated one).
    if (!m_pConnection || !IsTcpIpConnection())
        return {};
    return ConnectionAddress().str() + L":" + m_pConnection->GetSettingsValue(L"ServicePort");
}

std::vector<CFBCData::tNetworkParams> CCorvaneDlg::HeldByConnectedDevice() const
{
    return m_ConnectedDevice.HeldAt(ConnectedDeviceKey());
}

std::optional<CTCPIPCodec::tHeldAddresses> CCorvaneDlg::BlockHeldByConnectedDevice() const
{
    return m_ConnectedDevice.BlockHeldAt(ConnectedDeviceKey());
}

bool CCorvaneDlg::BlockWriteMovesConnection(const CTCPIPPage& page) const
{
    return CTCPIPCodec::MovesConnection(IpTextToUInt(page.GetFixedAddressText().str()), page.UsesFixedAddress(),
                                        BlockHeldByConnectedDevice(), ConnectionAddress().str());
}

bool CCorvaneDlg::ReportsChangedAddress() const
{
    // Per-port records: only a move of the address the connection uses, or
    // of how that port gets its address, loses the connection.
    if (m_data.HasNetworkParams)
        return m_data.NetworkParamsModified &&
               CNetworkParamCodec::PortMovingConnection(m_data, HeldByConnectedDevice(), ConnectionAddress().str());
    // The block's addresses come from a file as readily as from the device:
    // the move is judged against the connected device's record. A mask or
    // gateway typed on the page asks as well.
    const CTCPIPPage* page = ShownTCPIPPage(Page(CTCPIPPage::kPageKey));
    return page != nullptr && (BlockWriteMovesConnection(*page) || page->HasChangedAddresses());
}

CString CCorvaneDlg::AddressAfterWriteText() const
{
    if (!m_data.HasNetworkParams) {
        const CTCPIPPage* page = ShownTCPIPPage(Page(CTCPIPPage::kPageKey));
        if (page == nullptr)
            return CString();
        return page->UsesFixedAddress() ? page->GetFixedAddressText() : page->GetAddressSourceText();
    }
    const auto port =
        CNetworkParamCodec::PortMovingConnection(m_data, HeldByConnectedDevice(), ConnectionAddress().str());
    if (!port)
        return CString();
    // A server hands out the address: the question names the server.
    const CFBCData::tNetworkParams& fixed = *m_data.GetStaticNetworkParams(*port);
    if (fixed.wIPAddressSource == CNetworkParamCodec::kFixedSourceCode && IsValidIpText(fixed.strIPAddress))
        return NormalizeIpText(fixed.strIPAddress).c_str();
    const CCorvaneApp* app = GetCorvaneApp();
    return app != nullptr ? app->GetIPAddressSourceText(fixed.wIPAddressSource) : CString();
}

bool CCorvaneDlg::ConfirmAddressChange()
{
    if (!IsTcpIpConnection() || g_StartupOptions.ChangeIPMode || !ReportsChangedAddress())
        return true;
    CString text;
    text.Format(Translate(L"MSG_WRITE_CHANGED_IP_TCPIP").GetString(), ArticleOfCommonPage().GetString(),
                ConnectionAddress().GetString(), AddressAfterWriteText().GetString());
    return ZELLMessageBox(text, kChangedAddressBoxType, Translate(L"TXT_WARNING_UPPER"), 0) == IDYES;
}

void CCorvaneDlg::NoteAddressAfterRestart()
{
    m_data.IPAddrAfterRestart.Empty();
    if (!IsTcpIpConnection())
        return;
    // The port the connection goes through is known from the device's last
    // read: the connection follows that port's new fixed address, also when
    // the records come from a file of another device.
    if (m_data.HasNetworkParams) {
        if (m_data.NetworkParamsModified)
            m_data.IPAddrAfterRestart =
                CNetworkParamCodec::AddressAfterWrite(m_data, HeldByConnectedDevice(), ConnectionAddress().str()).c_str();
        return;
    }
    const CTCPIPPage* page = ShownTCPIPPage(Page(CTCPIPPage::kPageKey));
    if (page == nullptr || !page->UsesFixedAddress() || !BlockWriteMovesConnection(*page))
        return;
    // Only a connection through the device's current address follows it; a
    // connection by name or through another address is left alone. That
    // address is the one last read through the connection, never a file's.
    const CString connected = ConnectionAddress();
    const auto held = BlockHeldByConnectedDevice();
    const bool throughCurrent = IsValidIpText(connected.str()) &&
                                (!held || IpTextToUInt(connected.str()) == held->current);
    const CString fixed = page->GetFixedAddressText();
    if (throughCurrent && fixed != connected)
        m_data.IPAddrAfterRestart = fixed;
}

void CCorvaneDlg::NoteConnectedDevice(UINT doneMessage, WPARAM result)
{
    switch (CConnectedDevice::AfterWorker(doneMessage, result)) {
    case CConnectedDevice::ENAfterWorker::Remember:
        if (m_bDataValid) {
            m_ConnectedDevice.Remember(ConnectedDeviceKey(), m_data, BlockAddressesRead());
            break;
        }
        [[fallthrough]];
    case CConnectedDevice::ENAfterWorker::Forget:
        m_ConnectedDevice.Forget();
        break;
    case CConnectedDevice::ENAfterWorker::Keep:
        break;
    }
}

std::optional<CTCPIPCodec::tHeldAddresses> CCorvaneDlg::BlockAddressesRead() const
{
    // The page was just loaded from the block the device sent.
    const CTCPIPPage* page = ShownTCPIPPage(Page(CTCPIPPage::kPageKey));
    if (m_data.HasNetworkParams || page == nullptr)
        return std::nullopt;
    return CTCPIPCodec::tHeldAddresses{IpTextToUInt(page->GetFixedAddressText().str()),
                                       IpTextToUInt(m_data.IPAddrCurrent.str()), page->UsesFixedAddress()};
}

void CCorvaneDlg::FollowMovedConnection()
{
    if (!m_pConnection || ConnectionAddress() == m_strAddressAtWorkerStart)
        return;
    // The write moved the connection to the device's new address: it is the
    // connection's address from now on, for the settings dialog (which
    // starts from the stored settings, and restores them on Cancel) and the
    // next start alike.
    m_pConnection->SaveSettings();
    ShowConnectionText();
}

void CCorvaneDlg::HandAddressesToTCPIPPage()
{
    auto* page = dynamic_cast<CTCPIPPage*>(Page(CTCPIPPage::kPageKey));
    if (page == nullptr || m_data.HasNetworkParams)
        return;
    page->SetCurrentAddresses(m_data.IPAddrEEPROM, m_data.IPAddrCurrent, m_data.SubnetMask, m_data.GatewayAddr,
                              CString(), CString());
    page->SetAddressSource(m_bHasDIPSwitch, m_data.HasDIPSwitches, m_data.DIPSwitchValue);
}

CString CCorvaneDlg::TCPIPAddressSourceText() const
{
    const auto* page = dynamic_cast<const CTCPIPPage*>(Page(CTCPIPPage::kPageKey));
    return page != nullptr ? page->GetAddressSourceText() : CString();
}

}  // namespace Corvane
