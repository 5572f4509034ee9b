// Bounded string copies for texts that cross the VST interface.
//
// Every size here is a capacity in bytes including the terminating zero, the
// way the interface states its limits (a program name has 24 bytes, so at most
// 23 characters). The destination is always terminated when its capacity is at
// least 1; nothing is written when it is 0 or the destination is null.
#pragma once

#include <cstddef>

// Length of text, counting at most maxChars characters (a null text has none).
// Reads no byte past text[maxChars - 1].
std::size_t vstStringLength(const char* text, std::size_t maxChars);

// Copies src into dst (capacity bytes), cutting it to capacity - 1 characters.
// A null src gives an empty text. Reads at most capacity bytes of src.
// Answers true when nothing was cut.
bool vstStringCopy(char* dst, const char* src, std::size_t capacity);

// Appends src to the text already in dst (capacity bytes), cutting where the
// buffer ends. A dst without a terminator inside its capacity is first cut to
// capacity - 1 characters. Answers true when nothing was cut.
bool vstStringAppend(char* dst, const char* src, std::size_t capacity);
