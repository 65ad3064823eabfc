// A write that the pages stop never ends in silence: the page holding the
// value that cannot be written is shown, its field pointed at with its
// balloon, and the status line names the field and the page. A write that
// would undo in silence what changed on the device since its last read,
// or that would go to another unit than the one read there, asks first.
#include "Products/Corvane/MainDialog/CorvaneDlg.h"

#include "Common/Communication/ConnectionBase.h"
#include "Common/Tessel/TesselExports.h"
#include "Products/Corvane/MainDialog/Commands/ChangedSettingsText.h"
#include "Products/Corvane/MainDialog/Commands/CommandQuestions.h"
#include "Products/Corvane/Pages/Codecs/ShownFields.h"
#include "Products/Corvane/Pages/Views/EthernetIPPage.h"
#include "Products/Corvane/Pages/Views/PageAppServices.h"

namespace Corvane {

namespace {

// Writing over another's change, or onto another unit, is the answer that
// loses data: Stop (No) is the default, and Escape gives it.
constexpr UINT kDeviceChangedBoxType = MB_YESNO | MB_ICONWARNING | CCommandQuestions::kSecondAnswerIsSafe;

}

bool CCorvaneDlg::ConfirmWriteOnDevice(const tDeviceFound& found)
{
    if (found.otherUnit) {
        if (!ConfirmWriteToOtherUnit(found))
            return false;
    } else if (!found.changes.empty()) {
        CString lines;
        const auto textOf = [this](const CString& key) { return Translate(key); };
        const auto changed = CChangedSettingsText::Lines(found.changes, ShownFields(), SettingsPages(), textOf);
        for (const CString& line : changed)
            lines += CString(L"\n- ") + line;
        CString text;
        text.Format(Translate(L"MSG_DEVICE_CHANGED_SINCE_READ").GetString(), lines.GetString());
        if (!AgreesTo(text, kDeviceChangedBoxType, Translate(L"TXT_WARNING_UPPER")))
            return false;
    }
    if (!ConfirmAddressChange(found))
        return false;
    NoteAddressAfterRestart(found);
    // The worker waits for this answer and then sends the data set as it stands.
    m_ConnectedDevice.NoteSending(ConnectedDeviceKey(), m_data);
    return true;
}

namespace {

// What tells the unit that answers from the one read, as the question says it.
CString OtherUnitText(const tUnitDifference& difference)
{
    using ENWhat = tUnitDifference::ENWhat;
    static constexpr std::pair<ENWhat, const wchar_t*> kKeys[] = {
        {ENWhat::SerialNumber, L"TXT_OTHER_UNIT_SERIAL_NUMBER"},
        {ENWhat::MacAddress, L"TXT_OTHER_UNIT_MAC_ADDRESS"},
        {ENWhat::MacAddresses, L"TXT_OTHER_UNIT_MAC_ADDRESSES"},
        {ENWhat::NetworkId, L"TXT_OTHER_UNIT_NETWORK_ID"},
    };
    CString text;
    for (const auto& [what, key] : kKeys) {
        if (what == difference.what)
            text.Format(CCorvaneDlg::Translate(key).GetString(), difference.now.c_str(), difference.before.c_str());
    }
    return text;
}

}

bool CCorvaneDlg::ConfirmWriteToOtherUnit(const tDeviceFound& found)
{
    const tLastRead* read = m_ConnectedDevice.LastReadAt(ConnectedDeviceKey());
    const CString location = m_pConnection ? CString(m_pConnection->DeviceLocation().c_str()) : CString();
    CString text;
    text.Format(Translate(L"MSG_OTHER_DEVICE_AT_ADDRESS").GetString(), location.GetString(),
                OtherUnitText(read != nullptr ? read->identity.DifferenceTo(found.identity) : tUnitDifference{})
                    .GetString());
    return AgreesTo(text, kDeviceChangedBoxType, Translate(L"TXT_WARNING_UPPER"));
}

// Every page of the program, as the question about the device's changes
// names them: those the device shows by their tab's title.
std::vector<CChangedSettingsText::tPage> CCorvaneDlg::SettingsPages() const
{
    std::vector<CChangedSettingsText::tPage> pages;
    for (const tPageEntry& entry : m_arrPageEntries) {
        if (entry.page != nullptr)
            pages.push_back({entry.title.c_str(), IsPageInSheet(entry.name), entry.page->WrittenWords(),
                             entry.page->WrittenSettings()});
    }
    return pages;
}

// What the pages show of the device read, where a page shows a field only
// on some devices.
tShownFields CCorvaneDlg::ShownFields() const
{
    return ShownFieldsOf({m_data, CPageAppServices::Capabilities(), m_data.SpecificTable.Words(), m_bExtendedPages,
                          m_bControllerPages,
                          IsPageInList(CEthernetIPPage::kPageKey)});
}

void CCorvaneDlg::ReportRefusedWrite(bool checkAgain)
{
    CSettingsPage* page = ActivePage();
    if (page == nullptr)
        return;
    // A page checked before it was shown was checked quietly: shown now,
    // its check points at the field.
    if (checkAgain)
        page->StoreIfDataPresent();
    const CString field = page->RefusedFieldName();
    // The page is named as its tab shows it, in the language in force.
    CString pageTitle;
    for (const tPageEntry& entry : m_arrPageEntries) {
        if (entry.page == page)
            pageTitle = entry.title.c_str();
    }
    CString text;
    if (field.IsEmpty())
        text.Format(Translate(L"STATE_WRITE_REFUSED_PAGE").GetString(), pageTitle.GetString());
    else
        text.Format(Translate(L"STATE_WRITE_REFUSED_FIELD").GetString(), field.GetString(), pageTitle.GetString());
    ShowStatus(text);
}

}  // namespace Corvane
