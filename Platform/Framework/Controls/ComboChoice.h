#pragma once
// A drop-down list's choice is made when it is taken, not while the list is
// open. The keys move an open list's selection (CBN_SELCHANGE), and Esc or a
// click elsewhere puts the old one back (CBN_SELCHANGE again); a window that
// acts on every change would act on entries the user only passed over.
// A window hands its WM_COMMAND here: the changes of an open list are held,
// and once it closes with a pick (CBN_SELENDOK) on another entry than the
// one it opened on, the window gets one CBN_SELCHANGE after CBN_CLOSEUP. A
// closed list's changes (its arrows, letters) pass at once.
#include "Platform/Framework/Windows/Wnd.h"

#include <functional>

namespace ZELL::Framework {

class CComboChoice {
public:
    // `handle` is the window's own handling of a WM_COMMAND.
    using Handler = std::function<BOOL(WPARAM wParam, LPARAM lParam)>;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam, const Handler& handle);

private:
    BOOL OnOpenListCommand(WPARAM wParam, LPARAM lParam, const Handler& handle);

    HWND m_hOpen = nullptr;  // the combo whose list is open
    LRESULT m_nAtDropDown = -1;
    bool m_bTaken = false;
};

}
