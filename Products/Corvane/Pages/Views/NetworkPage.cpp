#include "Products/Corvane/Pages/Views/NetworkPage.h"

#include "Products/Corvane/Pages/Views/Res/DevicePageIds.h"

namespace Corvane {

using namespace DevicePageIds;

static_assert(kDomainNameEdit == kHostNameEdit + 1, "the name edits are one range");

BEGIN_MESSAGE_MAP(CNetworkPage, CTextedSettingsPage)
    ON_CONTROL_RANGE(EN_CHANGE, kHostNameEdit, kDomainNameEdit, OnNameChanged)
END_MESSAGE_MAP()

CNetworkPage::CNetworkPage() : CCodecSettingsPage(kNetworkTemplate, 0)
{
    m_strPageKey = kPageKey;
}

void CNetworkPage::LoadFromDeviceData()
{
    CDeviceBlock block = DeviceBlock();
    if (!block.IsPresent())
        return;
    m_Codec.Load(block);
    // A field the device filled to all 32 bytes is shown and kept whole
    // until the user changes it.
    m_strHostName = CString(m_Codec.HostName.c_str());
    m_strDomainName = CString(m_Codec.DomainName.c_str());
    RefreshView();
}

bool CNetworkPage::StoreToDeviceData()
{
    CDeviceBlock block = DeviceBlock();
    if (!block.IsPresent())
        return false;
    ApplyView();
    m_Codec.HostName = m_strHostName.str();
    m_Codec.DomainName = m_strDomainName.str();
    if (!ValidateAll())
        return false;
    return m_Codec.Store(block);
}

void CNetworkPage::DoDataExchange(CDataExchange* dx)
{
    CCouplerSettingsPageBase::DoDataExchange(dx);
    DDX_Text(dx, kHostNameEdit, m_strHostName);
    CheckNameLength(dx, m_strHostName, m_Codec.LoadedHostName());
    DDX_Text(dx, kDomainNameEdit, m_strDomainName);
    CheckNameLength(dx, m_strDomainName, m_Codec.LoadedDomainName());
}

// The edit holds typing to 31 characters; the name the device gave is no
// typing of the user's and passes as it is.
void CNetworkPage::CheckNameLength(CDataExchange* dx, const CString& name, const std::wstring& deviceName)
{
    if (dx->m_bSaveAndValidate && name.str() == deviceName)
        return;
    DDV_MaxChars(dx, name, static_cast<int>(CNetworkIdCodec::kMaxChars));
}

void CNetworkPage::ApplyTexts()
{
    SetDlgItemText(kHostNameLabel, Text(L"LBL_HOSTNAME"));
    SetDlgItemText(kDomainNameLabel, Text(L"LBL_DOMAINNAME"));
    SetDlgItemText(kNetworkInfo, Text(L"LBL_NETID_INFO"));
    for (int edit : {kHostNameEdit, kDomainNameEdit})
        GetDlgItem(edit)->SetFont(&GetPageFont());
    AddTooltip(kHostNameEdit, L"TT_HOSTNAME_BODY", L"TT_HOSTNAME_HDR");
    AddTooltip(kDomainNameEdit, L"TT_DOMAINNAME_BODY", L"TT_DOMAINNAME_HDR");
}

void CNetworkPage::OnNameChanged(UINT id)
{
    if (!IsUpdating()) {
        m_bTyping = true;
        CheckName(id);
        m_bTyping = false;
    }
    NotifySettingsChanged(1);
}

bool CNetworkPage::ValidateAll()
{
    return IsUpdating() || (CheckName(kHostNameEdit) && CheckName(kDomainNameEdit));
}

bool CNetworkPage::CheckName(UINT editId)
{
    const bool host = editId == static_cast<UINT>(kHostNameEdit);
    const bool live = IsActive() && !ArePagesSuspended() && GetSafeHwnd() != nullptr;
    CString name = host ? m_strHostName : m_strDomainName;
    if (live)
        GetDlgItemText(static_cast<int>(editId), name);
    if (CNetworkIdCodec::CanHold(name.str(), host ? m_Codec.LoadedHostName() : m_Codec.LoadedDomainName()))
        return true;
    const CString title = Text(host ? L"TT_HOSTNAME_HDR" : L"TT_DOMAINNAME_HDR");
    NoteRefusedField(title);
    if (!live)
        return false;
    // Typing goes on where it is; a check before leaving or writing puts
    // the caret into the field.
    if (!m_bTyping)
        GotoDlgCtrl(GetDlgItem(static_cast<int>(editId)));
    CString text;
    text.Format(Text(L"MSG_NAME_CHARACTERS_NOT_HELD").GetString(), static_cast<int>(CNetworkIdCodec::kMaxChars));
    ShowBalloon(title, text, editId);
    return false;
}

}  // namespace Corvane
