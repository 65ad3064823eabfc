// Every field key a page's codec declares for its words is the key of the
// field that writes them on the page: the control whose tip it heads, or
// whose text it is. Each such control is changed as a user changes it, the
// page stores, and the declared words must have changed; a key that names
// another field of the page (the priority word named with the activation
// time's title) changes other words and fails. The page shows the field
// exactly where the declaration's rule holds on the device, over every
// combination of what decides the rules, since the write's question names a
// word by its page only where the page shows its field.
#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Platform/Controls/IPAddressStyles.h"
#include "Products/Corvane/Pages/Codecs/EthernetIPCodec.h"
#include "Products/Corvane/Pages/Codecs/ShownFields.h"
#include "Products/Corvane/Pages/Codecs/ProtocolCodec.h"
#include "Products/Corvane/Pages/Codecs/SntpCodec.h"
#include "Products/Corvane/Pages/Codecs/TCPIPCodec.h"
#include "Products/Corvane/Pages/Codecs/TransmissionCodec.h"
#include "Products/Corvane/Pages/Views/EthernetIPPage.h"
#include "Products/Corvane/Pages/Views/ModbusPage.h"
#include "Products/Corvane/Pages/Views/ModbusParamPage.h"
#include "Products/Corvane/Pages/Views/NetworkPage.h"
#include "Products/Corvane/Pages/Views/OrbisPage.h"
#include "Products/Corvane/Pages/Views/PageAppServices.h"
#include "Products/Corvane/Pages/Views/ProtocolPage.h"
#include "Products/Corvane/Pages/Views/SntpPage.h"
#include "Products/Corvane/Pages/Views/TCPIPPage.h"
#include "Products/Corvane/Pages/Views/Tests/Rigs/ServicePageRig.h"
#include "Products/Corvane/Pages/Views/TransmissionPage.h"

#include <algorithm>
#include <cwctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Corvane {

using PageViewTest::CDriven;

namespace {

struct tPageCase {
    const char* name;
    std::function<std::unique_ptr<CCouplerSettingsPageBase>()> make;
};

template <class TPage>
std::unique_ptr<CCouplerSettingsPageBase> Make()
{
    return std::make_unique<CDriven<TPage>>();
}

const tPageCase kPages[] = {
    {"transmission", Make<CTransmissionPage>}, {"SNTP", Make<CSntpPage>},
    {"MODBUS", Make<CModbusPage>},             {"protocols", Make<CProtocolPage>},
    {"EtherNet/IP", Make<CEthernetIPPage>},    {"MODBUS parameters", Make<CModbusParamPage>},
    {"TCP/IP", Make<CTCPIPPage>},              {"network name", Make<CNetworkPage>},
    {"controller", Make<COrbisPage>},
};

// Long enough for the assemblies 113 and 112.
constexpr std::size_t kLongBlock = 256;
// A coupler; a controller with the assembly extension and ISIS.
constexpr char kCapabilities[] = "[0612-0001]\nFBC=32\n[0612-8001]\nFBC=0\nSPSCTRL=1\nETHIPEX=1\nISIS=1\n"
                                 "[PROTOCOL]\nHttpPortMin=80\nHttpPortMax=9000\nHttpPortDef=80\n";

// What decides the rules the pages show their fields by.
struct tDevice {
    bool wide;
    bool controller;
    bool plcArticle;
    // HTTPS and word alignment offered, the EtherNet/IP page listed.
    bool offers;
    bool runtimeSystems;
    bool alternativeArticle;

