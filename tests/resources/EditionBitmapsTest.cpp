// Every bitmap of one edition (chosen by ZEFRA_TEST_EDITION_*), read back
// through loadBitmapResource: sizes and frame layouts against a table written
// out by hand from the editor's and the preset bar's use of them, and the
// font strips' cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/core/BitmapResource.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CColor.h"
#include "resources/BitmapTable.h"

#ifdef _WIN32
#include <windows.h>

#include "resources/BitmapBlob.h"
#endif

namespace {

#if defined(ZEFRA_TEST_EDITION_VANTA)
constexpr Edition kEdition = Edition::Vanta;
constexpr bool kHasResolution = true;
#elif defined(ZEFRA_TEST_EDITION_QUILO)
constexpr Edition kEdition = Edition::Quilo;
constexpr bool kHasResolution = false;
#else
constexpr Edition kEdition = Edition::Dorra;
constexpr bool kHasResolution = false;
#endif

struct Expected {
  int32_t id, width, height, frames, frameHeight;
};

// id, width, height, frame count, height of one frame.
const Expected kExpected[] = {
    {128, 750, 509, 1, 509},  {129, 129, 122, 1, 122},  {130, 38, 259, 7, 37},    {131, 38, 259, 7, 37},
    {132, 38, 37, 1, 37},     {133, 38, 37, 1, 37},     {134, 27, 2727, 101, 27}, {135, 37, 3636, 101, 36},
    {136, 37, 3636, 101, 36}, {137, 37, 3636, 101, 36}, {138, 37, 3636, 101, 36}, {139, 37, 3636, 101, 36},
    {140, 37, 3636, 101, 36}, {141, 37, 3636, 101, 36}, {142, 37, 3636, 101, 36}, {143, 37, 3636, 101, 36},
    {144, 54, 5454, 101, 54}, {145, 22, 224, 14, 16},   {146, 22, 224, 14, 16},   {147, 22, 224, 14, 16},
    {148, 22, 224, 14, 16},   {149, 22, 224, 14, 16},   {150, 22, 224, 14, 16},   {151, 22, 224, 14, 16},
    {152, 22, 224, 14, 16},   {153, 37, 78, 2, 39},     {154, 5, 1536, 192, 8},   {157, 39, 76, 2, 38},
    {158, 36, 74, 2, 37},     {159, 108, 99, 3, 33},    {160, 5, 1536, 192, 8},   {161, 523, 42, 2, 21},
    {162, 48, 21, 1, 21},     {988, 11, 21, 3, 7},      {989, 11, 27, 3, 9},      {990, 17, 45, 3, 15},
    {991, 17, 45, 3, 15},     {992, 32, 39, 3, 13},     {993, 44, 39, 3, 13},     {995, 30, 65, 5, 13},
};

bool inEdition(const Expected& e) { return e.id != 159 || kHasResolution; }

TEST(EditionBitmaps, EveryBitmapLoadsWithItsSize) {
  for (const Expected& e : kExpected) {
    PixelImage image;
    const bool loaded = loadBitmapResource(e.id, image);
    if (!inEdition(e)) {
      EXPECT_FALSE(loaded) << e.id;
      continue;
    }
    ASSERT_TRUE(loaded) << e.id;
    EXPECT_EQ(image.width, e.width) << e.id;
    EXPECT_EQ(image.height, e.height) << e.id;
    EXPECT_EQ(image.height, e.frames * e.frameHeight) << e.id;
    EXPECT_EQ(image.pixels.size(), static_cast<size_t>(e.width) * static_cast<size_t>(e.height)) << e.id;
  }
}

TEST(EditionBitmaps, KitBitmapsLoadThem) {
  // The way the editor loads them: the kit's CBitmap by resource number
  // (this program lists the resource library before the kit's library).
  CBitmap* background = new CBitmap(128);
  EXPECT_TRUE(background->isLoaded());
  EXPECT_EQ(background->getWidth(), 750);
  EXPECT_EQ(background->getHeight(), 509);
  background->forget();
  CBitmap* missing = new CBitmap(994);
  EXPECT_FALSE(missing->isLoaded());
  missing->forget();
}

TEST(EditionBitmaps, GeneratorTableMatchesTheHandTable) {
  const BitmapSet set = bitmapsOf(kEdition);
  size_t expectedCount = 0;
  for (const Expected& e : kExpected) {
    if (!inEdition(e)) {
      EXPECT_EQ(findBitmap(kEdition, e.id), nullptr) << e.id;
      continue;
    }
    ++expectedCount;
    const BitmapEntry* entry = findBitmap(kEdition, e.id);
    ASSERT_NE(entry, nullptr) << e.id;
    EXPECT_EQ(entry->width, e.width) << e.id;
    EXPECT_EQ(entry->height, e.height) << e.id;
    EXPECT_EQ(entry->frameCount, e.frames) << e.id;
    EXPECT_EQ(entry->frameHeight(), e.frameHeight) << e.id;
  }
  EXPECT_EQ(set.count, expectedCount);
}

TEST(EditionBitmaps, UnknownIdsAnswerFalseAndLeaveTheImage) {
  for (int32_t id : {-1, 0, 1, 127, 155, 156, 163, 987, 994, 996, 65535, 65536, 1 << 30}) {
    PixelImage image(3, 2, 0xFF010203);
    EXPECT_FALSE(loadBitmapResource(id, image)) << id;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, std::vector<uint32_t>(6, 0xFF010203));
  }
}

