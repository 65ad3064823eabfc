#pragma once
// For the tests that answer a program's message boxes and dialogs from
// inside their modal loops, on a timer of the test thread.
#include "Platform/Ui/WinUser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace UiTest {

// The box a test answered last. An answer that does not end its box would
// leave the call that opened it waiting, and with it the whole test program
// until its time-out: once the box has outlived its answer by a few seconds
// (the answer's input may still be on its way), the test fails and the box
// is ended, so that the test runs on to its end.
class CAnsweredBox {
public:
    static constexpr std::chrono::seconds kEndsWithin{5};

    void Answered(HWND box, std::wstring what)
    {
        m_box = box;
        m_what = std::move(what);
        m_at = std::chrono::steady_clock::now();
    }
    // Whether `box`, in front at a later tick, is the one answered; it is
    // then not to be answered again.
    bool Is(HWND box)
    {
        if (box == nullptr || box != m_box)
            return false;
        if (IsWindow(box) && IsWindowVisible(box) && GetActiveWindow() == box &&
            std::chrono::steady_clock::now() - m_at > kEndsWithin) {
            ADD_FAILURE() << m_what << " stayed open after its answer";
            // The dialog manager's loop ends at EndDialog; a box's own loop
            // ends when its window goes.
            EndDialog(box, IDCANCEL);
            DestroyWindow(box);
        }
        return true;
    }

private:
    HWND m_box = nullptr;
    std::wstring m_what;
    std::chrono::steady_clock::time_point m_at;
};

}  // namespace UiTest
