#include "Products/Corvane/MainDialog/Commands/CommandQuestions.h"

#include "Common/SystemHelper/Texts/LanguageTexts.h"

#include <utility>

namespace Corvane {

namespace {

CString FormatTcpQuestion(LPCWSTR key, const CString& article, const CString& address)
{
    CString text;
    text.Format(GetLanguageText(key), article.GetString(), address.GetString());
    return text;
}

}

tCommandQuestion CCommandQuestions::FactoryDefaults(bool controller, bool tcpConnection, const CString& article,
                                                    const CString& location)
{
    tCommandQuestion question;
    question.text = GetLanguageText(controller ? L"MSG_RESET_TO_FACTORY_DEFAULT_ORBIS200"
                                               : L"MSG_RESET_TO_FACTORY_DEFAULT");
    question.type = (controller ? kYesNoWarning : kYesNo) | kSecondAnswerIsSafe;
    if (tcpConnection) {
        question.caption = GetLanguageText(L"TXT_WARNING_UPPER");
        question.text = FormatTcpQuestion(L"MSG_RESET_TO_FACTORY_DEFAULT_TCPIP", article, location);
        question.type |= MB_ZELL_ICONSTOP;
    }
    return question;
}

std::optional<tCommandQuestion> CCommandQuestions::EditsLost(ENWorkerKind kind)
{
    static constexpr std::pair<ENWorkerKind, const wchar_t*> kKeys[] = {
        {ENWorkerKind::Read, L"MSG_READ_WITH_CHANGED_DATA"},
        {ENWorkerKind::SoftwareReset, L"MSG_RESTART_WITH_CHANGED_DATA"},
        {ENWorkerKind::FactoryDefaults, L"MSG_FACTORY_DEFAULTS_WITH_CHANGED_DATA"},
        {ENWorkerKind::ResetFileSystem, L"MSG_RESET_FILESYSTEM_WITH_CHANGED_DATA"},
    };
    for (const auto& [dropping, key] : kKeys) {
        if (dropping == kind)
            return tCommandQuestion{GetLanguageText(key), CString(), kYesNoWarning | kSecondAnswerIsSafe};
    }
    return std::nullopt;
}

CString CCommandQuestions::WorkerRunsForSettings()
{
    CString text;
    text.Format(L"%s\n%s", GetLanguageText(L"MSG_ACTIVE_THREAD").GetString(),
                GetLanguageText(L"MSG_CANT_CHANGE_SETTINGS").GetString());
    return text;
}

tCommandQuestion CCommandQuestions::QuitDuringCommand()
{
    tCommandQuestion question;
    question.text.Format(L"%s\n\n%s", GetLanguageText(L"MSG_ACTIVE_THREAD").GetString(),
                         GetLanguageText(L"MSG_QUIT_NOT_RECOMMENDED").GetString());
    question.type = kYesNoWarning | kSecondAnswerIsSafe;
    return question;
}

}  // namespace Corvane
