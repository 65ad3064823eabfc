#include "Platform/Framework/Controls/ComboChoice.h"

#include "Platform/Controls/ComboStyles.h"

#include <cwchar>

namespace ZELL::Framework {

namespace {

// Other controls' notifications share the combo's codes (a button's
// BN_KILLFOCUS is CBN_DROPDOWN).
bool IsCombo(HWND control)
{
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    return std::wcscmp(name, L"ComboBox") == 0;
}

}

BOOL CComboChoice::OnCommand(WPARAM wParam, LPARAM lParam, const Handler& handle)
{
    const auto control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr)
        return handle(wParam, lParam);
    if (HIWORD(wParam) == CBN_DROPDOWN && IsCombo(control)) {
        // The window may fill or select before the list shows.
        const BOOL handled = handle(wParam, lParam);
        m_hOpen = control;
        m_nAtDropDown = SendMessageW(control, CB_GETCURSEL, 0, 0);
        m_bTaken = false;
        return handled;
    }
    if (control != m_hOpen)
        return handle(wParam, lParam);
    return OnOpenListCommand(wParam, lParam, handle);
}

BOOL CComboChoice::OnOpenListCommand(WPARAM wParam, LPARAM lParam, const Handler& handle)
{
    switch (HIWORD(wParam)) {
    case CBN_SELCHANGE: return TRUE;
    case CBN_SELENDOK: m_bTaken = true; return handle(wParam, lParam);
    case CBN_CLOSEUP: {
        m_hOpen = nullptr;
        const HWND control = reinterpret_cast<HWND>(lParam);
        const bool chosen = m_bTaken && SendMessageW(control, CB_GETCURSEL, 0, 0) != m_nAtDropDown;
        const BOOL handled = handle(wParam, lParam);
        if (chosen && IsWindow(control))
            handle(MAKEWPARAM(LOWORD(wParam), CBN_SELCHANGE), lParam);
        return handled;
    }
    default: return handle(wParam, lParam);
    }
}

}
