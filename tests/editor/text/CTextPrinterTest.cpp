// The bitmap text printers: every glyph printed is the strip's own cell on a
// patch of cell colour, placed 6 pixels apart; the context's colours survive.
#include <gtest/gtest.h>

#include <string>

#include "editor/text/BitmapFont.h"
#include "editor/text/CTextPrinter.h"
#include "editor/text/CTextPrinter2Color.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CDrawContext.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"

namespace {

class PrinterTest : public ::testing::Test {
 protected:
  // Fills a 200 x 120 image with backgroundPixel, so any pixel that now differs was painted by a
  // printer. The strip pixels are loaded straight from the resources for comparison.
  PrinterTest() : image(200, 120), context(image), grey(new CBitmap(kGreyFontId)), red(new CBitmap(kRedFontId)) {
    for (int32_t y = 0; y < image.height; ++y)
      for (int32_t x = 0; x < image.width; ++x) image.at(x, y) = backgroundPixel(x, y);
    greyStrip = loadResource(kGreyFontId);
    redStrip = loadResource(kRedFontId);
  }
  // Drops the fixture's references on both strips; printers made in tests take their own.
  ~PrinterTest() override {
    grey->forget();
    red->forget();
  }

  // Nothing outside the band of a k-character string at (x, y) changed.
  ::testing::AssertionResult untouchedOutside(int32_t x, int32_t y, int32_t k) {
    // The band for k characters at (x, y) spans x - 1 to x + 6k - 1 and y - 8 to y. For "A" at
    // (100, 50) that is the patch (99, 42)-(106, 51). With k 0 at (0, 0) the band holds no pixel,
    // so the whole image is checked.
    for (int32_t py = 0; py < image.height; ++py)
      for (int32_t px = 0; px < image.width; ++px) {
        const bool inside = px >= x - 1 && px < x + 6 * k && py >= y - 8 && py < y + 1;
        if (!inside && image.at(px, py) != backgroundPixel(px, py))
          return ::testing::AssertionFailure() << "(" << px << ", " << py << ") changed";
      }
    return ::testing::AssertionSuccess();
  }

