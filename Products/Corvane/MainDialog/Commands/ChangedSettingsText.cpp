#include "Products/Corvane/MainDialog/Commands/ChangedSettingsText.h"

#include "Products/Corvane/Pages/Codecs/EthernetIPCodec.h"
#include "Products/Corvane/Pages/Codecs/ModbusCodec.h"
#include "Products/Corvane/Pages/Codecs/ModbusParamCodec.h"
#include "Products/Corvane/Pages/Codecs/NetworkIdCodec.h"
#include "Products/Corvane/Pages/Codecs/NetworkParamCodec.h"
#include "Products/Corvane/Pages/Codecs/ProtocolCodec.h"
#include "Products/Corvane/Pages/Codecs/SntpCodec.h"
#include "Products/Corvane/Pages/Codecs/StateCodec.h"
#include "Products/Corvane/Pages/Codecs/TCPIPCodec.h"
#include "Products/Corvane/Pages/Codecs/TransmissionCodec.h"

#include <algorithm>
#include <string>

namespace Corvane {

namespace {

enum ENLayout { Both, Wide, Narrow };

// Words of the device block and the page that shows them: `count` words
// from `first`, the bits of `mask`, in one layout or both.
struct tWordOwner {
    DWORD first;
    DWORD count;
    WORD mask;
    ENLayout layout;
    const wchar_t* page;
};

constexpr WORD kAll = 0xFFFF;
constexpr DWORD kNameWords = (CNetworkIdCodec::kDomainNameOffset + CNetworkIdCodec::kFieldBytes -
                              CNetworkIdCodec::kHostNameOffset) / 2;

const tWordOwner kWordOwners[] = {
    {CProtocolCodec::kProtocolWord, 1, CProtocolCodec::kOwnBits, Wide, L"PROTOCOL"},
    {CSntpCodec::kSwitchWord, 1, CSntpCodec::kSntpBit, Both, L"SNTP"},
    {CTCPIPCodec::kSourceWord, 1, CTCPIPCodec::kSourceBits, Wide, L"TCPIP"},
    {CModbusCodec::kCloseSocketWord, 1, kAll, Wide, L"MODBUS"},
    {CModbusCodec::kSharedWord, 1, kAll, Both, L"MODBUS"},
    {CModbusParamCodec::kParamWord, 1, kAll, Both, L"MODBUSPARAM"},
    {CModbusCodec::kWatchdogTimeoutWord, 3, kAll, Wide, L"MODBUS"},
    {CProtocolCodec::kWebServerWord, 2, kAll, Narrow, L"PROTOCOL"},
    {CTCPIPCodec::kUseBootPWord, 1, kAll, Narrow, L"TCPIP"},
    {CSntpCodec::kIntervalWord, 3, kAll, Both, L"SNTP"},
    {CTCPIPCodec::kFixedAddressWord, 10, kAll, Wide, L"TCPIP"},
    {CTCPIPCodec::kFixedAddressWord, 6, kAll, Narrow, L"TCPIP"},
    {CSntpCodec::kAddressWord, 2, kAll, Both, L"SNTP"},
    {CNetworkIdCodec::kHostNameOffset / 2, kNameWords, kAll, Both, L"NETWORK"},
    {CModbusCodec::kMaxConnectionsWord, 2, kAll, Wide, L"MODBUS"},
    {CProtocolCodec::kWideHttpPortWord, 1, kAll, Wide, L"PROTOCOL"},
    {CEthernetIPCodec::kInputAdditionalWord, 8, kAll, Both, L"ETHERNETIP"},
    {CEthernetIPCodec::kFeatureWord, 1, CEthernetIPCodec::kWordAlignmentOnBit, Both, L"ETHERNETIP"},
    {CStateCodec::kSpeedWord, 1, CStateCodec::kConstantSpeedBit, Both, L"STATUS"},
    {CTransmissionCodec::kModeWord, 3, kAll, Both, L"TRAFFIC"},
    {CProtocolCodec::kSecondPortWord, 1, CProtocolCodec::kHttpsBit, Both, L"PROTOCOL"},
    {CSntpCodec::kSecondPortWord, 1, CSntpCodec::kSntpBit, Both, L"SNTP"},
    {CEthernetIPCodec::kInputBytes113Word, 4, kAll, Both, L"ETHERNETIP"},
};

constexpr wchar_t kNetworkPage[] = L"NETWORKPARAM";
constexpr wchar_t kOtherSettings[] = L"";

int GridRowOf(DWORD parameterId)
{
    if (parameterId == CWrittenSettings::kSourceId)
        return CNetworkParamCodec::SourceRow;
    if (parameterId == CWrittenSettings::kSntpServerNameId)
        return CNetworkParamCodec::SntpRow;
    return static_cast<int>(parameterId) + CNetworkParamCodec::SourceRow;
}

// A page's line as it is being gathered: its fields, each once.
struct tPageLine {
    std::wstring page;
    std::vector<CString> fields;
};

void Note(std::vector<tPageLine>& lines, const std::wstring& page, const CString& field = CString())
{
    auto line = std::find_if(lines.begin(), lines.end(), [&](const tPageLine& l) { return l.page == page; });
    if (line == lines.end())
        line = lines.insert(lines.end(), tPageLine{page, {}});
    if (!field.IsEmpty() && std::find(line->fields.begin(), line->fields.end(), field) == line->fields.end())
        line->fields.push_back(field);
}

void NoteChange(std::vector<tPageLine>& lines, const tSettingChange& change, bool wideFormat,
                const CChangedSettingsText::TextOf& text)
{
    using ENWhere = tSettingChange::ENWhere;
    switch (change.where) {
    case ENWhere::SpecificWord: {
        const auto pages = CChangedSettingsText::PagesOfWord(change.index, change.bits, wideFormat);
        if (pages.empty())
            Note(lines, kOtherSettings);
        for (const wchar_t* page : pages)
            Note(lines, page);
        break;
    }
    case ENWhere::CommonWord:
    case ENWhere::RuntimeSystem:
        Note(lines, L"ORBIS");
        break;
    case ENWhere::TerminalBus:
        Note(lines, L"STATUS");
        break;
    case ENWhere::PlcRootLocation:
        Note(lines, L"SDCARD");
        break;
    case ENWhere::InterfaceMode:
        Note(lines, kNetworkPage, text(L"GRP_INTERFACES").Trim());
        break;
    case ENWhere::NetworkParam: {
        CString field;
        field.Format(L"%s %s", text(change.port == 0 ? L"BTN_INTERFACE_X1" : L"BTN_INTERFACE_X2").GetString(),
                     text(CNetworkParamCodec::CaptionKey(GridRowOf(change.index))).Trim().GetString());
        Note(lines, kNetworkPage, field);
        break;
    }
    }
}

}

std::vector<const wchar_t*> CChangedSettingsText::PagesOfWord(DWORD index, WORD bits, bool wideFormat)
{
    std::vector<const wchar_t*> pages;
    for (const tWordOwner& owner : kWordOwners) {
        const bool inLayout = owner.layout == Both || (owner.layout == Wide) == wideFormat;
        if (!inLayout || index < owner.first || index >= owner.first + owner.count || (bits & owner.mask) == 0)
            continue;
        if (std::find_if(pages.begin(), pages.end(), [&](const wchar_t* p) { return std::wstring(p) == owner.page; }) ==
            pages.end())
            pages.push_back(owner.page);
    }
    return pages;
}

std::vector<CString> CChangedSettingsText::Lines(const std::vector<tSettingChange>& changes, bool wideFormat,
                                                 const TextOf& text)
{
    std::vector<tPageLine> gathered;
    for (const tSettingChange& change : changes)
        NoteChange(gathered, change, wideFormat, text);
    std::vector<CString> lines;
    for (const tPageLine& line : gathered) {
        CString entry = line.page.empty() ? text(L"TXT_OTHER_DEVICE_SETTINGS") : text(CString(L"TITLE_") + line.page.c_str());
        for (std::size_t i = 0; i < line.fields.size(); ++i)
            entry += (i == 0 ? CString(L": ") : CString(L", ")) + line.fields[i];
        lines.push_back(entry);
    }
    return lines;
}

}  // namespace Corvane
