// An edition's editor as a host shows it to a person: the host in the test's
// own process (InProcessHost) with its window on the test's display, the
// editor opened in it and idled at a GUI loop's pace, and a person who
// clicks and types at it through the display (ScreenPerson). Linux only.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/InProcessHost.h"
#include "tests/editorhost/ScreenPerson.h"
#include "tests/editorhost/TestDisplay.h"
#include "tests/editorhost/TestHostWindow.h"

class HostedEditor {
 public:
  // The display, the host's window and the effect; then the test may set
  // what the editor opens on.
  void startHost(const EditorPlugin& plugin) {
    std::string why;
    ASSERT_TRUE(display.start(why)) << why;
    ASSERT_TRUE(window.create(800, 600)) << window.error();
    host.reset(new InProcessHost(plugin.path));
    ASSERT_TRUE(host->ok()) << host->error();
  }

  // effEditOpen in the host's window, a few idle turns, and the person.
  void openEditor() {
    ASSERT_EQ(host->dispatch(effEditOpen, 0, 0, window.handle()), 1);
    idle(6);
    ASSERT_TRUE(person.attach(TestHostWindow::kTitle)) << person.error();
  }

  // Host idle turns at about a GUI loop's pace, while the effect is there.
  void idle(int turns) {
    for (int i = 0; i < turns && host->ok(); ++i) {
      window.pump();
      if (host->ok()) host->dispatch(effEditIdle);
      usleep(15000);
    }
  }

  void end() {
    host.reset();
    window.destroy();
  }

  TestDisplay display;
  TestHostWindow window;
  std::unique_ptr<InProcessHost> host;
  ScreenPerson person;
};
