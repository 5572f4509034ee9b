// A picture of the whole window as the editor would show it, built from the
// bitmaps at the editor's and the preset bar's places (a few controls lit,
// some knobs turned), so the art can be judged as a whole. Written next to
// the PNG files as preview.png; not embedded.
#include <map>

#include "resources/generator/ArtCanvas.h"
#include "resources/generator/Artwork.h"

namespace {

// Frame f of a strip of frame height fh, drawn at (x, y) with alpha.
void put(PixelImage& window, const PixelImage& strip, int32_t fh, int32_t f, int32_t x, int32_t y) {
  CDrawContext ctx(window);
  for (int32_t row = 0; row < fh; ++row) {
    for (int32_t col = 0; col < strip.width; ++col) {
      ctx.blendPixel(x + col, y + row, strip.at(col, f * fh + row));
    }
  }
}

}  // namespace

PixelImage drawPreview(Edition edition, const std::map<int32_t, PixelImage>& bitmaps) {
  PixelImage window = bitmaps.at(128);
  const EditorLayout lay = layoutOf(edition);
  auto strip = [&](int32_t id) -> const PixelImage& { return bitmaps.at(id); };
  // Jog: face, handle at 0.3, LEFT selected, RIGHT plain, SPAN on.
  const int32_t jx = lay.jog[0], jy = lay.jog[1];
  put(window, strip(129), 122, 0, jx, jy);
  put(window, strip(134), 27, 30, jx + 33, jy + 34);  // the handle track at 30
  put(window, strip(130), 37, 1, jx, jy);
  put(window, strip(131), 37, 0, jx + 91, jy);
  put(window, strip(132), 37, 0, jx + 2, jy + 85);
  // Band knobs at assorted values.
  const int32_t freqX[8] = {80, 149, 218, 287, 356, 424, 493, 562};
  const int32_t gainX[8] = {79, 148, 217, 286, 355, 424, 493, 562};
  const int32_t qX[8] = {80, 149, 218, 286, 355, 424, 493, 562};
  for (int32_t b = 0; b < 8; ++b) {
    const int32_t group = b < 3 ? 0 : b < 5 ? 1 : 2;
    put(window, strip(135 + group), 36, 10 + 11 * b, freqX[b], 301);
    put(window, strip(138 + group), 36, 50 + (b % 2 ? 20 : -25), gainX[b], 358);
    put(window, strip(141 + group), 36, 30 + 5 * b, qX[b], 416);
    put(window, strip(145 + b), 16, b == 6 ? 10 : b % 7, 75 + 69 * b + 11, 248 + 3);
  }
  put(window, strip(144), 54, 62, 646, 370);
  put(window, strip(153), 39, 1, lay.kex[0], lay.kex[1]);
  if (lay.hasLinPhase) put(window, strip(157), 38, 0, 650, 309);
  put(window, strip(158), 37, 1, 660, 444);
  if (lay.hasResolution) put(window, strip(159), 33, 1, 591, 169);
  put(window, strip(161), 21, 0, 79, 465);
  copyBlock(strip(161), 8 + 69, 21, 21, 21, window, 79 + 78, 465);
  // Preset bar.
  put(window, strip(995), 13, 0, 340, 494);
  for (int32_t x : {72, 166, 421, 486}) put(window, strip(990), 15, x == 166 ? 1 : 0, x, 494);
  for (int32_t x : {22, 104, 388, 452}) put(window, strip(991), 15, 0, x, 494);
  put(window, strip(992), 13, 0, 39, 494);
  put(window, strip(993), 13, 0, 122, 494);
  put(window, strip(988), 7, 2, 710, 497);
  put(window, strip(989), 9, 0, 729, 496);
  // Some printed text as the header and a meter would print it.
  auto print = [&](int32_t x, int32_t y, const char* s, bool inverted, int32_t font) {
    for (int32_t i = 0; s[i]; ++i) {
      int32_t n = (s[i] & 0x7F) - 32 + (inverted ? 96 : 0);
      if (n < 0 || n > 191) n = 0;
      ArtCanvas c(window);
      const PixelImage& f = strip(font);
      const uint32_t ground = f.at(0, inverted ? 96 * 8 : 0);
      c.fillRect(x + 6 * i - 1, y - 8, x + 6 * i + 6, y + 1, CColor::fromArgb(ground));
      put(window, f, 8, n, x + 6 * i, y - 7);
    }
  };
  print(86, 173, "4", true, 154);
  print(96, 173, "TYPE:", false, 154);
  print(126, 173, "Peaking", false, 154);
  print(230, 173, "FREQ:", false, 154);
  print(260, 173, "1000", false, 154);
  print(455, 173, "OUT:", false, 154);
  print(479, 173, "+0.0", false, 154);
  print(82 - 24, 173, "-6.0", true, 154);
  print(542 - 24, 173, "+1.6", true, 160);
  return window;
}
