#include "Common/PelorusDLL/Dialogs/SettingsFormBase.h"

#include "Common/Communication/ConnectionBase.h"
#include "Common/PelorusDLL/Dialogs/DialogControls.h"
#include "Common/PelorusDLL/Dialogs/DialogIds.h"
#include "Common/PelorusDLL/Dialogs/TSLX.h"
#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Platform/Base/Format.h"
#include "Platform/Controls/CommCtrl.h"

#include <algorithm>
#include <limits>

BEGIN_MESSAGE_MAP(CSettingsFormBase, CDialog)
    ON_WM_SHOWWINDOW()
    ON_EN_CHANGE(PelorusIds::kTimeoutEdit, OnTimeoutChanged)
    ON_EN_CHANGE(PelorusIds::kRestartEdit, OnRestartChanged)
END_MESSAGE_MAP()

CSettingsFormBase::CSettingsFormBase(UINT templateId, ZELL::CConnectionBase* connection, CWnd* parent)
    : CDialog(templateId, parent), m_connection(connection)
{
    CDialogControls::Register();
}

BOOL CSettingsFormBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    ApplyMainFont();
    return TRUE;
}

void CSettingsFormBase::ApplyMainFont()
{
    TSLX::GetMainLogfont(&m_logFont);
    m_font.DeleteObject();
    if (!m_font.CreateFontIndirect(&m_logFont))
        return;
    SetFont(&m_font);
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        child->SetFont(&m_font);
}

void CSettingsFormBase::ResetToDefault()
{
    if (m_connection == nullptr)
        return;
    m_connection->SetSettingsToDefault();
    FillFromSettings();
}

void CSettingsFormBase::SetConnection(ZELL::CConnectionBase* connection) { m_connection = connection; }

void CSettingsFormBase::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    if (show)
        FillFromSettings();
}

void CSettingsFormBase::SetLabelTexts(std::initializer_list<std::pair<int, const wchar_t*>> texts)
{
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, GetLanguageText(key));
}

ZELL::tSettingsRange CSettingsFormBase::SecondsTaken(ZELL::tSettingsRange stored, std::uint32_t perSecond)
{
    const std::uint32_t lowest = stored.lowest / perSecond + (stored.lowest % perSecond != 0 ? 1 : 0);
    return {std::max<std::uint32_t>(lowest, 1), stored.highest / perSecond};
}

namespace {

// The marks that group thousands: the comma a spin shows, and the blanks of
// the locales that group with a space, a no-break space or a narrow one.
constexpr wchar_t kGroupMarks[] = L", \u00A0\u202F";
// What may stand around the number.
constexpr wchar_t kBlanks[] = L" \t\u00A0\u202F";

}

std::optional<long long> CSettingsFormBase::ShownNumber(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::wstring::npos)
        return std::nullopt;
    const std::wstring shown = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
    // One number groups with one mark: the first one found.
    const std::size_t firstMark = shown.find_first_of(kGroupMarks);
    const wchar_t mark = firstMark != std::wstring::npos ? shown[firstMark] : L'\0';
    long long value = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A mark stands before each group of three digits after the first
        // group, which has one to three: "1,000" and "1 000" are a thousand,
        // "10,5" and "10 5" none.
        const bool groupStart = firstMark != std::wstring::npos && i >= firstMark && (shown.size() - i) % 4 == 0;
        if (shown[i] == mark) {
            if (!groupStart || i == 0 || firstMark > 3)
                return std::nullopt;
            continue;
        }
        if (groupStart || shown[i] < L'0' || shown[i] > L'9')
            return std::nullopt;
        // However many digits follow, the value stays above every field's.
        value = std::min<long long>(value * 10 + (shown[i] - L'0'), std::numeric_limits<std::uint32_t>::max() + 1ll);
    }
    return value;
}

void CSettingsFormBase::SetSpinRanges()
{
    for (const tTimeoutField& field : {TimeoutField(), RestartField()}) {
        const long long top = std::min<long long>(field.spinTop, field.seconds.highest);
        SendDlgItemMessage(field.spin, UDM_SETRANGE32, static_cast<WPARAM>(field.seconds.lowest),
                           static_cast<LPARAM>(top));
    }
}

bool CSettingsFormBase::ValidateTimeouts(std::uint32_t& timeoutSeconds, std::uint32_t& restartSeconds)
{
    return ValidateTimeout(TimeoutField(), timeoutSeconds) && ValidateTimeout(RestartField(), restartSeconds);
}

bool CSettingsFormBase::ValidateTimeout(const tTimeoutField& field, std::uint32_t& seconds)
{
    CString text;
    GetDlgItemText(field.edit, text);
    const std::optional<long long> value = ShownNumber(text.GetString());
    if (value && field.seconds.Holds(*value)) {
        seconds = static_cast<std::uint32_t>(*value);
        return true;
    }
    if (value && *value > field.seconds.highest)
        AfxMessageBox(FormatW(GetLanguageText(L"CSD_MSG_INVALID_TIMOUT_MAX").GetString(),
                              field.seconds.highest)
                          .c_str(),
                      MB_OK | MB_ICONWARNING);
    else
        AfxMessageBox(GetLanguageText(L"CSD_MSG_INVALID_TIMOUT_MIN"), MB_OK | MB_ICONWARNING);
    CWnd* edit = GetDlgItem(field.edit);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    return false;
}

void CSettingsFormBase::CheckChangedTimeout(const tTimeoutField& field)
{
    std::uint32_t seconds = 0;
    if (!m_initialising)
        ValidateTimeout(field, seconds);
}
