// A person at the preset bar's file browser of an editor that the test's
// process hosts (Linux). The browser runs its own loop inside the host's
// editor idle call, so the person acts from a thread of its own, once the
// browser holds the keyboard.
#pragma once

#include <functional>
#include <string>
#include <thread>

#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/ScreenPerson.h"
#include "tests/editorhost/TestHostWindow.h"

// Clicks the button at (x, y) of the editor in `window`, runs the host's idle
// (`hostIdle`, which returns once the browser has closed), and meanwhile types
// `text` into the browser and presses `key` (Return, Escape). Answers whether
// the browser had the keyboard; when it never has, the person presses its
// Cancel button instead, so that the test fails but ends.
inline bool typeIntoBrowser(ScreenPerson& person, const TestHostWindow& window, int x, int y, const std::string& text,
                            const std::string& key, const std::function<void()>& hostIdle) {
  bool hadTheKeyboard = false;
  person.click(x, y);
  std::thread user([&] {
    hadTheKeyboard = window.waitForEditorKeyboard();
    if (hadTheKeyboard) {
      person.type(text);
      person.key(key);
    } else {
      person.click(kBrowserCancelX, kBrowserCancelY);
    }
  });
  hostIdle();
  user.join();
  return hadTheKeyboard;
}
