// The plug-in libraries whose editors the host-level tests open: the three
// editions, and the kit's demonstration editor as a plug-in (which checks the
// tests and the host themselves against an editor that opens). Paths come
// from the build.
#pragma once

#include <ostream>
#include <string>

struct EditorPlugin {
  const char* name;  // for the test names
  const char* path;
  bool edition;      // one of the shipped editions
};

inline std::ostream& operator<<(std::ostream& out, const EditorPlugin& plugin) { return out << plugin.name; }

inline const EditorPlugin kKitDemo{"KitDemo", ZEFRA_KIT_DEMO_PLUGIN, false};
inline const EditorPlugin kVanta{"Vanta", ZEFRA_VANTA_PLUGIN, true};
inline const EditorPlugin kQuilo{"Quilo", ZEFRA_QUILO_PLUGIN, true};
inline const EditorPlugin kDorra{"Dorra", ZEFRA_DORRA_PLUGIN, true};

// The editor's size in every edition (and the demo's).
constexpr int kEditorWidth = 750;
constexpr int kEditorHeight = 509;

// Points of the editor window that tests of several programs press: the
// preset bar's preset save button, and the Cancel button of the file browser
// that it opens.
constexpr int kSavePresetX = 112, kSavePresetY = 501;
constexpr int kBrowserCancelX = 565, kBrowserCancelY = 402;
