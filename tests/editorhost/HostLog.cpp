/*
 * Reads the host's text log into HostLine records, each tagged with the most recent "script line="
 * number before it, and prints them for gtest messages. linesByScriptLine walks the log once,
 * taking from "callback" lines the name, index and opt fields and keeping the edit, automate and
 * display-update callbacks. linesFrom filters that list by script line.
 */
#include "tests/editorhost/HostLog.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// The value of `key=` in a log line, or empty.
std::string field(const std::string& line, const std::string& key) {
  // The leading space means a key at the very start of a line is not found. In "callback
  // name=audioMasterAutomate index=5" the index field is "5"; a value runs to the next space or
  // the line's end.
  const std::string marker = " " + key + "=";
  const size_t at = line.find(marker);
  if (at == std::string::npos) return std::string();
  const size_t from = at + marker.size();
  const size_t to = line.find(' ', from);
  return line.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A number as the host printed it; under a locale with a decimal comma it
// printed one (the test process itself reads in the "C" locale).
float number(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  // Text that is no number reads as 0.
  return std::strtof(text.c_str(), nullptr);
}

}  // namespace

int hostLogScriptLine(const std::string& line) {
  // Lines without the 12-character prefix give -1, which the caller ignores.
  if (line.compare(0, 12, "script line=") != 0) return -1;
  return std::atoi(line.c_str() + 12);
}

std::ostream& operator<<(std::ostream& out, const HostLine& line) {
  switch (line.kind) {
    case HostLine::kBeginEdit:
      return out << "begin " << line.index;
    case HostLine::kEndEdit:
      return out << "end " << line.index;
    case HostLine::kAutomate: {
      char text[32];
      // Nine significant digits are enough to print any float back to the same value.
      std::snprintf(text, sizeof text, "%.9g", static_cast<double>(line.value));
      return out << "automate " << line.index << " " << text;
    }
    case HostLine::kUpdateDisplay:
      return out << "update display";
  }
  return out;
}

void PrintTo(const HostLine& line, std::ostream* out) { *out << line; }

std::string HostOutcome::describe() const {
  return "exit " + std::to_string(code) + " " + problem + "\nstdout:\n" + out + "\nstderr:\n" + err;
}

std::vector<std::pair<int, HostLine>> HostOutcome::linesByScriptLine() const {
  std::vector<std::pair<int, HostLine>> lines;
  std::istringstream in(log);
  std::string text;
  // Callbacks logged before the first script line are tagged 0.
  int current = 0;
  while (std::getline(in, text)) {
    const int n = hostLogScriptLine(text);
    if (n >= 0) current = n;
    if (text.compare(0, 9, "callback ") != 0) continue;
    const std::string name = field(text, "name");
    // A missing index field reads as 0 through atoi of an empty string.
    const int index = std::atoi(field(text, "index").c_str());
    if (name == "audioMasterBeginEdit") {
      lines.emplace_back(current, beginEdit(index));
    } else if (name == "audioMasterEndEdit") {
      lines.emplace_back(current, endEdit(index));
    } else if (name == "audioMasterAutomate") {
      lines.emplace_back(current, automate(index, number(field(text, "opt"))));
    } else if (name == "audioMasterUpdateDisplay") {
      lines.emplace_back(current, updateDisplay());
    }
  }
  return lines;
}

std::vector<HostLine> HostOutcome::linesFrom(int fromLine) const {
  std::vector<HostLine> lines;
  // The whole log is parsed again on every call.
  for (const auto& line : linesByScriptLine()) {
    if (line.first >= fromLine) lines.push_back(line.second);
  }
  return lines;
}
