// Every field key a page's codec declares for its words is the key of the
// field that writes them on the page: the control whose tip it heads, or
// whose text it is. Each such control is changed as a user changes it, the
// page stores, and the declared words must have changed; a key that names
// another field of the page (the priority word named with the activation
// time's title) changes other words and fails.
#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Products/Corvane/Pages/Codecs/ProtocolCodec.h"
#include "Products/Corvane/Pages/Codecs/SntpCodec.h"
#include "Products/Corvane/Pages/Codecs/TransmissionCodec.h"
#include "Products/Corvane/Pages/Views/EthernetIPPage.h"
#include "Products/Corvane/Pages/Views/ModbusPage.h"
#include "Products/Corvane/Pages/Views/ModbusParamPage.h"
#include "Products/Corvane/Pages/Views/NetworkPage.h"
#include "Products/Corvane/Pages/Views/ProtocolPage.h"
#include "Products/Corvane/Pages/Views/SntpPage.h"
#include "Products/Corvane/Pages/Views/TCPIPPage.h"
#include "Products/Corvane/Pages/Views/Tests/Rigs/ServicePageRig.h"
#include "Products/Corvane/Pages/Views/TransmissionPage.h"

#include <cwctype>
#include <functional>
#include <memory>
#include <string>

namespace Corvane {

using PageViewTest::CDriven;

namespace {

struct tPageCase {
    const char* name;
    std::function<std::unique_ptr<CCouplerSettingsPageBase>()> make;
    bool controller;
};

template <class TPage>
std::unique_ptr<CCouplerSettingsPageBase> Make()
{
    return std::make_unique<CDriven<TPage>>();
}

const tPageCase kPages[] = {
    {"transmission", Make<CTransmissionPage>, false},
    {"SNTP", Make<CSntpPage>, false},
    {"MODBUS", Make<CModbusPage>, false},
    {"protocols", Make<CProtocolPage>, false},
    {"EtherNet/IP", Make<CEthernetIPPage>, true},
    {"MODBUS parameters", Make<CModbusParamPage>, false},
    {"a controller's MODBUS parameters", Make<CModbusParamPage>, true},
    {"TCP/IP", Make<CTCPIPPage>, false},
    {"network name", Make<CNetworkPage>, false},
};

std::wstring ClassOf(HWND control)
{
    wchar_t name[64] = {};
    ::GetClassNameW(control, name, 64);
    return name;
}

// The text a user would type to change a field's value: a number one more
// (or less), an address with another last part.
std::wstring Changed(const std::wstring& text)
{
    const std::size_t last = text.find_last_not_of(L"0123456789");
    const std::wstring head = last == std::wstring::npos ? std::wstring() : text.substr(0, last + 1);
    const std::wstring digits = text.substr(head.size());
    if (digits.empty())
        return text + L"1";
    const unsigned long value = std::stoul(digits);
    return head + std::to_wstring(value > 1 ? value - 1 : value + 1);
}

// Changes the control as a user does.
void Change(ServicePageTest::CRig& rig, UINT id)
{
    UiTest::CDialogDriver driver = rig.Driver();
    const int control = static_cast<int>(id);
    const std::wstring kind = ClassOf(driver.Control(control));
    if (kind == L"Button") {
        rig.Click(control);
    } else if (kind == L"Edit") {
        rig.Replace(control, Changed(driver.Text(control)));
    } else if (kind == L"ComboBox") {
        const int selected = rig.Selection(control);
        rig.Choose(control, selected > 0 ? selected - 1 : 1);
    } else {
        ADD_FAILURE() << "control " << id << " is neither a switch, an edit nor a list";
    }
}

bool IsField(HWND control)
{
    const std::wstring kind = ClassOf(control);
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    return ::IsWindowVisible(control) && ::IsWindowEnabled(control) &&
           (kind == L"Edit" || kind == L"ComboBox" || (kind == L"Button" && (style & 0x0F) != BS_GROUPBOX));
}

// The fields a key names on the page: by their tip, or by their text (a
// switch), or as the label before them.
std::vector<UINT> Named(const CCouplerSettingsPageBase& page, const wchar_t* key)
{
    std::vector<UINT> fields;
    for (UINT id : page.ControlsTitled(key)) {
        if (IsField(::GetDlgItem(page.GetSafeHwnd(), static_cast<int>(id))))
            fields.push_back(id);
    }
    const std::wstring text = GetLanguageText(key).str();
    for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t shown[256] = {};
        ::GetWindowTextW(child, shown, 256);
        if (shown != text)
            continue;
        HWND field = child;
        while (field != nullptr && !IsField(field) && (field == child || ClassOf(field) != L"Edit"))
            field = ::GetWindow(field, GW_HWNDNEXT);
        if (field != nullptr)
            fields.push_back(static_cast<UINT>(::GetDlgCtrlID(field)));
    }
    return fields;
}

// Every field of the page, the switches last: one may disable the fields it heads.
std::vector<UINT> Fields(const CCouplerSettingsPageBase& page)
{
    std::vector<UINT> values;
    std::vector<UINT> switches;
    for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (IsField(child))
            (ClassOf(child) == L"Button" ? switches : values).push_back(static_cast<UINT>(::GetDlgCtrlID(child)));
    }
    values.insert(values.end(), switches.begin(), switches.end());
    return values;
}

