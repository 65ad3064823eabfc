#pragma once
// A child form of the connection-settings dialog, bound to one connection:
// fills its controls from the connection's settings and writes them back as
// a settings XML text.

#include "Common/Communication/SettingsValueRefused.h"
#include "Platform/Framework/Windows/Dialog.h"
#include "Platform/Framework/Drawing/Font.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZELL {
class CConnectionBase;
}

class CSettingsFormBase : public CDialog {
public:
    // A time-out field of a form: its edit and spin, the whole seconds it
    // takes, and how far its spin steps (within those seconds).
    struct tTimeoutField {
        int edit;
        int spin;
        ZELL::tSettingsRange seconds;
        int spinTop;
    };

    CSettingsFormBase(UINT templateId, ZELL::CConnectionBase* connection, CWnd* parent);

    virtual void ApplyMainFont();
    // Validates, builds the text and hands it to the connection; true only
    // when the connection took it.
    virtual bool BuildSettingsXml() = 0;
    virtual void ResetToDefault();
    virtual void FillFromSettings() = 0;
    virtual void SetConnection(ZELL::CConnectionBase* connection);
    ZELL::CConnectionBase* Connection() const { return m_connection; }

protected:
    BOOL OnInitDialog() override;
    // Forms are children: Enter and Esc belong to the dialog around them.
    void OnOK() override {}
    void OnCancel() override {}
    void OnShowWindow(BOOL show, UINT status);
    // The whole seconds a user may give a setting whose field takes `stored`
    // in units of 1/`perSecond` s: at least one second, and no more than the
    // field holds.
    static ZELL::tSettingsRange SecondsTaken(ZELL::tSettingsRange stored, std::uint32_t perSecond = 1);
    // The number a time-out edit shows: digits, with blanks around them, and
    // with thousands grouped by commas as a spin would show them, or by a
    // blank (a space, a no-break or a narrow no-break space) as many locales
    // do; nothing for any other text. A number too long for 32 bits reads as
    // 2^32.
    static std::optional<long long> ShownNumber(const std::wstring& text);
    // The communication and the restart time-out of the form, with the
    // seconds their settings fields take.
    virtual tTimeoutField TimeoutField() const = 0;
    virtual tTimeoutField RestartField() const = 0;
    // Each spin steps over the seconds its field takes, up to its top.
    void SetSpinRanges();
    // The whole seconds of both time-outs, or the first one's refusal.
    bool ValidateTimeouts(std::uint32_t& timeoutSeconds, std::uint32_t& restartSeconds);
    // The whole seconds the field takes, or the refusal message, with the
    // field focused and selected: below its lowest (0, an empty field, or
    // text that is no number) and above its highest each have their own.
    bool ValidateTimeout(const tTimeoutField& field, std::uint32_t& seconds);
    // A time-out edit changed: checked at once, unless the form fills it itself.
    void CheckChangedTimeout(const tTimeoutField& field);
    void OnTimeoutChanged() { CheckChangedTimeout(TimeoutField()); }
    void OnRestartChanged() { CheckChangedTimeout(RestartField()); }
    void SetLabelTexts(std::initializer_list<std::pair<int, const wchar_t*>> texts);
    DECLARE_MESSAGE_MAP()

protected:
    ZELL::CConnectionBase* m_connection = nullptr;
    CFont m_font;
    LOGFONTW m_logFont{};
    bool m_initialising = false;
};
