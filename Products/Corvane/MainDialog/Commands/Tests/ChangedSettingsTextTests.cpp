#include "Products/Corvane/MainDialog/Commands/ChangedSettingsText.h"

#include "Products/Corvane/MainDialog/Commands/Tests/CStringPrinter.h"
#include "Products/Corvane/Pages/Codecs/EthernetIPCodec.h"
#include "Products/Corvane/Pages/Codecs/ModbusCodec.h"
#include "Products/Corvane/Pages/Codecs/ModbusParamCodec.h"
#include "Products/Corvane/Pages/Codecs/NetworkIdCodec.h"
#include "Products/Corvane/Pages/Codecs/OrbisCodec.h"
#include "Products/Corvane/Pages/Codecs/ProtocolCodec.h"
#include "Products/Corvane/Pages/Codecs/SntpCodec.h"
#include "Products/Corvane/Pages/Codecs/StateCodec.h"
#include "Products/Corvane/Pages/Codecs/TCPIPCodec.h"
#include "Products/Corvane/Pages/Codecs/TransmissionCodec.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Corvane {

namespace {

using ENWhere = tSettingChange::ENWhere;

// Keys stand for their texts.
CString KeyText(const CString& key) { return key; }

constexpr tWrittenSetting kNetworkSettings[] = {{ENWhere::NetworkParam, nullptr},
                                                {ENWhere::InterfaceMode, L"GRP_INTERFACES"}};
constexpr tWrittenSetting kStateSettings[] = {{ENWhere::TerminalBus, L"LBL_KBUS_EXTENSION_ACTIVE"}};

// The pages of a device with the extended pages, by their codecs; the
// titles are the pages' names here.
std::vector<CChangedSettingsText::tPage> Pages(const std::set<std::wstring>& hidden)
{
    std::vector<CChangedSettingsText::tPage> pages = {
        {L"Network", true, {}, kNetworkSettings},
        {L"TCP/IP", true, CTCPIPCodec::WrittenWords()},
        {L"Network name", true, CNetworkIdCodec::WrittenWords()},
        {L"MODBUS", true, CModbusCodec::WrittenWords()},
        {L"MODBUS parameters", true, CModbusParamCodec::WrittenWords()},
        {L"Protocols", true, CProtocolCodec::WrittenWords()},
        {L"Transmission", true, CTransmissionCodec::WrittenWords()},
        {L"SNTP", true, CSntpCodec::WrittenWords()},
        {L"State", true, CStateCodec::WrittenWords(), kStateSettings},
    };
    for (auto& page : pages)
        page.shown = hidden.count(page.title.str()) == 0;
    return pages;
}

// A coupler, unless the test says otherwise.
tShownFields Device(bool wide)
{
    tShownFields device;
    device.wideFormat = wide;
    return device;
}

const std::set<std::wstring> kAllShown;
// A controller with per-port records shows neither the TCP/IP page nor the network name page.
const std::set<std::wstring> kController = {L"TCP/IP", L"Network name"};

}

// A word names the shown pages whose bits changed; bits no shown page holds,
// by the fields of the pages that do; bits no page writes are among the
// device's other settings.
TEST(ChangedSettingsText, AWordNamesTheShownPagesOrTheFieldsThatHoldIt)
{
    const struct {
        DWORD index;
        WORD bits;
        bool wide;
        const std::set<std::wstring>& hidden;
        std::vector<CString> lines;
    } cases[] = {
        {0, 0x0008, true, kAllShown, {L"SNTP"}},
        {0, 0x0100, true, kAllShown, {L"TCP/IP"}},
        {0, 0x0118, true, kAllShown, {L"TCP/IP", L"Protocols", L"SNTP"}},
        {0, 0x0100, true, kController, {L"TXT_ADDRESS_SOURCE"}},
        {0, 0x0101, true, kController, {L"Protocols", L"TXT_ADDRESS_SOURCE"}},
        {2, 0x0001, true, kAllShown, {L"MODBUS", L"MODBUS parameters"}},
        {3, 0x0001, false, kAllShown, {L"Protocols"}},
        {18, 0x0001, true, kAllShown, {L"TCP/IP"}},
        {18, 0x0001, false, kAllShown, {L"TXT_OTHER_DEVICE_SETTINGS"}},
        {30, 0x0100, true, kAllShown, {L"Network name"}},
        {30, 0x0100, true, kController, {L"TT_HOSTNAME_HDR"}},
        {45, 0x0001, true, kController, {L"TT_DOMAINNAME_HDR"}},
        {69, 0x0010, true, kAllShown, {L"Transmission", L"State"}},
        {69, 0x0001, true, kAllShown, {L"Transmission"}},
        {8, 0x0001, true, kAllShown, {L"SNTP"}},
        {8, 0x0001, true, {L"SNTP"}, {L"TXT_OTHER_DEVICE_SETTINGS"}},
        {120, 0x0001, true, kAllShown, {L"TXT_OTHER_DEVICE_SETTINGS"}},
    };
    for (const auto& c : cases) {
        const std::vector<tSettingChange> changes = {{ENWhere::SpecificWord, 0, c.index, c.bits}};
        EXPECT_EQ(CChangedSettingsText::Lines(changes, Device(c.wide), Pages(c.hidden), KeyText), c.lines)
            << "word " << c.index << " bits " << c.bits;
    }
}

