/*
 * Turns the text of an input script into a list of ScriptCommand values, one for each line that is
 * neither blank nor a comment. parseEditorScript splits the text on newlines, trims each line and
 * rejects zero bytes, then hands the line to a LineParser, which cuts it into tokens and marks
 * which were quoted. parseLine picks the command by its first token, checks the token count and
 * each argument's range, and fills only the fields that command uses. Any bad line throws
 * HostError(kExitUsage) naming origin and line, so no partial list is ever returned.
 */
#include "EditorScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "HostError.h"

namespace {

// Points may lie outside the window (a drag that leaves it), within reason.
constexpr long kMaxCoordinate = 10000;
// Upper bounds for drag steps, wheel notches of either sign, wait milliseconds and idle turns. All
// of them fit in an int, so the static_casts in parseLine keep the value unchanged.
constexpr long kMaxSteps = 1000;
constexpr long kMaxNotches = 100;
constexpr long kMaxWaitMs = 600000;
constexpr long kMaxIdleTurns = 100000;
constexpr size_t kMaxTypedText = 4096;

// isNamedKey compares against these by exact, case-sensitive equality, so "return" or "f1" is not
// accepted.
const char* const kNamedKeys[] = {"Return",   "Enter", "Escape", "Tab",  "BackSpace", "Delete", "Insert",
                                  "Home",     "End",   "Page_Up", "Page_Down", "Left", "Right", "Up",
                                  "Down",     "space", "F1",     "F2",   "F3",        "F4",     "F5",
                                  "F6",       "F7",    "F8",     "F9",   "F10",       "F11",    "F12"};

// Tokenizes one line on construction and reports errors as "origin:line: reason". token, quoted
// and the readers index without bounds checks, so callers check count() or expectCount first.
class LineParser {
 public:
  LineParser(const std::string& origin, int line, const std::string& text) : origin_(origin), line_(line) {
    split(text);
  }

  [[noreturn]] void fail(const std::string& reason) const {
    throw HostError(kExitUsage, origin_ + ":" + std::to_string(line_) + ": " + reason);
  }

  size_t count() const { return tokens_.size(); }
  const std::string& token(size_t i) const { return tokens_[i]; }
  bool quoted(size_t i) const { return quoted_[i]; }

  // strtol in base 10, rejecting an empty token, any trailing characters (for example "12px" stops
  // at 'p'), ERANGE overflow, and a value outside the inclusive range lo..hi.
  long integer(size_t i, long lo, long hi, const char* what) const {
    const std::string& text = tokens_[i];
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < lo || value > hi) {
      fail(std::string(what) + ": expected an integer in " + std::to_string(lo) + ".." + std::to_string(hi) +
           ", got '" + text + "'");
    }
    return value;
  }

  // Only checks the syntax, not the range. This decides whether the optional STEPS of a drag is
  // present; integer() then checks its range, so "drag 0 0 5 5 0" fails on steps instead of being
  // tried as a button.
  bool isInteger(size_t i) const {
    const std::string& text = tokens_[i];
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
  }

  // "inf" and "nan" parse but fail isfinite. Magnitudes above 3.0e38 are rejected so the cast to
  // float stays finite.
  float real(size_t i, const char* what) const {
    const std::string& text = tokens_[i];
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || std::fabs(value) > 3.0e38) {
      fail(std::string(what) + ": expected a number, got '" + text + "'");
    }
    return static_cast<float>(value);
  }

  // Inclusive bounds on the token count; `form` is the usage text shown in the message.
  void expectCount(size_t lo, size_t hi, const char* form) const {
    if (count() < lo || count() > hi) fail(std::string("expected ") + form);
  }

 private:
  // Whitespace separates tokens; a double-quoted token may hold spaces.
  void split(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
      // Only space, tab and CR separate tokens; any other control character stays inside a token.
      if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
        ++i;
        continue;
      }
      std::string token;
      // A quote opens a quoted token only at a token's start. In the unquoted loop below, `a"b`
      // keeps its quote as a plain character.
      if (text[i] == '"') {
        ++i;
        bool closed = false;
        while (i < text.size()) {
          char c = text[i++];
          if (c == '"') {
            closed = true;
            break;
          }
          // \" and \\ stand for " and \; any other backslash is itself
          // (Windows paths need no doubling).
          if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) c = text[i++];
          token += c;
        }
        if (!closed) fail("unterminated quotes");
        // The closing quote must end the line or be followed by a separator, so `"a"b` fails here.
        if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') fail("text after quotes");
        // An empty pair "" yields an empty token that is marked quoted.
        tokens_.push_back(token);
        quoted_.push_back(true);
        continue;
      }
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') token += text[i++];
      tokens_.push_back(token);
      quoted_.push_back(false);
    }
  }

  std::string origin_;
  int line_;
  std::vector<std::string> tokens_;
  std::vector<bool> quoted_;
};

// The button is written only on a match. On false it is left untouched, so the default Left stays.
bool buttonNamed(const std::string& name, MouseButton& button) {
  if (name == "left") {
    button = MouseButton::Left;
  } else if (name == "middle") {
    button = MouseButton::Middle;
  } else if (name == "right") {
    button = MouseButton::Right;
  } else {
    return false;
  }
  return true;
}

