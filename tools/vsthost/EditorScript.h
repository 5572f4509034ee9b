// The input script of `vsthost editor`: one command a line, as a person at
// the editor would act (points are the editor's own pixels, which are the
// host window's, since the editor sits at its top-left corner):
//
//   click X Y [BUTTON] [MODS]            press and release
//   doubleclick X Y [BUTTON] [MODS]      two clicks sent at once
//   press X Y [BUTTON] [MODS]            press and keep the button down
//   release X Y [BUTTON]                 release where the pointer then is
//   move X Y [MODS]                      move the pointer (buttons held stay held)
//   drag X0 Y0 X1 Y1 [STEPS] [BUTTON] [MODS]
//                                        press, STEPS even moves (10), release;
//                                        the modifiers are held throughout
//   wheel X Y NOTCHES [MODS]             wheel notches, positive away from the user
//   key NAME [MODS]                      a named key (Return, Escape, ...) or one character
//   type "TEXT"                          printable ASCII characters as typed
//   wait MS                              the host idles for MS milliseconds
//   idle N                               N idle turns of the host
//   param INDEX VALUE                    the host sets a parameter
//   program N                            the host selects program N (effSetProgram)
//   chunk save NAME                      the host keeps the effect's bank chunk as NAME
//   chunk load NAME [program]            the host loads chunk NAME (as a program chunk)
//   race INDEX NAME                      at the effect's next begin of an edit of INDEX,
//                                        a second host thread loads chunk NAME while
//                                        the host's answer to that begin waits for it
//   shot FILE.png                        the window's pixels into a PNG file
//   close / open                         the host closes / opens the editor
//
// BUTTON is left (the default), middle or right; MODS are shift, ctrl and alt
// joined by '+' or ','. A file name or text in double quotes may hold spaces,
// and \" and \\ for a quote and a backslash (other backslashes stand for
// themselves). Blank lines and lines starting with '#' are skipped.
#pragma once

#include <string>
#include <vector>

enum class ScriptAction {
  Click,
  DoubleClick,
  Press,
  Release,
  Move,
  Drag,
  Wheel,
  Key,
  Type,
  Wait,
  Idle,
  Param,
  Program,
  ChunkSave,
  ChunkLoad,
  Race,
  Shot,
  Close,
  Open
};

enum class MouseButton { Left, Middle, Right };

// Modifier keys held for an input command.
enum ModifierKey : unsigned { kModShift = 1, kModControl = 2, kModAlt = 4 };

struct ScriptCommand {
  ScriptAction action = ScriptAction::Idle;
  int line = 0;         // 1-based line in the script
  std::string source;   // the line as written, for the log
  int x = 0, y = 0;     // the point (drag: the start)
  int x1 = 0, y1 = 0;   // drag: the end
  int steps = 10;       // drag: moves between press and release
  MouseButton button = MouseButton::Left;
  unsigned modifiers = 0;  // ModifierKey bits
  int notches = 0;      // wheel
  std::string text;     // key: its name; type: the text; shot: the file; chunk, race: the chunk's name
  int amount = 0;       // wait: milliseconds; idle: turns
  int index = 0;        // param, program, race
  bool program = false;  // chunk load: as a program chunk
  float value = 0.0f;   // param
};

// Parses a whole script; `origin` names it in messages. Throws
// HostError(kExitUsage) "ORIGIN:LINE: reason" at the first bad line.
std::vector<ScriptCommand> parseEditorScript(const std::string& text, const std::string& origin);

// Names `key` takes besides single printable characters (the same on every
// platform): Return, Enter, Escape, Tab, BackSpace, Delete, Insert, Home, End,
// Page_Up, Page_Down, Left, Right, Up, Down, space, F1 .. F12.
bool isNamedKey(const std::string& name);
