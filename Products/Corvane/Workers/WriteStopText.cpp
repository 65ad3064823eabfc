#include "Products/Corvane/Workers/WriteStopText.h"

#include "Common/Communication/DeviceText.h"
#include "Common/Communication/ServiceAPI.h"
#include "Common/PelorusDLL/ServiceBase.h"
#include "Common/SystemHelper/Texts/LanguageTexts.h"

namespace Corvane {

namespace {

// Device statuses come back as 0x2008xxxx (service status) or 0x2004xxxx
// (terminal-bus status), the status in the low word.
constexpr DWORD kFamilyMask = 0xFFFF0000u;
constexpr DWORD kServiceStatusFamily = 0x20080000u;
constexpr DWORD kBusStatusFamily = 0x20040000u;
constexpr DWORD kStatusMask = 0x0000FFFFu;
// The program's own group: misuse and refusals raised before or instead of
// a request. Some of its codes still tell of the device or the connection.
constexpr DWORD kProgramFamily = 0x20200000u;

const wchar_t* MessageKey(ENWriteStop stop)
{
    switch (stop) {
    case ENWriteStop::NothingWritten:
        return L"MSG_WRITE_STOPPED_NOTHING_WRITTEN";
    case ENWriteStop::StoreUnknown:
        return L"MSG_WRITE_STOPPED_STORE_UNKNOWN";
    case ENWriteStop::NotRestarted:
        return L"MSG_WRITE_STOPPED_NOT_RESTARTED";
    case ENWriteStop::PartlyWritten:
        break;
    }
    return L"MSG_WRITE_STOPPED_PARTLY_WRITTEN";
}

const wchar_t* RefusalKey(DWORD errorCode)
{
    switch (errorCode) {
    case PELORUS_ERROR_INVALID_ARGUMENT:
        return L"TXT_WRITE_CAUSE_VALUE_REFUSED";
    case PELORUS_ERROR_ADDRESS_TEXT:
        return L"TXT_WRITE_CAUSE_ADDRESS_REFUSED";
    default:
        return L"TXT_WRITE_CAUSE_PROGRAM_REFUSED";
    }
}

// What keeps the device from holding a refused name: a character it has no
// byte for, else its length.
CString NameFault(const tWriteStop& stop)
{
    const std::wstring value = stop.refusedValue.str();
    CString fault;
    const std::size_t at = ZELL::FirstNonDeviceCharacter(value);
    if (at != std::wstring::npos)
        fault.Format(GetLanguageText(L"TXT_WRITE_REFUSED_CHARACTER"), value.substr(at, 1).c_str());
    else
        fault.Format(GetLanguageText(L"TXT_WRITE_REFUSED_LENGTH"), static_cast<int>(value.size()),
                     static_cast<int>(stop.refusedLimit));
    return fault;
}

}

bool CWriteStopText::IsDeviceStatus(DWORD errorCode)
{
    const DWORD family = errorCode & kFamilyMask;
    return (family == kServiceStatusFamily || family == kBusStatusFamily) && (errorCode & kStatusMask) != 0;
}

bool CWriteStopText::IsProgramRefusal(DWORD errorCode)
{
    // A malformed answer is the device's, also where its code lies in this group.
    if ((errorCode & kFamilyMask) != kProgramFamily || IsMalformedAnswerCode(errorCode))
        return false;
    switch (errorCode) {
    case ZELL::CServiceAPI::kWrongWordCount:
    case ZELL::CServiceAPI::kNotConnected:
    case PELORUS_ERROR_NO_CONNECTION:
    case PELORUS_ERROR_NO_PING_ANSWER:
        return false;
    default:
        return true;
    }
}

bool CWriteStopText::IsNoAnswer(DWORD errorCode)
{
    return errorCode != 0 && !IsProgramRefusal(errorCode) && !IsDeviceStatus(errorCode) &&
           !IsMalformedAnswerCode(errorCode) && errorCode != PELORUS_ERROR_ANSWER_TOO_LONG;
}

CString CWriteStopText::Cause(DWORD errorCode)
{
    CString cause;
    if (errorCode == 0)
        cause = GetLanguageText(L"TXT_WRITE_CAUSE_NOT_CONFIRMED");
    else if (IsProgramRefusal(errorCode))
        cause.Format(GetLanguageText(RefusalKey(errorCode)), static_cast<unsigned>(errorCode));
    else if (IsDeviceStatus(errorCode))
        cause.Format(GetLanguageText(L"TXT_WRITE_CAUSE_DEVICE_STATUS"), static_cast<unsigned>(errorCode & kStatusMask));
    else if (IsNoAnswer(errorCode))
        cause.Format(GetLanguageText(L"TXT_WRITE_CAUSE_NO_ANSWER"), static_cast<unsigned>(errorCode));
    else
        cause.Format(GetLanguageText(L"TXT_WRITE_CAUSE_MALFORMED_ANSWER"), static_cast<unsigned>(errorCode));
    return cause;
}

CString CWriteStopText::Text(const tWriteStop& stop)
{
    CString text;
    CString cause = Cause(stop.errorCode);
    if (!stop.lostPort.IsEmpty())
        cause.Format(GetLanguageText(L"TXT_WRITE_CAUSE_PORT_LOST"), stop.lostPort.GetString(),
                     stop.lostPortReason.GetString());
    else if (!stop.refusedFieldKey.IsEmpty())
        cause.Format(GetLanguageText(L"TXT_WRITE_CAUSE_NAME_REFUSED"), GetLanguageText(stop.refusedFieldKey).GetString(),
                     stop.refusedValue.GetString(), NameFault(stop).GetString(), static_cast<unsigned>(stop.errorCode));
    text.Format(GetLanguageText(MessageKey(stop.stop)), GetLanguageText(stop.stepKey).GetString(), cause.GetString());
    return text;
}

}  // namespace Corvane
