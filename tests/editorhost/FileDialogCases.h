// The preset bar's four file buttons, each of which opens a file dialog, in
// every edition: the cases of the tests where a host closes the effect while
// such a dialog runs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editorhost/EditorPlugins.h"

struct FileButton {
  const char* name;
  int x, y;  // frame pixels (the editor sits at the host window's corner)
};

inline const FileButton kFileButtons[] = {
    {"SaveBank", 30, 501},
    {"LoadBank", 80, 501},
    {"SavePreset", 112, 501},
    {"LoadPreset", 174, 501},
};

struct DialogCase {
  const EditorPlugin* plugin;
  FileButton button;
};

inline void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.plugin->name << "_" << c.button.name; }

inline std::vector<DialogCase> dialogCases() {
  std::vector<DialogCase> cases;
  for (const EditorPlugin* plugin : {&kVanta, &kQuilo, &kDorra})
    for (const FileButton& button : kFileButtons) cases.push_back({plugin, button});
  return cases;
}

inline std::string dialogCaseName(const ::testing::TestParamInfo<DialogCase>& info) {
  return std::string(info.param.plugin->name) + "_" + info.param.button.name;
}
