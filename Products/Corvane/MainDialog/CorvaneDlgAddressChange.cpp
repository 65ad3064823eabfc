// The write's question when the settings move the device the program talks
// to onto other addresses, judged against what that device holds when the
// write reads it again just before writing; the address the write worker
// reconnects at after the device's restart, which the connection keeps from
// then on; what the device held when last read through the connection; and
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

// A stop sign with Yes and No. No is the default and Escape's answer: Enter
// or Escape alone must not move a device's address on a plant network.
constexpr UINT kChangedAddressBoxType = MB_YESNO | MB_ZELL_ICONSTOP | CCommandQuestions::kSecondAnswerIsSafe;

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

CTCPIPCodec CCorvaneDlg::BlockFound(const tDeviceFound& found) const
{
    const CCorvaneApp* app = GetCorvaneApp();
    std::vector<WORD> words = found.settings.Specific;
    CTCPIPCodec codec;
    codec.Load(CDeviceBlock(words.data(), static_cast<DWORD>(words.size())), m_bExtendedPages,
               app != nullptr && app->HasAutoIP(m_data.ArticleNo));
    return codec;
}

std::optional<CTCPIPCodec::tHeldAddresses> CCorvaneDlg::BlockHeldNow(const tDeviceFound& found) const
{
    if (found.settings.Specific.empty())
        return BlockHeldByConnectedDevice();
    const CTCPIPCodec codec = BlockFound(found);
    const auto length = static_cast<DWORD>(found.settings.Specific.size());
    CTCPIPCodec::tHeldAddresses held{codec.FixedAddress, 0, codec.IsFixedAddressMode(m_bExtendedPages, length)};
    // A device that does not say where it answers: where it answered at
    // the last read.
    if (IsValidIpText(found.currentAddress))
        held.current = IpTextToUInt(found.currentAddress);
    else if (const auto read = BlockHeldByConnectedDevice())
        held.current = read->current;
    return held;
}

bool CCorvaneDlg::BlockWriteMovesConnection(const CTCPIPPage& page,
                                            const std::optional<CTCPIPCodec::tHeldAddresses>& held) const
{
    return CTCPIPCodec::MovesConnection(IpTextToUInt(page.GetFixedAddressText().str()), page.UsesFixedAddress(),
                                        held, ConnectionAddress().str());
}

bool CCorvaneDlg::ReportsChangedAddress(const tDeviceFound& found) const
{
    // Per-port records: only a move of the address the connection uses, or
    // of how that port gets its address, loses the connection.
    if (m_data.HasNetworkParams)
        return m_data.NetworkParamsModified &&
               CNetworkParamCodec::PortMovingConnection(m_data, found.actualPorts, ConnectionAddress().str());
    // The block's addresses come from a file as readily as from the device:
    // the move is judged against what the device holds. A mask or gateway
    // typed on the page asks as well.
    const CTCPIPPage* page = ShownTCPIPPage(Page(CTCPIPPage::kPageKey));
    return page != nullptr && (BlockWriteMovesConnection(*page, BlockHeldNow(found)) || page->HasChangedAddresses());
}

CString CCorvaneDlg::SourceText(WORD code) const
{
    const CCorvaneApp* app = GetCorvaneApp();
    return app != nullptr ? app->GetIPAddressSourceText(code) : CString();
}

CString CCorvaneDlg::ChangedAddressQuestion(const tDeviceFound& found) const
{
    CString from, to;
    if (m_data.HasNetworkParams) {
        const auto port =
            CNetworkParamCodec::PortMovingConnection(m_data, found.actualPorts, ConnectionAddress().str());
        if (port) {
            const CFBCData::tNetworkParams& fixed = *m_data.GetStaticNetworkParams(*port);
            const bool fixedAddress =
                fixed.wIPAddressSource == CNetworkParamCodec::kFixedSourceCode && IsValidIpText(fixed.strIPAddress);
            to = fixedAddress ? CString(NormalizeIpText(fixed.strIPAddress).c_str()) : SourceText(fixed.wIPAddressSource);
            if (*port < found.actualPorts.size() && found.actualPorts[*port].wIPAddressSource != fixed.wIPAddressSource) {
                from = SourceText(found.actualPorts[*port].wIPAddressSource);
                if (fixedAddress)
                    to = SourceText(fixed.wIPAddressSource) + L" " + to;
            }
        }
    } else if (const CTCPIPPage* page = ShownTCPIPPage(Page(CTCPIPPage::kPageKey))) {
        to = page->UsesFixedAddress() ? page->GetFixedAddressText() : page->GetAddressSourceText();
        const auto held = BlockHeldNow(found);
        if (held && held->fixedSource != page->UsesFixedAddress()) {
            from = SourceText(held->fixedSource ? CNetworkParamCodec::kFixedSourceCode
                                                : CTCPIPCodec::SourceCode(BlockFound(found).Source));
            if (page->UsesFixedAddress())
                to = SourceText(CNetworkParamCodec::kFixedSourceCode) + L" " + to;
        }
    }
    CString text;
    // Only the source changes where the address stays: both are named.
    if (!from.IsEmpty())
        text.Format(Translate(L"MSG_WRITE_CHANGED_IP_SOURCE_TCPIP").GetString(), ArticleOfCommonPage().GetString(),
                    ConnectionAddress().GetString(), from.GetString(), to.GetString());
    else
        text.Format(Translate(L"MSG_WRITE_CHANGED_IP_TCPIP").GetString(), ArticleOfCommonPage().GetString(),
                    ConnectionAddress().GetString(), to.GetString());
    return text;
}

bool CCorvaneDlg::ConfirmAddressChange(const tDeviceFound& found)
{
    if (!IsTcpIpConnection() || g_StartupOptions.ChangeIPMode || !ReportsChangedAddress(found))
        return true;
    return AgreesTo(ChangedAddressQuestion(found), kChangedAddressBoxType, Translate(L"TXT_WARNING_UPPER"));
}

void CCorvaneDlg::NoteAddressAfterRestart(const tDeviceFound& found)
{
    m_data.IPAddrAfterRestart.Empty();
    if (!IsTcpIpConnection())
        return;
    // The port the connection goes through is known from what the device
    // holds: the connection follows that port's new fixed address, also
    // when the records come from a file of another device.
    if (m_data.HasNetworkParams) {
        if (m_data.NetworkParamsModified)
            m_data.IPAddrAfterRestart =
                CNetworkParamCodec::AddressAfterWrite(m_data, found.actualPorts, ConnectionAddress().str()).c_str();
        return;
    }
    const CTCPIPPage* page = ShownTCPIPPage(Page(CTCPIPPage::kPageKey));
    const auto held = BlockHeldNow(found);
    if (page == nullptr || !page->UsesFixedAddress() || !BlockWriteMovesConnection(*page, held))
        return;
    // Only a connection through the device's current address follows it; a
    // connection by name or through another address is left alone. That
    // address is the one the device holds, never a file's.
    const CString connected = ConnectionAddress();
    const bool throughCurrent = IsValidIpText(connected.str()) &&
                                (!held || held->current == 0 || IpTextToUInt(connected.str()) == held->current);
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
