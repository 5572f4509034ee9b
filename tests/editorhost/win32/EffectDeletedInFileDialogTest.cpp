// The preset bar's file dialog on Windows is the system's, with a message
// loop of its own in which the host's own events go on: a host that deletes
// the effect there (the user removed the plug-in meanwhile) must find that
// nothing of it is touched once the dialog returns. The host lives in the
// test's own process; its timer, which the dialog's loop runs, closes the
// effect and then the dialog, as the user would. Every edition, a save and
// a load. Windows (under wine) only; the Linux form of this is
// EffectDeletedInCallbackTest.cpp.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/FileDialogCases.h"
#include "tests/editorhost/InProcessHost.h"
#include "tests/editorhost/TestDisplay.h"
#include "tests/editorhost/TestHostWindow.h"

namespace {

// A visible dialog window of this thread (the system's file dialog).
BOOL CALLBACK findDialog(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

HWND openDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

// What the host's timer does; a thread timer's procedure gets no pointer.
struct TimerWork {
  InProcessHost* host = nullptr;
  bool closedInsideDialog = false;
};
TimerWork* timerWork = nullptr;

void CALLBACK onHostTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = openDialog();
  if (timerWork == nullptr || dialog == nullptr) return;
  KillTimer(nullptr, timer);
  timerWork->closedInsideDialog = true;
  timerWork->host->closeEffect();
  // Then the user closes the dialog.
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

// The system's dialog takes seconds to come up under wine: per edition a
// bank saved and a preset loaded (the four dialogs differ only in their
// title and kind; on Linux every one is run).
std::vector<DialogCase> systemDialogCases() {
  std::vector<DialogCase> cases;
  for (const DialogCase& c : dialogCases()) {
    const std::string button = c.button.name;
    if (button == "SaveBank" || button == "LoadPreset") cases.push_back(c);
  }
  return cases;
}

HWND editorWindowOf(HWND host) {
  for (HWND child = GetWindow(host, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetClientRect(child, &r);
    if (r.right - r.left == kEditorWidth && r.bottom - r.top == kEditorHeight) return child;
  }
  return nullptr;
}

class EffectClosedInsideTheSystemFileDialog : public ::testing::TestWithParam<DialogCase> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(display.start(why)) << why;
    ASSERT_TRUE(window.create(800, 600)) << window.error();
    host.reset(new InProcessHost(GetParam().plugin->path));
    ASSERT_TRUE(host->ok()) << host->error();
    ASSERT_EQ(host->dispatch(effEditOpen, 0, 0, window.handle()), 1);
    idle(4);
  }

  void TearDown() override {
    KillTimer(nullptr, timer);
    timerWork = nullptr;
    host.reset();
    window.destroy();
  }

  void idle(int turns) {
    for (int i = 0; i < turns && host->ok(); ++i) {
      window.pump();
      if (host->ok()) host->dispatch(effEditIdle);
      Sleep(15);
    }
  }

  TestDisplay display;
  TestHostWindow window;
  std::unique_ptr<InProcessHost> host;
  UINT_PTR timer = 0;
};

TEST_P(EffectClosedInsideTheSystemFileDialog, AHostThatClosesTheEffectWhileTheDialogIsUpMeetsNothingDeletedAfterIt) {
  HWND editor = editorWindowOf(static_cast<HWND>(window.handle()));
  ASSERT_NE(editor, nullptr);
  TimerWork work;
  work.host = host.get();
  timerWork = &work;
  timer = SetTimer(nullptr, 0, 50, onHostTimer);
  const FileButton& b = GetParam().button;
  PostMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b.x, b.y));
  PostMessageW(editor, WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
  // The press opens the dialog inside this pump; the dialog's loop runs the
  // timer, which closes the effect and then the dialog.
  for (int turn = 0; turn < 500 && host->ok(); ++turn) idle(1);
  EXPECT_TRUE(work.closedInsideDialog);
  EXPECT_FALSE(host->ok());
  EXPECT_EQ(window.children().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Editions, EffectClosedInsideTheSystemFileDialog, ::testing::ValuesIn(systemDialogCases()),
                         dialogCaseName);

}  // namespace
