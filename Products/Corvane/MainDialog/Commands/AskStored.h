#pragma once
// Questions the user can silence. The answer of the last time is kept in
// the profile section "Messages" together with the message box's
// do-not-ask-again bit; while that bit is set, the kept answer stands for
// the question and nothing is shown.

#include "Platform/Base/CString.h"
#include "Platform/Registry/ProfileStore.h"
#include "Products/Corvane/MainDialog/Commands/CommandQuestions.h"

namespace Corvane {

class CAskStored {
public:
    // The check box whose tick silences the question.
    static constexpr UINT kDontAskAgain = MB_ZELL_DONT_SHOW_AGAIN;
    // Warning box with Continue and Abort and the do-not-ask-again check box;
    // the questions it asks restart the device or wipe its file system, so
    // Abort is the default and Escape's answer.
    static constexpr UINT kContinueAbortType =
        MB_ZELL_CONTINUEABORT | MB_ICONWARNING | kDontAskAgain | CCommandQuestions::kSecondAnswerIsSafe;
    // Question box with Yes and No and the check box; its Yes restarts the
    // device, so No is the default and Escape's answer.
    static constexpr UINT kYesNoType = MB_YESNO | kDontAskAgain | CCommandQuestions::kSecondAnswerIsSafe;
    static constexpr int kContinueAnswer = IDCONTINUE;
    static constexpr int kYesAnswer = IDYES;

    static constexpr wchar_t kSection[] = L"Messages";
    static constexpr wchar_t kSoftwareResetKey[] = L"SoftwareReset";
    static constexpr wchar_t kResetFileSystemKey[] = L"ResetFileSystem";
    static constexpr wchar_t kRestartAfterResetKey[] = L"SoftwareResetAfterResetFileSystem";

    explicit CAskStored(Registry::CProfileStore profile) : m_Profile(std::move(profile)) {}
    virtual ~CAskStored() = default;

    // Asks (or takes the kept answer) and goes on when the answer's low
    // byte is `goOnAnswer`; the answer is then kept. True when it goes on.
    bool Confirm(LPCWSTR key, LPCWSTR messageKey, UINT type, int goOnAnswer);
    // The answer, kept when the command goes on (Continue, or Yes for a
    // Yes/No box).
    UINT AskAndKeep(LPCWSTR key, LPCWSTR messageKey, UINT type);
    // The kept answer, or the asked one when the question is not silenced.
    UINT Answer(LPCWSTR key, LPCWSTR messageKey, UINT type);
    // Whether any of the program's questions is silenced (the menu item
    // that asks them again is enabled then).
    bool HasSilencedQuestion() const;

    static bool IsAnswer(UINT answer, int button) { return ZELL::Controls::AnsweredButton(answer) == button; }
    static int GoOnAnswer(UINT type) { return (type & MB_TYPEMASK) == MB_YESNO ? kYesAnswer : kContinueAnswer; }

protected:
    // Shows the question; returns the button with the check box's bit.
    virtual UINT Ask(const CString& text, UINT type);

private:
    UINT Stored(LPCWSTR key) const;
    void Keep(LPCWSTR key, UINT answer);

    Registry::CProfileStore m_Profile;
};

}  // namespace Corvane