TEST(EditionBitmaps, OnlyTheOutputKnobHasTransparency) {
  // Every other bitmap is drawn opaque over what lies beneath it.
  for (const Expected& e : kExpected) {
    if (!inEdition(e) || e.id == 144) continue;
    PixelImage image;
    ASSERT_TRUE(loadBitmapResource(e.id, image));
    size_t translucent = 0;
    for (uint32_t p : image.pixels) translucent += (p >> 24) != 0xFF;
    EXPECT_EQ(translucent, 0u) << e.id;
  }
}

// The font strips: cell n covers rows 8n to 8n + 7; cells 0-95 hold codes 32
// to 127 dark (with a pale shadow) on the light cell colour, cells 96-191 the
// same characters light on the dark colour.
const uint32_t kLight = CColor(223, 247, 255).toArgb();
const uint32_t kShadow = CColor(209, 232, 240).toArgb();

struct Cell {
  bool ink[8][5];
};

Cell cellOf(const PixelImage& strip, int32_t n, uint32_t inkColour) {
  Cell c{};
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 5; ++x) c.ink[y][x] = strip.at(x, 8 * n + y) == inkColour;
  }
  return c;
}

bool sameInk(const Cell& a, const Cell& b) {
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 5; ++x) {
      if (a.ink[y][x] != b.ink[y][x]) return false;
    }
  }
  return true;
}