// Splits on '+' or ',' and needs every part to be a known name that appears once. "ctrl+control"
// fails as a duplicate, and "shift+" fails because the loop condition lets the empty part after a
// trailing separator be tested. For "shift+ctrl", bits are 1 then 3. `modifiers` is written only
// on success.
bool modifiersNamed(const std::string& text, unsigned& modifiers) {
  unsigned bits = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("+,", start);
    std::string name = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    unsigned bit = 0;
    if (name == "shift") {
      bit = kModShift;
    } else if (name == "ctrl" || name == "control") {
      bit = kModControl;
    } else if (name == "alt") {
      bit = kModAlt;
    } else {
      return false;
    }
    if (bits & bit) return false;
    bits |= bit;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  modifiers = bits;
  return true;
}

// The optional [BUTTON] [MODS] tail from token `from` on, in that order.
void parseButtonAndModifiers(const LineParser& p, size_t from, bool buttonAllowed, bool modifiersAllowed,
                             ScriptCommand& command) {
  // The button is tried first. A token that is not a button name falls through and must parse as
  // modifiers.
  size_t i = from;
  if (i < p.count() && buttonAllowed && buttonNamed(p.token(i), command.button)) ++i;
  if (i < p.count() && modifiersAllowed) {
    if (!modifiersNamed(p.token(i), command.modifiers)) {
      // The message mentions buttons only when the failing token is the first of the tail and a
      // button was allowed there.
      p.fail("expected " + std::string(buttonAllowed && i == from ? "a button (left, middle, right) or " : "") +
             "modifiers like shift+ctrl, got '" + p.token(i) + "'");
    }
    ++i;
  }
  // The order is fixed, so "click 1 2 shift left" fails here on 'left'.
  if (i < p.count()) p.fail("unexpected '" + p.token(i) + "'");
}

void parsePoint(const LineParser& p, size_t at, int& x, int& y) {
  // Coordinates may be negative or beyond the window, within ±10000.
  x = static_cast<int>(p.integer(at, -kMaxCoordinate, kMaxCoordinate, "x"));
  y = static_cast<int>(p.integer(at + 1, -kMaxCoordinate, kMaxCoordinate, "y"));
}

