#pragma once
// A key pressed as the main dialog's own modal loop handles it, for the tests
// of the dialog and of the whole program.
#include "Platform/Framework/Windows/Wnd.h"
#include "Platform/Ui/Tests/DialogDriver.h"

namespace Corvane {

namespace MainDialogTest {

// A key as the dialog's own modal loop handles it: through the windows'
// PreTranslateMessage first (the driver's pump leaves that out).
inline void PressInDialog(UiTest::CDialogDriver& driver, UINT key, unsigned modifiers = UiTest::kNoModifier)
{
    driver.Press(key, modifiers);
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        bool reached = false;
        if (CWnd::WalkPreTranslateTree(driver.Dialog(), &msg, &reached))
            continue;
        if (!::IsDialogMessageW(driver.Dialog(), &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    driver.PumpUntilIdle();
}

}

}  // namespace Corvane