    std::string Name() const
    {
        return std::string(wide ? "wide" : "narrow") + (controller ? ", controller's fields" : "") +
               (plcArticle ? ", controller's article" : alternativeArticle ? ", alternative target's article" : "") +
               (offers ? ", HTTPS, word alignment and EtherNet/IP offered" : "") +
               (runtimeSystems ? ", run-time systems" : "");
    }
};
constexpr int kDeviceFacts = 6;

tDevice DeviceOf(int combination)
{
    const auto bit = [combination](int n) { return (combination >> n & 1) != 0; };
    return {bit(0), bit(1), bit(2), bit(3), bit(4), bit(5)};
}

// Values every field takes: the web server on (its port enabled), a web port, the SNTP client on with a
// server, the bandwidth limit on (its fields enabled) with a task priority, and what the device offers. A
// device that offers also has two ports with their records, takes its address from a server and has SNTP
// on for its second port; the others have no records and fixed addresses, so that each field of the TCP/IP
// and SNTP pages writes on one kind of device or the other.
void SetUpDevice(ServicePageTest::CRig& rig, const tDevice& device)
{
    rig.UseCapabilities(kCapabilities);
    rig.UseBlockWords(kLongBlock);
    rig.m_data.ArticleNo = device.plcArticle ? CString(PageViewTest::kControllerArticle)
                           : device.alternativeArticle ? CString(L"0614-0392")
                                                       : CString(PageViewTest::kCouplerArticle);
    rig.m_data.SWVersion = CString(L"01.07.03 (08)");
    rig.m_data.SetEthernetPortCount(device.offers ? 2 : 0);
    if (device.runtimeSystems)
        rig.m_data.RuntimeSystems = {1};
    rig.m_Main.Answer(rig.m_Main.Ids().IsPageInList, device.offers ? 1 : 0);
    CGuardedBlock& block = rig.m_Block;
    block[CProtocolCodec::kProtocolWord] |= CProtocolCodec::kWebServerBit;
    block[CSntpCodec::kSwitchWord] |= CSntpCodec::kSntpBit;
    block[CProtocolCodec::kWebServerWord] = 1;
    block[CProtocolCodec::kHttpPortWord] = block[CProtocolCodec::kWideHttpPortWord] = 81;
    if (device.offers) {
        block[CProtocolCodec::kFeatureWord] =
            CProtocolCodec::kHttpsAvailableBit | CEthernetIPCodec::kWordAlignmentAvailableBit;
        block[CTCPIPCodec::kSourceWord] |= CTCPIPCodec::kDhcpBit;
        block[CSntpCodec::kSecondPortWord] |= CSntpCodec::kSntpBit;
    }
    block[CSntpCodec::kAddressWord] = 0x000A;
    block[CSntpCodec::kAddressWord + 1] = 0x0900;
    block[CTransmissionCodec::kModeWord] |= CTransmissionCodec::kBandwidthLimitBit;
    block[CTransmissionCodec::kPriorityWord] = 2;
}

// The rules of the declarations on the device, as the write's question judges them.
tShownFields RulesOn(ServicePageTest::CRig& rig, const tDevice& device)
{
    const std::vector<WORD> words = rig.Words();
    return ShownFieldsOf({rig.m_data, CPageAppServices::Capabilities(), words, device.wide, device.controller,
                          device.offers});
}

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
    } else if (kind == WC_IPADDRESSW) {
        DWORD address = 0;
        ::SendMessageW(driver.Control(control), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
        ::SendMessageW(driver.Control(control), IPM_CLEARADDRESS, 0, 0);
        ::SendMessageW(driver.Control(control), IPM_SETFOCUS, 0, 0);
        driver.Type(L"10.0.0." + std::to_wstring((address & 0xFF) == 7 ? 8 : 7));
        // Leaving the control ends the edit of its last field.
        driver.Press(VK_TAB);
        driver.PumpUntilIdle();
    } else {
        ADD_FAILURE() << "control " << id << " is neither a switch, an edit nor a list";
    }
}