// The line arriving here ends in a character other than space, tab or CR, so split gives at least
// one token and token(0) is valid.
ScriptCommand parseLine(const LineParser& p) {
  ScriptCommand c;
  const std::string& verb = p.token(0);
  if (verb == "click" || verb == "doubleclick" || verb == "press") {
    c.action = verb == "click" ? ScriptAction::Click : verb == "doubleclick" ? ScriptAction::DoubleClick : ScriptAction::Press;
    // The count is checked before any argument is read, so the token reads below stay in bounds.
    p.expectCount(3, 5, (verb + " X Y [BUTTON] [MODS]").c_str());
    parsePoint(p, 1, c.x, c.y);
    parseButtonAndModifiers(p, 3, true, true, c);
  } else if (verb == "release") {
    c.action = ScriptAction::Release;
    p.expectCount(3, 4, "release X Y [BUTTON]");
    parsePoint(p, 1, c.x, c.y);
    parseButtonAndModifiers(p, 3, true, false, c);
  } else if (verb == "move") {
    c.action = ScriptAction::Move;
    p.expectCount(3, 4, "move X Y [MODS]");
    parsePoint(p, 1, c.x, c.y);
    parseButtonAndModifiers(p, 3, false, true, c);
  } else if (verb == "drag") {
    c.action = ScriptAction::Drag;
    p.expectCount(5, 8, "drag X0 Y0 X1 Y1 [STEPS] [BUTTON] [MODS]");
    parsePoint(p, 1, c.x, c.y);
    parsePoint(p, 3, c.x1, c.y1);
    size_t next = 5;
    // STEPS is recognized only by being integer-shaped; otherwise it keeps the default of 10 set
    // in ScriptCommand.
    if (next < p.count() && p.isInteger(next)) {
      c.steps = static_cast<int>(p.integer(next, 1, kMaxSteps, "steps"));
      ++next;
    }
    parseButtonAndModifiers(p, next, true, true, c);
  } else if (verb == "wheel") {
    c.action = ScriptAction::Wheel;
    p.expectCount(4, 5, "wheel X Y NOTCHES [MODS]");
    parsePoint(p, 1, c.x, c.y);
    c.notches = static_cast<int>(p.integer(3, -kMaxNotches, kMaxNotches, "notches"));
    // The range check admits 0, which is rejected separately.
    if (c.notches == 0) p.fail("notches: expected a whole number of notches other than 0");
    parseButtonAndModifiers(p, 4, false, true, c);
  } else if (verb == "key") {
    c.action = ScriptAction::Key;
    p.expectCount(2, 3, "key NAME [MODS]");
    c.text = p.token(1);
    // A single character must lie between '!' and '~'. A space has to be written as the named key
    // "space".
    const bool character = c.text.size() == 1 && c.text[0] > ' ' && c.text[0] < 0x7f;
    if (!character && !isNamedKey(c.text)) p.fail("unknown key '" + c.text + "'");
    parseButtonAndModifiers(p, 2, false, true, c);
  } else if (verb == "type") {
    c.action = ScriptAction::Type;
    p.expectCount(2, 2, "type \"TEXT\"");
    c.text = p.token(1);
    if (c.text.size() > kMaxTypedText) p.fail("type: at most " + std::to_string(kMaxTypedText) + " characters");
    for (char ch : c.text) {
      if (ch < ' ' || ch > '~') p.fail("type: only printable ASCII characters can be typed");
    }
  } else if (verb == "wait") {
    c.action = ScriptAction::Wait;
    p.expectCount(2, 2, "wait MS");
    c.amount = static_cast<int>(p.integer(1, 0, kMaxWaitMs, "milliseconds"));
  } else if (verb == "idle") {
    c.action = ScriptAction::Idle;
    p.expectCount(2, 2, "idle N");
    c.amount = static_cast<int>(p.integer(1, 0, kMaxIdleTurns, "turns"));
  } else if (verb == "param") {
    c.action = ScriptAction::Param;
    p.expectCount(3, 3, "param INDEX VALUE");
    // The upper bound is INT_MAX, so the cast to int keeps the value.
    c.index = static_cast<int>(p.integer(1, 0, 0x7fffffff, "index"));
    c.value = p.real(2, "value");
  } else if (verb == "program") {
    c.action = ScriptAction::Program;
    p.expectCount(2, 2, "program N");
    c.index = static_cast<int>(p.integer(1, 0, 0x7fffffff, "program"));
  } else if (verb == "chunk") {
    // The count is checked before token(1) and token(2) are read, since expectCount only runs
    // inside each branch.
    if (p.count() < 3) p.fail("expected: chunk save NAME, or chunk load NAME [program]");
    if (p.token(1) == "save") {
      c.action = ScriptAction::ChunkSave;
      p.expectCount(3, 3, "chunk save NAME");
    } else if (p.token(1) == "load") {
      c.action = ScriptAction::ChunkLoad;
      p.expectCount(3, 4, "chunk load NAME [program]");
      if (p.count() == 4) {
        if (p.token(3) != "program") p.fail("chunk load: expected 'program', got '" + p.token(3) + "'");
        c.program = true;
      }
    } else {
      p.fail("chunk: expected save or load, got '" + p.token(1) + "'");
    }
    // The same token is the name for both save and load. An unknown subverb has already thrown.
    c.text = p.token(2);
  } else if (verb == "race") {
    c.action = ScriptAction::Race;
    p.expectCount(3, 3, "race INDEX NAME");
    c.index = static_cast<int>(p.integer(1, 0, 0x7fffffff, "index"));
    c.text = p.token(2);
  } else if (verb == "shot") {
    c.action = ScriptAction::Shot;
    p.expectCount(2, 2, "shot FILE.png");
    c.text = p.token(1);
    if (c.text.empty()) p.fail("shot: expected a file name");
  } else if (verb == "close" || verb == "open") {
    c.action = verb == "close" ? ScriptAction::Close : ScriptAction::Open;
    p.expectCount(1, 1, verb.c_str());
  } else {
    p.fail("unknown command '" + verb + "'");
  }
  // The check runs after dispatch, so a quoted known verb fails here, while a quoted unknown verb
  // is reported as an unknown command first.
  if (p.quoted(0)) p.fail("a command is not quoted");
  return c;
}

}  // namespace

bool isNamedKey(const std::string& name) {
  for (const char* known : kNamedKeys) {
    if (name == known) return true;
  }
  return false;
}

// The whole text is parsed before anything is returned, so one bad line rejects the entire script.
std::vector<ScriptCommand> parseEditorScript(const std::string& text, const std::string& origin) {
  std::vector<ScriptCommand> commands;
  int line = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string source = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A last line without a trailing newline is still read, because start jumps to the end.
    start = end == std::string::npos ? text.size() : end + 1;
    // The count includes skipped blank and comment lines, so reported numbers match the file.
    ++line;
    while (!source.empty() && (source.back() == '\r' || source.back() == ' ' || source.back() == '\t')) {
      source.pop_back();
    }
    size_t first = source.find_first_not_of(" \t");
    // Only a '#' as the first non-blank character marks a comment; a '#' later in the line stays
    // part of a token.
    if (first == std::string::npos || source[first] == '#') continue;
    source.erase(0, first);
    // strtol and strtod read through c_str and stop at a zero byte, so "5\0x" would otherwise pass
    // as 5.
    if (source.find('\0') != std::string::npos) {
      throw HostError(kExitUsage, origin + ":" + std::to_string(line) + ": a zero byte in the line");
    }
    LineParser parser(origin, line, source);
    ScriptCommand command = parseLine(parser);
    // The line number and trimmed source are set after parsing, for the driver's log.
    command.line = line;
    command.source = source;
    commands.push_back(command);
  }
  return commands;
}