TEST(ChangedSettingsText, OneLineAShownPageWithThePortsFieldsEachOnce)
{
    const std::vector<tSettingChange> changes = {
        {ENWhere::SpecificWord, 0, 6, 0x00FF},
        {ENWhere::SpecificWord, 0, 7, 0x0001},
        {ENWhere::SpecificWord, 0, 120, 0x0001},
        {ENWhere::NetworkParam, 0, CDeviceLayout::kSourceId},
        {ENWhere::NetworkParam, 1, CDeviceLayout::kHostNameId},
        {ENWhere::NetworkParam, 1, CDeviceLayout::kSntpServerNameId},
        {ENWhere::NetworkParam, 1, CDeviceLayout::kSntpServerId},
        {ENWhere::InterfaceMode},
        {ENWhere::RuntimeSystem},
        {ENWhere::TerminalBus},
    };
    const std::vector<CString> expected = {
        L"SNTP",
        L"TXT_OTHER_DEVICE_SETTINGS",
        L"Network: BTN_INTERFACE_X1 TXT_ADDRESS_SOURCE, BTN_INTERFACE_X2 TT_HOSTNAME_HDR, "
        L"BTN_INTERFACE_X2 TT_SNTP_SERVER_HDR, GRP_INTERFACES",
        L"State: LBL_KBUS_EXTENSION_ACTIVE",
    };
    EXPECT_EQ(CChangedSettingsText::Lines(changes, Device(true), Pages(kAllShown), KeyText), expected);
}

// The controller restarted with X1 on DHCP and another program renamed it:
// the device mirrors both into its settings table, which no page it shows
// holds. The network page names them; the fields are not named again.
TEST(ChangedSettingsText, AFieldAShownPageNamesIsNotNamedAgain)
{
    const std::vector<tSettingChange> changes = {
        {ENWhere::SpecificWord, 0, CTCPIPCodec::kSourceWord, CTCPIPCodec::kDhcpBit},
        {ENWhere::SpecificWord, 0, CNetworkIdCodec::kHostNameOffset / 2, 0x00FF},
        {ENWhere::NetworkParam, 0, CDeviceLayout::kSourceId},
        {ENWhere::NetworkParam, 0, CDeviceLayout::kHostNameId},
    };
    const std::vector<CString> expected = {
        L"Network: BTN_INTERFACE_X1 TXT_ADDRESS_SOURCE, BTN_INTERFACE_X1 TT_HOSTNAME_HDR"};
    EXPECT_EQ(CChangedSettingsText::Lines(changes, Device(true), Pages(kController), KeyText), expected);
    // Without the records in the write, the mirrored words are named by their fields.
    const std::vector<tSettingChange> wordsOnly(changes.begin(), changes.begin() + 2);
    const std::vector<CString> fields = {L"TXT_ADDRESS_SOURCE", L"TT_HOSTNAME_HDR"};
    EXPECT_EQ(CChangedSettingsText::Lines(wordsOnly, Device(true), Pages(kController), KeyText), fields);
}