bool IsField(HWND control)
{
    const std::wstring kind = ClassOf(control);
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    return ::IsWindowVisible(control) && ::IsWindowEnabled(control) &&
           (kind == L"Edit" || kind == L"ComboBox" || kind == WC_IPADDRESSW ||
            (kind == L"Button" && (style & 0x0F) != BS_GROUPBOX));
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

// Whether the page shows a control the key names: one whose tip it heads,
// or whose text it is (a switch, or the label of a field).
bool ShowsKey(const CCouplerSettingsPageBase& page, const wchar_t* key)
{
    for (UINT id : page.ControlsTitled(key)) {
        if (::IsWindowVisible(::GetDlgItem(page.GetSafeHwnd(), static_cast<int>(id))))
            return true;
    }
    const std::wstring text = GetLanguageText(key).str();
    for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t shown[256] = {};
        ::GetWindowTextW(child, shown, 256);
        if (::IsWindowVisible(child) && shown == text)
            return true;
    }
    return false;
}

bool ShowsForReadingOnly(const CCouplerSettingsPageBase& page, const wchar_t* key)
{
    const std::vector<UINT> named = Named(page, key);
    return !named.empty() && std::all_of(named.begin(), named.end(), [&page](UINT id) {
        HWND control = ::GetDlgItem(page.GetSafeHwnd(), static_cast<int>(id));
        return ClassOf(control) == L"Edit" && (::GetWindowLongW(control, GWL_STYLE) & ES_READONLY) != 0;
    });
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

// The device block's words, then the extra block's.
std::vector<WORD> Snapshot(const ServicePageTest::CRig& rig)
{
    std::vector<WORD> words = rig.Words();
    for (std::size_t index = 0; index < PageViewTest::CPageViewRig::kExtraWords; ++index)
        words.push_back(rig.m_Extra[index]);
    return words;
}

// The bits of both blocks that changing `fields` and storing changes.
std::vector<WORD> ChangedBy(ServicePageTest::CRig& rig, CCouplerSettingsPageBase& page, const std::vector<UINT>& fields)
{
    std::vector<WORD> changed(kLongBlock + PageViewTest::CPageViewRig::kExtraWords, 0);
    for (UINT id : fields) {
        // A switch of three states may pass one that writes nothing.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::vector<WORD> before = Snapshot(rig);
            Change(rig, id);
            page.StoreIfDataPresent();
            const std::vector<WORD> after = Snapshot(rig);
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
    const DWORD offset = declared.block == ENDeviceBlock::Extra ? static_cast<DWORD>(kLongBlock) : 0;
    WORD within = 0;
    for (DWORD index = offset + declared.first; index < offset + declared.first + declared.count; ++index)
        within |= static_cast<WORD>(bits.at(index) & declared.mask);
    return within;
}

std::string Narrow(const wchar_t* key)
{
    const std::wstring wide = key;
    return std::string(wide.begin(), wide.end());
}

// Each key declared with a rule of when it is shown the page shows exactly
// where one of its declarations belongs to the device's layout and its rule
// holds.
void ExpectShownByRules(const CCouplerSettingsPageBase& page, const tShownFields& rules)
{
    std::map<std::wstring, bool> byRule;
    std::set<std::wstring> conditional;
    for (const tDeviceWords& declared : page.WrittenWords()) {
        if (declared.fieldKey == nullptr)
            continue;
        byRule[declared.fieldKey] = byRule[declared.fieldKey] ||
                                    (declared.InLayout(rules.wideFormat) && rules.Shows(declared.shown));
        if (declared.shown != ENShownWhen::Always)
            conditional.insert(declared.fieldKey);
    }
    for (const std::wstring& key : conditional) {
        EXPECT_EQ(ShowsKey(page, key.c_str()), byRule[key])
            << Narrow(key.c_str()) << (byRule[key] ? " is hidden" : " is shown");
    }
}

// A page of the case shown on the device, as the main dialog shows it.
struct tShownPage {
    tShownPage(const tPageCase& c, const tDevice& device) : page(c.make())
    {
        SetUpDevice(rig, device);
        rig.Show(*page, device.wide, device.controller);
        const std::vector<WORD> before = Snapshot(rig);
        page->StoreIfDataPresent();
        const std::vector<WORD> after = Snapshot(rig);
        for (std::size_t index = 0; index < before.size(); ++index)
            storedOnEntry.push_back(static_cast<WORD>(before[index] ^ after[index]));
    }

    ServicePageTest::CRig rig;
    std::unique_ptr<CCouplerSettingsPageBase> page;
    // What the page's first store changed, before any field: the words it writes whatever its fields say.
    std::vector<WORD> storedOnEntry;
};

// The declarations of the page that its rules show on the device and that
// no earlier device has seen written, whose words the page's fields write.
// A field that shows the device's value for reading only, and words the page
// writes whatever its fields say, have nothing to change and count as written.
std::vector<std::size_t> WrittenHere(tShownPage& shown, const tShownFields& rules, std::set<std::size_t>& written)
{
    const std::span<const tDeviceWords> declarations = shown.page->WrittenWords();
    std::vector<std::size_t> open;
    for (std::size_t index = 0; index < declarations.size(); ++index) {
        const tDeviceWords& declared = declarations[index];
        if (declared.fieldKey != nullptr && declared.InLayout(rules.wideFormat) && rules.Shows(declared.shown) &&
            !written.contains(index))
            open.push_back(index);
    }
    if (open.empty())
        return {};
    std::vector<std::size_t> here;
    const std::vector<WORD> any = ChangedBy(shown.rig, *shown.page, Fields(*shown.page));
    for (std::size_t index : open) {
        if (Within(any, declarations[index]) != 0)
            here.push_back(index);
        if (Within(any, declarations[index]) != 0 || Within(shown.storedOnEntry, declarations[index]) != 0 ||
            ShowsForReadingOnly(*shown.page, declarations[index].fieldKey))
            written.insert(index);
    }
    return here;
}

// Changing the fields the declaration's key names, on the page as shown
// before any other field changed, writes its words.
void ExpectKeyWrites(const tPageCase& c, const tDevice& device, const tDeviceWords& declared)
{
    tShownPage shown(c, device);
    const std::vector<UINT> named = Named(*shown.page, declared.fieldKey);
    EXPECT_FALSE(named.empty()) << Narrow(declared.fieldKey) << " names no field of the page";
    EXPECT_NE(Within(ChangedBy(shown.rig, *shown.page, named), declared), 0)
        << Narrow(declared.fieldKey) << " names fields that do not write word " << declared.first;
}

}

TEST(DeclaredFieldKeys, EachDeclaredKeyIsTheFieldThatWritesItsWordsAndShownWhereItsRuleHolds)
{
    // A key names a field as the field reads: the address source by the source list's title.
    GetLanguageSupport().LoadXml(CORVANE_GUI_XML, L"1033", false);
    for (const tPageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        std::set<std::size_t> written;
        const std::span<const tDeviceWords> declarations = c.make()->WrittenWords();
        for (int combination = 0; combination < 1 << kDeviceFacts; ++combination) {
            const tDevice device = DeviceOf(combination);
            // The controller's article is not the alternative target's.
            if (device.plcArticle && device.alternativeArticle)
                continue;
            SCOPED_TRACE(device.Name());
            std::vector<std::size_t> here;
            {
                tShownPage shown(c, device);
                const tShownFields rules = RulesOn(shown.rig, device);
                ExpectShownByRules(*shown.page, rules);
                here = WrittenHere(shown, rules, written);
            }
            for (std::size_t index : here)
                ExpectKeyWrites(c, device, declarations[index]);
        }
        // A field the page shows on some device writes its words there.
        for (std::size_t index = 0; index < declarations.size(); ++index) {
            const tDeviceWords& declared = declarations[index];
            EXPECT_TRUE(declared.fieldKey == nullptr || declared.shown == ENShownWhen::Never ||
                        written.contains(index))
                << Narrow(declared.fieldKey) << " is shown but never writes word " << declared.first;
        }
    }
    GetLanguageSupport().Clear();
}

}  // namespace Corvane
