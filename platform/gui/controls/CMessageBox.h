// A message box with the caption, the text and an OK button, as one kit call
// (the user-manual button's failure messages).
//
// Windows builds show the system's message box (MessageBoxW, owned by the
// frame's window) and return when the user has closed it. Linux builds lay
// the kit's in-window box (MessageBoxView) over the frame as its modal view
// and return at once; the box stays up, taking every mouse event and key of
// the window, until a click on OK or Return, Enter or Escape closes it. A hook
// installed with setMessageBoxHook (platform/os/MessageBox.h) is called
// instead in every build, with the frame's window, the texts in UTF-16 and
// MB_OK (for tests).
//
// frame: the editor's frame; without one Windows builds show an unowned box
// and Linux builds show nothing. text and caption: UTF-8 (the kit's font
// shows the ASCII characters); null is empty.
#pragma once

class CFrame;

void showMessageBox(CFrame* frame, const char* text, const char* caption);