// A page that hides a field on the device read does not name its word: the
// field does, as for a page the device does not show.
TEST(ChangedSettingsText, AFieldThePageHidesOnTheDeviceIsNamedByItself)
{
    const auto on = [](std::function<void(tShownFields&)> set) {
        tShownFields device = Device(true);
        set(device);
        return device;
    };
    const tShownFields runtimeSystems = on([](tShownFields& d) { d.plcArticle = d.runtimeSystems = true; });
    const tShownFields switches = on([](tShownFields& d) { d.alternativeTargetId = true; });
    const tShownFields controller = on([](tShownFields& d) { d.controllerFields = d.extensionAssemblies = true; });
    const tShownFields plcArticle = on([](tShownFields& d) { d.plcArticle = d.controllerFields = true; });
    const tShownFields coupler = Device(true);
    using Where = ENWhere;
    const struct {
        const char* name;
        Where where;
        DWORD index;
        WORD bits;
        const tShownFields& device;
        std::vector<CString> lines;
    } cases[] = {
        {"options, run-time systems shown", Where::CommonWord, COrbisCodec::kOptionsWord, 0x0011, runtimeSystems,
         {L"TT_RESET_OUTPUT_HDR", L"TT_USE_ALT_TARGET_ID_HDR"}},
        {"options, switches shown", Where::CommonWord, COrbisCodec::kOptionsWord, 0x0011, switches, {L"Controller"}},
        {"alternative id of another article", Where::CommonWord, COrbisCodec::kOptionsWord, 0x0010, coupler,
         {L"TT_USE_ALT_TARGET_ID_HDR"}},
        {"options' other bits", Where::CommonWord, COrbisCodec::kOptionsWord, 0x0100, runtimeSystems,
         {L"TXT_OTHER_DEVICE_SETTINGS"}},
        {"assembly size on a coupler", Where::SpecificWord, CEthernetIPCodec::kInputBytes111Word, 0x0001, coupler,
         {L"GRP_FB_VARS"}},
        {"assembly size on a controller", Where::SpecificWord, CEthernetIPCodec::kInputBytes111Word, 0x0001, controller,
         {L"EtherNet/IP"}},
        {"assembly 113 without the extension", Where::SpecificWord, CEthernetIPCodec::kInputBytes113Word, 0x0001,
         plcArticle, {L"LBL_PLC_INVAR_ASSEMBLY_113"}},
        {"assembly 113 with it", Where::SpecificWord, CEthernetIPCodec::kInputBytes113Word, 0x0001, controller,
         {L"EtherNet/IP"}},
        {"run/idle on a coupler", Where::SpecificWord, CEthernetIPCodec::kRunIdleO2TWord, 0x0001, coupler,
         {L"EtherNet/IP"}},
        {"word alignment hidden", Where::SpecificWord, CEthernetIPCodec::kFeatureWord,
         CEthernetIPCodec::kWordAlignmentOnBit, coupler, {L"TT_ETHIP_WORDALIGN_HDR"}},
        {"FTP on a controller", Where::SpecificWord, CProtocolCodec::kProtocolWord, CProtocolCodec::kFtpBit,
         plcArticle, {L"TT_USE_FTP_HEADER"}},
        {"FTP on a coupler", Where::SpecificWord, CProtocolCodec::kProtocolWord, CProtocolCodec::kFtpBit, coupler,
         {L"Protocols"}},
        {"authentication, never shown", Where::SpecificWord, CProtocolCodec::kProtocolWord,
         CProtocolCodec::kAuthenticationBit, coupler, {L"LBL_AUTHENTIFY"}},
    };
    std::vector<CChangedSettingsText::tPage> pages = Pages(kAllShown);
    pages.push_back({L"EtherNet/IP", true, CEthernetIPCodec::WrittenWords()});
    pages.push_back({L"Controller", true, COrbisCodec::WrittenWords()});
    for (const auto& c : cases) {
        const std::vector<tSettingChange> changes = {{c.where, 0, c.index, c.bits}};
        EXPECT_EQ(CChangedSettingsText::Lines(changes, c.device, pages, KeyText), c.lines) << c.name;
    }
}

}  // namespace Corvane