// The bits of the block that changing `fields` and storing changes.
std::vector<WORD> ChangedBy(ServicePageTest::CRig& rig, CCouplerSettingsPageBase& page, const std::vector<UINT>& fields)
{
    std::vector<WORD> changed(PageViewTest::CPageViewRig::kBlockWords, 0);
    for (UINT id : fields) {
        // A switch of three states may pass one that writes nothing.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::vector<WORD> before = rig.Words();
            Change(rig, id);
            page.StoreIfDataPresent();
            const std::vector<WORD> after = rig.Words();
            for (std::size_t index = 0; index < changed.size(); ++index)
                changed[index] |= static_cast<WORD>(before[index] ^ after[index]);
            if (after != before)
                break;
        }
    }
    return changed;
}

WORD Within(const std::vector<WORD>& bits, const tDeviceWords& declared)
{
    WORD within = 0;
    for (DWORD index = declared.first; index < declared.first + declared.count; ++index)
        within |= static_cast<WORD>(bits[index] & declared.mask);
    return within;
}

}

TEST(DeclaredFieldKeys, EachDeclaredKeyIsTheFieldThatWritesItsWords)
{
    for (const tPageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        ServicePageTest::CRig rig;
        // Values every field takes: HTTPS offered, a web port, an SNTP server, the bandwidth limit
        // on (its fields enabled) with a task priority.
        rig.m_Block[CProtocolCodec::kFeatureWord] = CProtocolCodec::kHttpsAvailableBit;
        rig.m_Block[CProtocolCodec::kWideHttpPortWord] = 80;
        rig.m_Block[CSntpCodec::kAddressWord] = 0x000A;
        rig.m_Block[CSntpCodec::kAddressWord + 1] = 0x0900;
        rig.m_Block[CTransmissionCodec::kModeWord] = CTransmissionCodec::kBandwidthLimitBit;
        rig.m_Block[CTransmissionCodec::kPriorityWord] = 2;
        std::unique_ptr<CCouplerSettingsPageBase> page = c.make();
        rig.Show(*page, true, c.controller);
        page->StoreIfDataPresent();
        // What the page shows of the rig's device: a field it hides names nothing.
        tShownFields device;
        device.wideFormat = true;
        device.controllerFields = c.controller;
        device.httpsAvailable = true;
        // Words no field of the page writes on this device are not its fields' to name.
        const std::vector<WORD> written = ChangedBy(rig, *page, Fields(*page));
        for (const tDeviceWords& declared : page->WrittenWords()) {
            const bool inBlock = declared.block == ENDeviceBlock::Device &&
                                 declared.first + declared.count <= PageViewTest::CPageViewRig::kBlockWords;
            if (declared.fieldKey == nullptr || declared.layout == ENBlockLayout::Narrow || !inBlock ||
                !device.Shows(declared.shown) ||
                Within(written, declared) == 0)
                continue;
            const std::wstring wideKey = declared.fieldKey;
            const std::string key(wideKey.begin(), wideKey.end());
            const std::vector<UINT> named = Named(*page, declared.fieldKey);
            EXPECT_FALSE(named.empty()) << key << " names no field of the page";
            EXPECT_NE(Within(ChangedBy(rig, *page, named), declared), 0)
                << key << " names fields that do not write word " << declared.first;
        }
    }
}

}  // namespace Corvane
