#pragma once
// What the windows of a program learn of the modal dialogs over them.
#include "Platform/Ui/WinUser.h"

namespace ZELL::Framework {

// Whether a modal dialog or message box runs over the window: it disables
// the top level of the window it opens over until it ends. A topmost tip or
// balloon of that window would stand above the dialog and hide its words.
bool IsUnderModalDialog(HWND window);

}  // namespace ZELL::Framework