  PixelImage image;
  CDrawContext context;
  CBitmap* grey;
  CBitmap* red;
  PixelImage greyStrip;
  PixelImage redStrip;
};

TEST_F(PrinterTest, FontStripsHaveTheirFixedLayout) {
  // 1536 rows of 8 make 192 cells of 5 x 8 pixels: cells 0 to 95 form the normal half and 96 to
  // 191 the inverted half.
  ASSERT_EQ(greyStrip.width, 5);
  ASSERT_EQ(greyStrip.height, 1536);
  ASSERT_EQ(redStrip.width, 5);
  ASSERT_EQ(redStrip.height, 1536);
  // Cell 0 is the blank of the normal half: all light; cell 96 the blank of
  // the inverted half: all the strip's dark colour.
  EXPECT_TRUE(areaIs(greyStrip, 0, 0, 5, 8, kLightCellArgb));
  EXPECT_TRUE(areaIs(greyStrip, 0, 96 * 8, 5, 97 * 8, kDarkCellArgb));
  EXPECT_TRUE(areaIs(redStrip, 0, 96 * 8, 5, 97 * 8, kRedCellArgb));
}

TEST_F(PrinterTest, LetterAFillsItsPatchAndDrawsCell33) {
  CTextPrinter printer(grey);
  // 'A' is code 65, and 65 - 32 gives cell 33, whose rows start at 33 * 8 = 264.
  printer.printText(&context, CPoint(100, 50), "A", false, false);
  // The 7 x 9 patch (99, 42, 106, 51): its frame of light cell colour...
  EXPECT_TRUE(areaIs(image, 99, 42, 106, 43, kLightCellArgb));
  EXPECT_TRUE(areaIs(image, 99, 42, 100, 51, kLightCellArgb));
  EXPECT_TRUE(areaIs(image, 105, 42, 106, 51, kLightCellArgb));
  // ...and cell 33 (source offset 0, 264) in (100, 43, 105, 51).
  for (int32_t row = 0; row < 8; ++row)
    for (int32_t col = 0; col < 5; ++col)
      ASSERT_EQ(image.at(100 + col, 43 + row), greyStrip.at(col, 264 + row)) << col << ", " << row;
  EXPECT_TRUE(untouchedOutside(100, 50, 1));
}

TEST_F(PrinterTest, InvertedLetterAUsesTheDarkPatchAndCell129) {
  CTextPrinter printer(grey);
  // Inversion adds 96: cell 129, whose rows start at 129 * 8 = 1032.
  printer.printText(&context, CPoint(100, 50), "A", false, true);
  EXPECT_TRUE(areaIs(image, 99, 42, 106, 43, kDarkCellArgb));
  EXPECT_TRUE(areaIs(image, 99, 42, 100, 51, kDarkCellArgb));
  EXPECT_TRUE(areaIs(image, 105, 42, 106, 51, kDarkCellArgb));
  for (int32_t row = 0; row < 8; ++row)
    for (int32_t col = 0; col < 5; ++col)
      ASSERT_EQ(image.at(100 + col, 43 + row), greyStrip.at(col, 1032 + row)) << col << ", " << row;
  EXPECT_TRUE(untouchedOutside(100, 50, 1));
}

TEST_F(PrinterTest, StringsArePrintedGlyphByGlyphSixPixelsApart) {
  struct Case {
    std::string text;
    bool inverted;
    uint32_t cell;
  };
  const Case cases[] = {{"Spectrum analyzer input drive = ", false, kLightCellArgb},
                        {"FREQ: 632 GAIN: -6.00", false, kLightCellArgb},
                        {"-4dB", true, kDarkCellArgb},
                        {"~!@#$%^&*()_+{}|:<>?`[]\\;',./", false, kLightCellArgb},
                        {"0123456789 abcxyz ABCXYZ", true, kDarkCellArgb}};
  for (const Case& c : cases) {
    // Repaints the background for each case, so untouchedOutside checks only the current string.
    for (int32_t y = 0; y < image.height; ++y)
      for (int32_t x = 0; x < image.width; ++x) image.at(x, y) = backgroundPixel(x, y);
    CTextPrinter printer(grey);
    printer.printText(&context, CPoint(3, 60), c.text.c_str(), false, c.inverted);
    EXPECT_TRUE(textAt(image, greyStrip, 3, 60, c.text, c.inverted, c.cell)) << c.text;
    EXPECT_TRUE(untouchedOutside(3, 60, static_cast<int32_t>(c.text.size()))) << c.text;
  }
}

TEST_F(PrinterTest, VerticalTextStacksCharactersEightPixelsDown) {
  CTextPrinter printer(grey);
  printer.printText(&context, CPoint(20, 20), "Hi5", true, false);
  for (int32_t i = 0; i < 3; ++i) {
    // The glyph's seven rows; the eighth row of its cell (shadow only) lies
    // under the next character's patch, except for the last character.
    const int32_t rows = i < 2 ? 7 : 8;
    // The expected glyph comes from the one-character horizontal rendering, cropped inside its
    // one-pixel frame to the glyph's 5 columns.
    const PixelImage band = expectedTextBand(greyStrip, std::string(1, "Hi5"[i]), false, kLightCellArgb);
    EXPECT_TRUE(regionEquals(image, 20, 13 + 8 * i, cropImage(band, 1, 1, 5, rows))) << i;
    if (i < 2) {
      // Each following patch's top row lands on this glyph's eighth row and leaves it light.
      EXPECT_TRUE(areaIs(image, 19, 20 + 8 * i, 26, 21 + 8 * i, kLightCellArgb)) << i;
    }
  }
  // The patches run from one pixel above the first glyph to its bottom row of
  // the last.
  EXPECT_TRUE(areaIs(image, 19, 12, 26, 13, kLightCellArgb));
  EXPECT_TRUE(areaIs(image, 19, 12, 20, 37, kLightCellArgb));
  EXPECT_TRUE(areaIs(image, 25, 12, 26, 37, kLightCellArgb));
  // The last patch ends at y 36 and at x 25, so (20, 37) and (26, 20) keep the background.
  EXPECT_EQ(image.at(20, 37), backgroundPixel(20, 37));
  EXPECT_EQ(image.at(26, 20), backgroundPixel(26, 20));
}

TEST_F(PrinterTest, EmptyStringDrawsNothingAndKeepsTheColours) {
  const CColor frameColour(1, 2, 3, 255), fillColour(4, 5, 6, 255);
  context.setFrameColor(frameColour);
  context.setFillColor(fillColour);
  CTextPrinter printer(grey);
  printer.printText(&context, CPoint(100, 50), "", false, false);
  EXPECT_TRUE(untouchedOutside(0, 0, 0));
  EXPECT_EQ(context.getFrameColor(), frameColour);
  EXPECT_EQ(context.getFillColor(), fillColour);
}

TEST_F(PrinterTest, PrintingLeavesTheContextColoursAsItFoundThem) {
  // A fill alpha of 128 also checks that alpha is restored.
  const CColor frameColour(10, 20, 30, 255), fillColour(40, 50, 60, 128);
  context.setFrameColor(frameColour);
  context.setFillColor(fillColour);
  CTextPrinter printer(grey);
  printer.printText(&context, CPoint(10, 30), "OUT:", false, true);
  CTextPrinter2Color two(grey, red);
  // The third flag of the two-colour printer selects the second (red) strip.
  two.printText(&context, CPoint(10, 60), "+1.6", false, true, true);
  EXPECT_EQ(context.getFrameColor(), frameColour);
  EXPECT_EQ(context.getFillColor(), fillColour);
}

TEST_F(PrinterTest, HighBytesPrintTheCharacterOfTheirLowSevenBits) {
  CTextPrinter printer(grey);
  // 0xE9 masked to its low 7 bits is 0x69, 'i'; 0xC1 and 0xE2 become 'A' and 'b'.
  printer.printText(&context, CPoint(10, 30), "\xE9", false, false);
  EXPECT_TRUE(textAt(image, greyStrip, 10, 30, "i", false, kLightCellArgb));
  printer.printText(&context, CPoint(10, 60), "\xC1\xE2", false, true);
  EXPECT_TRUE(textAt(image, greyStrip, 10, 60, "Ab", true, kDarkCellArgb));
}

TEST_F(PrinterTest, ControlCodesPrintABlankLightCellSixPixelsWide) {
  CTextPrinter printer(grey);
  // The tab and 0x01 both print as a space, each advancing 6 pixels.
  printer.printText(&context, CPoint(10, 30), "A\tB\x01", false, false);
  EXPECT_TRUE(textAt(image, greyStrip, 10, 30, "A B ", false, kLightCellArgb));
  // The tab's cell is light all over.
  EXPECT_TRUE(areaIs(image, 15, 22, 22, 31, kLightCellArgb));
}

TEST_F(PrinterTest, EveryByteMapsToACellOfTheStrip) {
  for (int32_t c = 0; c < 256; ++c) {
    for (bool inverted : {false, true}) {
      const int32_t cell = bitmapfont::cellOf(static_cast<unsigned char>(c), inverted);
      EXPECT_GE(cell, 0) << c;
      EXPECT_LT(cell, 192) << c;
      // Inverted control codes are checked only for falling within the 192 cells; every other byte
      // must match expectedCell.
      if (!inverted || (c & 0x7F) >= 32) {
        EXPECT_EQ(cell, expectedCell(static_cast<unsigned char>(c), inverted)) << c;
      }
    }
  }
}

TEST_F(PrinterTest, TwoColourPrinterUsesTheRedStripForItsSecondText) {
  CTextPrinter2Color printer(grey, red);
  printer.printText(&context, CPoint(20, 30), "-1.5", false, true, true);
  // Cells 109, 113, 110 and 117 of the red strip, on red patches.
  EXPECT_EQ(bitmapfont::cellOf('-', true), 109);
  EXPECT_EQ(bitmapfont::cellOf('1', true), 113);
  EXPECT_EQ(bitmapfont::cellOf('.', true), 110);
  EXPECT_EQ(bitmapfont::cellOf('5', true), 117);
  EXPECT_TRUE(textAt(image, redStrip, 20, 30, "-1.5", true, kRedCellArgb));
  EXPECT_TRUE(untouchedOutside(20, 30, 4));
}

TEST_F(PrinterTest, TwoColourPrinterChoosesStripAndCellColour) {
  struct Case {
    bool inverted;
    bool second;
    const PixelImage* strip;
    uint32_t cell;
  };
  // Only the inverted second text uses the red cell colour. A non-inverted second text draws the
  // red strip's glyphs on a light patch.
  const Case cases[] = {{false, false, &greyStrip, kLightCellArgb},
                        {true, false, &greyStrip, kDarkCellArgb},
                        {false, true, &redStrip, kLightCellArgb},
                        {true, true, &redStrip, kRedCellArgb}};
  CTextPrinter2Color printer(grey, red);
  int32_t y = 12;
  for (const Case& c : cases) {
    printer.printText(&context, CPoint(30, y), " -oo ", false, c.inverted, c.second);
    EXPECT_TRUE(textAt(image, *c.strip, 30, y, " -oo ", c.inverted, c.cell)) << c.inverted << c.second;
    // Rows 20 apart keep each string's band clear of the next.
    y += 20;
  }
}

TEST_F(PrinterTest, PrinterWithoutAStripDrawsNothing) {
  // A printer with no strip, or a two-colour printer asked for its missing second strip, paints
  // nothing.
  CTextPrinter none(nullptr);
  none.printText(&context, CPoint(50, 50), "Nothing", false, false);
  CTextPrinter2Color noRed(grey, nullptr);
  noRed.printText(&context, CPoint(50, 80), "+1.6", false, true, true);
  EXPECT_TRUE(untouchedOutside(0, 0, 0));
}

TEST_F(PrinterTest, NoContextOrNoTextDrawsNothing) {
  CTextPrinter printer(grey);
  // A null context or null text returns with nothing drawn.
  printer.printText(nullptr, CPoint(50, 50), "A", false, false);
  printer.printText(&context, CPoint(50, 50), nullptr, false, false);
  EXPECT_TRUE(untouchedOutside(0, 0, 0));
}

TEST_F(PrinterTest, PrintersHoldAReferenceOnEachStripAndCopiesTakeTheirOwn) {
  // Counts are compared relative to the start, since the fixture already holds a reference on each
  // strip.
  const int32_t greyBefore = grey->getNbReference();
  const int32_t redBefore = red->getNbReference();
  {
    CTextPrinter one(grey);
    EXPECT_EQ(grey->getNbReference(), greyBefore + 1);
    // A copy takes its own reference; the two-colour printer takes one on each of its strips.
    CTextPrinter copy(one);
    EXPECT_EQ(grey->getNbReference(), greyBefore + 2);
    CTextPrinter2Color two(grey, red);
    EXPECT_EQ(grey->getNbReference(), greyBefore + 3);
    EXPECT_EQ(red->getNbReference(), redBefore + 1);
    CTextPrinter2Color twoCopy(two);
    EXPECT_EQ(red->getNbReference(), redBefore + 2);
  }
  // Leaving the scope releases every printer's reference, restoring both counts.
  EXPECT_EQ(grey->getNbReference(), greyBefore);
  EXPECT_EQ(red->getNbReference(), redBefore);
}

TEST_F(PrinterTest, TheCreatorMayDropItsReferenceOnceThePrinterHoldsTheStrip) {
  CBitmap* strip = new CBitmap(kGreyFontId);
  CTextPrinter printer(strip);
  // The printer's own reference keeps the strip alive after its creator lets go.
  strip->forget();
  printer.printText(&context, CPoint(10, 30), "ok", false, false);
  EXPECT_TRUE(textAt(image, greyStrip, 10, 30, "ok", false, kLightCellArgb));
}

}  // namespace
