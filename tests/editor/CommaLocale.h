// Switches the C library's number formatting to a locale whose decimal
// separator is a comma for the life of the object, and back to "C" after.
//
// Linux builds find a German locale that the test run compiled into a folder
// of its own (LOCPATH, see tests/editor/CMakeLists.txt); Windows builds try the
// C runtime's locale names. active() tells whether one was found and really
// prints 1.5 as "1,5"; a test without one skips.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstring>

class CommaLocale {
 public:
  CommaLocale() {
    static const char* const kNames[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252",
                                         "German",      "de-DE",      "fr_FR.UTF-8", "French"};
    for (const char* name : kNames) {
      if (std::setlocale(LC_NUMERIC, name) == nullptr) continue;
      char text[16];
      std::snprintf(text, sizeof text, "%.1f", 1.5);
      if (std::strcmp(text, "1,5") == 0) {
        found = name;
        return;
      }
    }
    std::setlocale(LC_NUMERIC, "C");
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool active() const { return found != nullptr; }
  const char* name() const { return found; }

 private:
  const char* found = nullptr;
};