void checkFontStrip(int32_t id, uint32_t dark) {
  PixelImage strip;
  ASSERT_TRUE(loadBitmapResource(id, strip));
  ASSERT_EQ(strip.width, 5);
  ASSERT_EQ(strip.height, 1536);
  // Only the letters with a descender reach into the bottom row.
  const std::string descenders = "gjpqy";
  for (int32_t n = 0; n < 192; ++n) {
    const bool inverted = n >= 96;
    const bool descends = descenders.find(static_cast<char>(32 + n % 96)) != std::string::npos;
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 5; ++x) {
        const uint32_t p = strip.at(x, 8 * n + y);
        if (inverted) {
          EXPECT_TRUE(p == dark || p == kLight) << id << " cell " << n;
          // The bottom row is the cell's ground, as the printers' patches.
          if (y == 7 && !descends) {
            EXPECT_EQ(p, dark) << id << " cell " << n;
          }
        } else {
          EXPECT_TRUE(p == kLight || p == kShadow || p == dark) << id << " cell " << n;
          if (y == 7 && !descends) {
            EXPECT_NE(p, dark) << id << " cell " << n;
          }
        }
      }
    }
  }
  // The ground at the cells' edges is the printers' exact cell colour: the
  // blank (code 32) is all ground in both halves.
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 5; ++x) {
      EXPECT_EQ(strip.at(x, y), kLight);
      EXPECT_EQ(strip.at(x, 96 * 8 + y), dark);
    }
  }
  // Each character has the same shape in both halves, and no two printable
  // characters share a shape.
  std::vector<Cell> shapes;
  for (int32_t n = 0; n < 96; ++n) {
    const Cell normal = cellOf(strip, n, dark);
    const Cell inverted = cellOf(strip, n + 96, kLight);
    EXPECT_TRUE(sameInk(normal, inverted)) << id << " code " << (n + 32);
    shapes.push_back(normal);
  }
  for (int32_t a = 1; a < 95; ++a) {
    for (int32_t b = a + 1; b < 95; ++b) EXPECT_FALSE(sameInk(shapes[a], shapes[b])) << (a + 32) << " " << (b + 32);
  }
  // Characters at their places: '-' (code 45) is one row of ink in the
  // middle, '.' (46) sits at the bottom, '|' (124) is one column, '_' (95) the
  // lowest glyph row, '1' (49) and 'A' (65) have ink in their top row, 'a'
  // (97) does not.
  // The rows (axis 0) or columns (axis 1) in which a character has ink.
  auto inkAlong = [&](int32_t code, int axis) {
    std::set<int32_t> found;
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 5; ++x) {
        if (shapes[code - 32].ink[y][x]) found.insert(axis == 0 ? y : x);
      }
    }
    return found;
  };
  auto rowsOf = [&](int32_t code) { return inkAlong(code, 0); };
  auto columnsOf = [&](int32_t code) { return inkAlong(code, 1); };
  EXPECT_EQ(rowsOf('-').size(), 1u);
  EXPECT_GE(*rowsOf('-').begin(), 2);
  EXPECT_LE(*rowsOf('-').begin(), 4);
  EXPECT_GE(*rowsOf('.').begin(), 4);
  EXPECT_EQ(columnsOf('|').size(), 1u);
  EXPECT_EQ(rowsOf('_'), std::set<int32_t>{6});
  EXPECT_EQ(*rowsOf('1').begin(), 0);
  EXPECT_EQ(*rowsOf('A').begin(), 0);
  EXPECT_GT(*rowsOf('a').begin(), 0);
  EXPECT_TRUE(rowsOf(' ').empty());
}

TEST(EditionBitmaps, FontStripGreyCells) { checkFontStrip(154, CColor(79, 79, 79).toArgb()); }

TEST(EditionBitmaps, FontStripRedCells) { checkFontStrip(160, CColor(229, 53, 5).toArgb()); }

#ifdef ZEFRA_TEST_PLUGIN_DLL
// The bitmaps are resources of the plug-in DLL itself.
TEST(EditionBitmaps, PluginDllCarriesEveryBitmap) {
  wchar_t path[MAX_PATH * 2] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
  ASSERT_GT(n, 0u);
  std::wstring file(path, n);
  file = file.substr(0, file.find_last_of(L"\\/") + 1);
  for (const char* p = ZEFRA_TEST_PLUGIN_DLL; *p; ++p) file += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  HMODULE dll = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(dll, nullptr) << "cannot open the plug-in DLL";
  for (const Expected& e : kExpected) {
    HRSRC info = FindResourceW(dll, MAKEINTRESOURCEW(e.id), MAKEINTRESOURCEW(10));
    if (!inEdition(e)) {
      EXPECT_EQ(info, nullptr) << e.id;
      continue;
    }
    ASSERT_NE(info, nullptr) << e.id;
    HGLOBAL handle = LoadResource(dll, info);
    ASSERT_NE(handle, nullptr) << e.id;
    PixelImage image;
    ASSERT_TRUE(decodeBitmapBlob(static_cast<const uint8_t*>(LockResource(handle)), SizeofResource(dll, info), image))
        << e.id;
    EXPECT_EQ(image.width, e.width) << e.id;
    EXPECT_EQ(image.height, e.height) << e.id;
  }
  FreeLibrary(dll);
}
#endif

}  // namespace
