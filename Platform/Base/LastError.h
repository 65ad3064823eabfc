#pragma once
// The calling thread's last-error value.
#include "Platform/Base/Types.h"

#include <string>

DWORD GetLastError();
void SetLastError(DWORD error);

// The Win32 code that stands for an errno value of a failed POSIX call.
DWORD Win32ErrorFromErrno(int error);

// The system's own words for a Win32 code, as its users read them for the
// POSIX error that stands for it ("No such file or directory" for
// ERROR_FILE_NOT_FOUND); a code without one is named by its number.
std::wstring SystemErrorText(DWORD error);
