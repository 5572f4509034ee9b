// Every bitmap resource of the plug-in, per edition: its number, its size and
// how its frames are laid out. The generator draws from this table and the
// resource libraries embed exactly these bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>

enum class Edition { Vanta, Quilo, Dorra };

// Frames of a strip follow each other from the top down; a bitmap without
// frames has frameCount 1.
struct BitmapEntry {
  int32_t id;
  int32_t width;
  int32_t height;
  int32_t frameCount;
  const char* use;  // what the editor does with it, for the generator's log

  int32_t frameHeight() const { return height / frameCount; }
};

// The bitmaps of one edition, in ascending id order.
struct BitmapSet {
  const BitmapEntry* entries;
  size_t count;
};

BitmapSet bitmapsOf(Edition edition);

// The table entry of bitmap id in an edition, null when the edition has no such
// bitmap.
const BitmapEntry* findBitmap(Edition edition, int32_t id);

const char* editionName(Edition edition);  // "vanta", "quilo", "dorra"

// The font strips: 96 characters (codes 32 to 127) in cells of 5 x 8,
// normal then inverted.
constexpr int32_t kFontCellWidth = 5;
constexpr int32_t kFontCellHeight = 8;
constexpr int32_t kFontCharacters = 96;
constexpr int32_t kFontFirstCode = 32;
