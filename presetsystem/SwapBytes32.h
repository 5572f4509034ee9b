// Reversal of the four bytes of a 32-bit word: stored presets are written in
// the writer's byte order and read in either.
#pragma once

#include <cstdint>
#include <cstring>

constexpr uint32_t swapBytes32(uint32_t w) {
  return (w >> 24) | ((w >> 8) & 0x0000FF00u) | ((w << 8) & 0x00FF0000u) | (w << 24);
}

inline int32_t swapBytes32(int32_t w) { return static_cast<int32_t>(swapBytes32(static_cast<uint32_t>(w))); }

// In place, on a word that may sit at any address.
inline void swapBytes32(void* word) {
  uint32_t w;
  std::memcpy(&w, word, 4);
  w = swapBytes32(w);
  std::memcpy(word, &w, 4);
}
