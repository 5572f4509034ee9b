/*
 * Turns the host's facts into standard-output text. In text mode each key/value pair is printed
 * and flushed at once. In JSON mode add() stores the key with an already-encoded JSON value, and
 * finish() later writes them all as one object. The typed add methods each build a text and a JSON
 * rendition of the value. jsonQuote accepts only well-formed UTF-8 and replaces each bad byte
 * separately.
 */
#include "Report.h"

#include <cinttypes>

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 if invalid.
size_t utf8SequenceLength(const std::string& text, size_t i) {
  // Bytes are read as unsigned so the range tests below hold whatever the signedness of char.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length;
  uint32_t codePoint;
  // 0x80–0xc1 and 0xf5–0xff cannot start a sequence and fall through to 0.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    codePoint = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    codePoint = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    codePoint = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0u) != 0x80u) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3fu);
  }
  // The smallest code point per length rejects overlong forms. Example: e0 80 80 decodes to 0,
  // below 0x800, so it gives 0. Values above 0x10ffff and surrogates are rejected too.
  static const uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
    return 0;
  }
  return length;
}

}  // namespace

// Bytes from 0x80 up pass through unchanged. Example: a newline becomes \x0a and a backslash
// becomes \x5c, so a literal \x in the output always marks an escape.
std::string escapeForLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

std::string jsonQuote(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    auto u = static_cast<unsigned char>(text[i]);
    size_t length = utf8SequenceLength(text, i);
    if (length == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(text, i, length);
    } else if (u == '"' || u == '\\') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u < 0x20 || u == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += static_cast<char>(u);
    }
    i += length;
  }
  out += '"';
  return out;
}

void Report::add(const std::string& key, const std::string& textValue, const std::string& jsonValue) {
  if (json_) {
    jsonMembers_.emplace_back(key, jsonValue);
  } else {
    // Key and value are escaped separately, so neither can split one fact across lines.
    std::fprintf(out_, "%s: %s\n", escapeForLine(key).c_str(), escapeForLine(textValue).c_str());
    std::fflush(out_);
  }
}

void Report::addText(const std::string& key, const std::string& value) { add(key, value, jsonQuote(value)); }

void Report::addInteger(const std::string& key, int64_t value) {
  char text[32];
  // One string serves both modes because a decimal integer is already a valid JSON number.
  std::snprintf(text, sizeof text, "%" PRId64, value);
  add(key, text, text);
}

void Report::addReal(const std::string& key, double value) {
  char text[40];
  // Example: %.9g prints 0.1 as 0.1. NaN fails value == value, and an infinity gives NaN for value
  // - value. Both are therefore quoted, so an infinity yields a JSON string rather than a bare
  // token.
  std::snprintf(text, sizeof text, "%.9g", value);
  // JSON has no literal for NaN or infinity: give those as strings.
  bool finite = value == value && value - value == 0.0;
  add(key, text, finite ? std::string(text) : jsonQuote(text));
}

void Report::finish() {
  // Returns early in text mode and on any later call, so the object is written at most once.
  if (!json_ || finished_) return;
  finished_ = true;
  std::fputs("{", out_);
  for (size_t i = 0; i < jsonMembers_.size(); ++i) {
    // Every member but the first is preceded by a comma. Example: two members give {, "a": 1, a
    // comma, "b": 2 and }, each on its own line. Keys are quoted here, while values arrive already
    // encoded.
    std::fprintf(out_, "%s\n  %s: %s", i == 0 ? "" : ",", jsonQuote(jsonMembers_[i].first).c_str(),
                 jsonMembers_[i].second.c_str());
  }
  // With no members the output is exactly "{}".
  std::fputs(jsonMembers_.empty() ? "}\n" : "\n}\n", out_);
  std::fflush(out_);
}
