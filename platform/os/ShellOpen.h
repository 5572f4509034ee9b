// Open a document with the desktop's opener, with the answers of ShellExecuteW
// and the verb "open": above 32 when the opener was started, else one of the
// failure codes below.
//
// Windows builds call ShellExecuteW(window, "open", path, no parameters, no
// folder, SW_SHOW). Linux builds start xdg-open without a shell, the path as
// one argument (a relative path that begins with '-' gets "./" in front, since
// xdg-open takes no "--"). The opener runs detached: it is started through
// `setsid --fork`, which forks it off and exits at once, so the caller reaps
// that short-lived process at once and xdg-open, however long it runs, belongs
// to the system's reaper and never becomes a zombie of the host. No thread of
// ours waits for it, so nothing runs in this library after the call returns.
#pragma once

#include <cstdint>

constexpr intptr_t kShellOpenFailed = 0;          // out of resources, or the opener could not be started
constexpr intptr_t kShellFileNotFound = 2;        // ERROR_FILE_NOT_FOUND (also an empty path)
constexpr intptr_t kShellAccessDenied = 5;        // SE_ERR_ACCESSDENIED
constexpr intptr_t kShellOutOfMemory = 8;         // SE_ERR_OOM
constexpr intptr_t kShellNoAssociation = 31;      // SE_ERR_NOASSOC: nothing to open it with
constexpr intptr_t kShellOpenLastFailure = 32;    // every answer up to this one is a failure
constexpr intptr_t kShellOpenStarted = 42;        // the Linux builds' answer on success

// window: the owner of any dialog the opener shows (a HWND; ignored on Linux),
// may be null. path: zero-terminated UTF-16, a file path or a "scheme://" URL.
intptr_t shellOpenDocument(void* window, const char16_t* path);
