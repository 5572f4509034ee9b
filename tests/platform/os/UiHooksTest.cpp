// The message box and keyboard-focus calls route to an installed hook.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/KeyboardFocus.h"
#include "platform/os/MessageBox.h"

namespace {

// State shared across tests. WithoutHookAnswersOk expects calls to still be 1 from
// InstalledHookShowsAndAnswers, so it relies on that test having run first in the same process.
struct MessageSeen {
  void* window = nullptr;
  std::u16string text;
  std::u16string caption;
  uint32_t type = 0xFFFF;
  int calls = 0;
} messageSeen;

// Returns 7 so the test can see that the hook's answer, not the platform's, reaches the caller of
// showMessageBox.
int recordMessage(void* window, const char16_t* text, const char16_t* caption, uint32_t type) {
  messageSeen.window = window;
  messageSeen.text = text;
  messageSeen.caption = caption;
  messageSeen.type = type;
  ++messageSeen.calls;
  return 7;
}

void* focusSeen = nullptr;
int focusCalls = 0;

void recordFocus(void* window) {
  focusSeen = window;
  ++focusCalls;
}

TEST(MessageBox, InstalledHookShowsAndAnswers) {
  int owner = 0;
  setMessageBoxHook(recordMessage);
  EXPECT_EQ(showMessageBox(&owner, u"Make sure Acrobat Reader is installed", u"Could not open manual file",
                           kMessageBoxOk),
            7);
  setMessageBoxHook(nullptr);
  EXPECT_EQ(messageSeen.calls, 1);
  EXPECT_EQ(messageSeen.window, &owner);
  EXPECT_EQ(messageSeen.text, u"Make sure Acrobat Reader is installed");
  EXPECT_EQ(messageSeen.caption, u"Could not open manual file");
  EXPECT_EQ(messageSeen.type, kMessageBoxOk);
}

#ifndef _WIN32
TEST(MessageBox, WithoutHookAnswersOk) {
  setMessageBoxHook(nullptr);
  EXPECT_EQ(showMessageBox(nullptr, u"Could not open user manual", u"", kMessageBoxOk), kMessageBoxIdOk);
  // calls staying at 1 shows that passing nullptr really removed the hook.
  EXPECT_EQ(messageSeen.calls, 1) << "the removed hook was called";
}
#endif

TEST(KeyboardFocus, InstalledHookTakesTheFocus) {
  int window = 0;
  setKeyboardFocusHook(recordFocus);
  takeKeyboardFocus(&window);
  setKeyboardFocusHook(nullptr);
  EXPECT_EQ(focusCalls, 1);
  EXPECT_EQ(focusSeen, &window);
  // Once the hook is removed, the call goes to the platform, and focusCalls staying at 1 shows the
  // old hook is no longer reached.
  takeKeyboardFocus(nullptr);  // the platform's own call (nothing in Linux builds)
  EXPECT_EQ(focusCalls, 1);
}

}  // namespace
