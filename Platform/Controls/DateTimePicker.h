#pragma once
// The "SysDateTimePick32" class: a date or time shown through a format
// picture whose fields are picked with Left/Right and changed with the
// arrows or typed digits. Typed digits gather in the field (CDateTimeEntry)
// and become its value once complete or when the field is left (another
// field, the focus moved on within the window, Enter; Esc and the focus
// leaving the window drop them, Backspace the last one); a value the field
// or the range cannot hold (month 13, day 30 of February, hour 24, a year
// past the range) is refused in its field alone: the field goes back and
// the control beeps. The arrows change the chosen field alone (months,
// days and times wrap within their field, a day past the new month's end
// follows the month); where that would leave the range or the calendar's
// years they change nothing. DTS_SHOWNONE adds a check box for "no date";
// DTS_UPDOWN puts arrows at the right end, otherwise a button there drops a
// month calendar down (DTS_RIGHTALIGN: aligned with the control's right
// edge) whose pick is taken over. Every change by the user is told as
// DTN_DATETIMECHANGE. Runs of X in the picture are callback fields the
// parent writes and edits. With DTS_APPCANPARSE, F2 opens an edit over the
// field for free text that the parent turns into a date (DTN_USERSTRING) on
// Enter or when the edit loses the focus; Esc drops it.
#include "Platform/Controls/ControlWindow.h"
#include "Platform/Controls/DateRange.h"
#include "Platform/Controls/DateTimeEntry.h"
#include "Platform/Controls/DateTimePicture.h"
#include "Platform/Controls/DateTimeStyles.h"

#include <array>
#include <optional>
#include <vector>

namespace ZELL::Controls {

class CDateTimePicker : public CControlWindow {
public:
    explicit CDateTimePicker(HWND hwnd);
    ~CDateTimePicker() override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    void UsePicture(const wchar_t* picture);
    bool IsField(int part) const;
    void SelectField(int part);
    void MoveField(int direction);
    void OnKey(WPARAM key);
    void OnChar(wchar_t ch);
    void OnClick(POINT point);
    void Step(int delta);
    void TypeDigit(int digit);
    // Takes what was typed into the chosen field, or drops it.
    void TakeEntry();
    void DropEntry();
    // Backspace: the last digit typed goes.
    void RemoveDigit();
    bool FocusStaysInWindow(HWND focus) const;
    // What was typed into the chosen field, where it makes a time the range holds.
    std::optional<SYSTEMTIME> Typed() const;
    // The time with what was typed taken in, without telling anyone.
    SYSTEMTIME WithEntry() const;
    LRESULT DialogCode(const MSG* msg) const;
    // Puts `time` in where the range holds it (the day held to its month),
    // and tells the parent when it changed; outside the range nothing changes.
    // False where the range does not hold the time, which is then dropped.
    bool Change(SYSTEMTIME time);
    void SetChecked(bool checked);
    void NotifyChange() const;
    SYSTEMTIME InRange(SYSTEMTIME time) const;
    std::wstring Shown() const;
    std::wstring PartText(std::size_t part) const;
    LONG CallbackWidth(const PicturePart& part) const;
    void KeyToParent(WPARAM key);

    LRESULT GetSystemTime(SYSTEMTIME* time) const;
    LRESULT SetSystemTime(WPARAM flag, const SYSTEMTIME* time);
    LRESULT SetRange(WPARAM flags, const SYSTEMTIME* range);
    LRESULT SetCalendarColor(WPARAM index, COLORREF color);

    // --- the calendar drop-down --------------------------------------------
    void DropDown();
    void CloseUp(bool takeSelection);
    void OnCalendarNotify(const NMHDR* header);
    void NotifyParentOf(UINT code) const;
    // With the calendar down, input comes here under capture and goes on to it.
    bool ForwardToCalendar(UINT message, WPARAM wParam, LPARAM lParam);

    // --- free text for the parent to parse (DateTimeUserString.cpp) -------------
    void BeginUserString();
    void EndUserString(bool take);
    void TakeUserString(const std::wstring& text);
    // Sent to the picker by its edit: wParam nonzero takes the text.
    static constexpr UINT kEndUserString = WM_USER + 0x300;
    static LRESULT UserEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

    // --- layout --------------------------------------------------------------
    RECT CheckRect() const;
    RECT ButtonRect() const;
    std::vector<RECT> PartRects(HDC dc) const;
    std::vector<RECT> PartRects() const;

    LocaleTimeNames m_names = LocaleTimeNames::FromUser();
    std::vector<PicturePart> m_parts;
    SYSTEMTIME m_time{};
    bool m_checked = true;
    CDateRange m_range;
    int m_selected = -1;  // the part index of the chosen field
    std::optional<CDateTimeEntry> m_entry;  // digits typed into the chosen field, not yet taken
    std::array<COLORREF, 6> m_calendarColors{};
    HWND m_calendar = nullptr;
    HWND m_userEdit = nullptr;
    std::optional<SYSTEMTIME> m_pick;  // the calendar's MCN_SELECT, until it is taken
};

}
