// What the host prints on standard output: one fact per line as
// "key: value", or one flat JSON object. Text lines go out as they are added
// (a crash inside the effect still leaves what was learnt before it); the JSON
// object is written by finish().
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class Report {
 public:
  Report(FILE* out, bool json) : out_(out), json_(json) {}

  void addText(const std::string& key, const std::string& value);
  void addInteger(const std::string& key, int64_t value);
  void addReal(const std::string& key, double value);
  void addBool(const std::string& key, bool value) { addInteger(key, value ? 1 : 0); }

  // Writes the JSON object (no-op in text mode). Safe to call more than once.
  void finish();

 private:
  void add(const std::string& key, const std::string& textValue, const std::string& jsonValue);

  FILE* out_;
  bool json_;
  bool finished_ = false;
  std::vector<std::pair<std::string, std::string>> jsonMembers_;
};

// Text as one line: control characters and backslashes escaped as \xNN.
std::string escapeForLine(const std::string& text);
// A JSON string literal with quotes; invalid UTF-8 bytes become U+FFFD.
std::string jsonQuote(const std::string& text);
