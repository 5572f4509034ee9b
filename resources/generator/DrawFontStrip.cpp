// The font strips of the bitmap text printers: 192 cells of 5 x 8, the 96
// characters dark on the light cell colour (with a pale shadow below and right
// of each stroke), then the same characters light on the dark colour, in the
// kit's 5 x 7 font (code 127 has no glyph and stays blank). The seven rows
// down to the baseline hold the glyphs; the cell's eighth row takes the
// shadow and the tails of g, j, p, q and y (see glyphInk), which the printers
// draw with the rest of the cell. The cell colours are exactly those the
// printers fill around each glyph.
#include "resources/generator/ArtCanvas.h"
#include "resources/generator/Artwork.h"
#include "resources/generator/Palette.h"

PixelImage drawFontStrip(const CColor& dark) {
  const uint32_t light = palette::kLightCell.toArgb();
  const uint32_t shadow = palette::kGlyphShadow.toArgb();
  const uint32_t ink = dark.toArgb();
  PixelImage strip(kFontCellWidth, kFontCellHeight * 2 * kFontCharacters);
  for (int32_t half = 0; half < 2; ++half) {
    const bool inverted = half == 1;
    for (int32_t c = 0; c < kFontCharacters; ++c) {
      const int32_t code = kFontFirstCode + c;
      const int32_t top = (half * kFontCharacters + c) * kFontCellHeight;
      for (int32_t y = 0; y < kFontCellHeight; ++y) {
        for (int32_t x = 0; x < kFontCellWidth; ++x) {
          uint32_t v = inverted ? ink : light;
          if (glyphInk(code, x, y)) {
            v = inverted ? light : ink;
          } else if (!inverted && glyphInk(code, x - 1, y - 1)) {
            v = shadow;
          }
          strip.at(x, top + y) = v;
        }
      }
    }
  }
  return strip;
}
