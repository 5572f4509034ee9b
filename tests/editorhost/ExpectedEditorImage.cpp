/*
 * Builds the picture an edition's editor is expected to show and counts where a screenshot departs
 * from it. paint copies the background bitmap, resets the per-pixel tolerance and the list of
 * checked areas, then runs the jog, knob, button, header, meter and solo-row painters in that
 * order, stopping at the first that fails. Each painter records its area with add and draws with
 * blit, fill and print, which set both the pixel and its tolerance. differences compares a shot
 * with one recorded area, allowing per channel whatever tolerance the last write to each pixel
 * left.
 */
#include "tests/editorhost/ExpectedEditorImage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "tests/editorhost/PngReader.h"

namespace {

// The editor's size in pixels; both the background and every shot must match it, and the tolerance
// vector is indexed y * kWidth + x.
constexpr int kWidth = 750, kHeight = 509;
// Bitmap ids, looked up through EditionBitmaps::get.
constexpr int kBackground = 128;

// Colours of the printers' cells and of the meters.
constexpr uint32_t kLightCell = 0xDFF7FFu;  // 223, 247, 255
constexpr uint32_t kDarkCell = 0x4F4F4Fu;   // 79, 79, 79
constexpr int kFontStrip = 154;

// The jog: face, ring button strips (7 rows of 37), badges, handle strip
// (101 cells of 27) and the handle's track, the top-left corner of its cell
// from the jog's corner for each position.
constexpr int kJogLeft = 580;
// Indexed by the handle's step (0 to 100), the same index that picks its 27-pixel cell in strip
// 134; both tables must keep 101 entries.
constexpr int kHandleX[101] = {35, 34, 34, 33, 32, 32, 31, 31, 30, 30, 29, 29, 29, 29, 28, 28, 28, 28, 28, 29, 29,
                               29, 29, 29, 30, 30, 31, 31, 32, 32, 33, 33, 34, 35, 36, 36, 37, 38, 39, 40, 41, 42,
                               43, 44, 45, 46, 47, 48, 49, 50, 51, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64,
                               65, 66, 66, 67, 68, 69, 69, 70, 71, 71, 72, 72, 73, 73, 73, 74, 74, 74, 74, 74, 74,
                               74, 74, 74, 74, 74, 74, 74, 73, 73, 72, 72, 71, 70, 70, 69, 69, 68};
constexpr int kHandleY[101] = {64, 63, 62, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 50, 49, 48, 47, 46, 45, 44,
                               43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 33, 32, 31, 30, 30, 29, 28, 28, 27, 27,
                               26, 26, 26, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 26, 26, 26, 27, 27, 28, 28,
                               29, 30, 30, 31, 32, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                               48, 49, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 62, 63, 64};

// Band knobs: 37 x 36 cells of 101-frame strips, one strip per group of
// bands (0-2, 3-4, 5-7) and row.
constexpr int kKnobWidth = 37, kKnobHeight = 36;
// Left edges per row (Freq, Gain, Q) and band; the rows share the tops in kKnobY and the strips in
// kKnobStrip.
constexpr int kKnobX[3][8] = {{80, 149, 218, 287, 356, 424, 493, 562},   // Freq
                              {79, 148, 217, 286, 355, 424, 493, 562},   // Gain
                              {80, 149, 218, 286, 355, 424, 493, 562}};  // Q
constexpr int kKnobY[3] = {301, 358, 416};
constexpr int kKnobStrip[3] = {135, 138, 141};
constexpr const char* kRowName[3] = {"Freq", "Gain", "Q"};

// Bands 0-2 use the row's first strip, 3-4 the next, 5-7 the third: the Gain knob of band 4 comes
// from strip 138 + 1 = 139.
int groupOf(int band) { return band < 3 ? 0 : band < 5 ? 1 : 2; }

// The knobs' frame rule: the frame nearest to 100 v, halves upwards.
int knobFrame(float value) { return static_cast<int>(value * 100.0f + 0.5f); }

// Output longer than 63 characters is cut off by snprintf.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Six upper-case hex digits of the colour, with the alpha byte masked off, for the mismatch
// messages.
std::string hex(uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
  return text;
}

uint32_t channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFFu; }

}  // namespace

// Fields in order: folder, resolution, linPhase, jogTop, kexLeft, kexTop; only Dorra moves the KEX
// button, to (646, 274).
const EditionLayout& EditionLayout::vanta() {
  static const EditionLayout layout{"vanta", true, true, 30, 644, 254};
  return layout;
}

const EditionLayout& EditionLayout::quilo() {
  static const EditionLayout layout{"quilo", false, true, 37, 644, 254};
  return layout;
}

const EditionLayout& EditionLayout::dorra() {
  static const EditionLayout layout{"dorra", false, false, 37, 646, 274};
  return layout;
}

// Each id is read once and kept in the map; a failed read is not cached, so a later call tries the
// file again and overwrites the reason in problem.
const PixelImage* EditionBitmaps::get(int id) {
  auto found = loaded.find(id);
  if (found != loaded.end()) return &found->second;
  PixelImage image;
  std::string why;
  const std::string path = folder + "/" + std::to_string(id) + ".png";
  if (!readPng(path, image, why)) {
    problem = "bitmap " + std::to_string(id) + " (" + path + "): " + why;
    return nullptr;
  }
  return &loaded.emplace(id, std::move(image)).first->second;
}

// A value of 0.4375 gives (0.4375 - 0.5) * 24 = -1.5, printed "-1.5"; 0.5 prints "+0.0".
std::string headerOutputText(float value) { return format("%+.1f", (static_cast<double>(value) - 0.5) * 24.0); }

std::string headerFrequencyText(float value) {
  // Three decades from 20 Hz: 0.5 gives 20 * 10^1.5, about 632.46, printed "632".
  const float hz = 20.0f * std::pow(10.0f, 3.0f * value);
  return format("%.0f", static_cast<double>(hz));
}

// 0.625 gives 0.125 * 48 = 6, printed "6.00".
std::string headerGainText(float value) { return format("%.2f", static_cast<double>((value - 0.5f) * 48.0f)); }

std::string headerQText(float value, int type) {
  // Type 3 spans 20^-1 to 20^1 with exponent 2v - 1; every other type uses 2^(2v - 1.5). Both give
  // 1.00 at their midpoint: v = 0.5 for type 3, v = 0.75 otherwise.
  const float exponent =
      static_cast<float>(type == 3 ? 2.0 * static_cast<double>(value) - 1.0 : 2.0 * static_cast<double>(value) - 1.5);
  const float q = std::pow(type == 3 ? 20.0f : 2.0f, exponent);
  return format("%.2f", static_cast<double>(q));
}

const char* headerTypeName(int type) {
  static const char* const names[7] = {"LowCut 12dB/oct", "LowCut 24dB/oct", "LowShelf",      "Peaking",
                                       "HighShelf",       "HiCut 12dB/oct",  "HiCut 24dB/oct"};
  // Only types 0 to 6 have names; any other index prints "Bypass".
  return type >= 0 && type < 7 ? names[type] : "Bypass";
}

ExpectedEditorImage::ExpectedEditorImage(const EditionLayout& layout, EditionBitmaps& bitmaps)
    : layout(layout), bitmaps(bitmaps) {}

void ExpectedEditorImage::add(const std::string& name, int left, int top, int width, int height) {
  areas.push_back({name, left, top, left + width, top + height});
}

bool ExpectedEditorImage::blit(int id, int sx, int sy, int w, int h, int dx, int dy) {
  const PixelImage* source = bitmaps.get(id);
  if (source == nullptr) return false;
  // A source rectangle outside the bitmap fails without setting the bitmaps' error, so paint's
  // message then falls back to whatever error() holds.
  if (sx < 0 || sy < 0 || sx + w > source->width || sy + h > source->height) return false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int tx = dx + x, ty = dy + y;
      // Pixels falling outside the image are skipped, so a piece may hang over the edge.
      if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
      const uint32_t s = source->at(sx + x, sy + y);
      const uint32_t a = s >> 24;
      uint32_t& d = image.at(tx, ty);
      // Fully transparent source pixels (alpha 0) leave both the pixel and its tolerance as they
      // were.
      if (a == 255) {
        d = 0xFF000000u | (s & 0xFFFFFFu);
        tolerance[static_cast<size_t>(ty) * kWidth + static_cast<size_t>(tx)] = 0;
      } else if (a > 0) {
        // Straight alpha over an opaque pixel, rounded to the nearest; the
        // window may differ by a unit of rounding here.
        uint32_t out = 0xFF000000u;
        for (int shift : {16, 8, 0}) {
          // For example, a source channel of 200 at alpha 128 over 100 gives (25600 + 12700) /
          // 255, about 150.2, rounded to 150.
          const double mixed = (channel(s, shift) * a + channel(d, shift) * (255.0 - a)) / 255.0;
          out |= static_cast<uint32_t>(std::lround(mixed)) << shift;
        }
        d = out;
        tolerance[static_cast<size_t>(ty) * kWidth + static_cast<size_t>(tx)] = 1;
      }
    }
  }
  return true;
}

void ExpectedEditorImage::fill(int left, int top, int right, int bottom, uint32_t rgb) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      image.at(x, y) = 0xFF000000u | rgb;
      tolerance[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = 0;
    }
  }
}

bool ExpectedEditorImage::print(int x, int y, const std::string& text, bool inverted) {
  const uint32_t cell = inverted ? kDarkCell : kLightCell;
  for (unsigned char c : text) {
    // ASCII from the space upwards, with the inverted glyphs 96 cells further down the strip: 'A'
    // (65) is cell 33, inverted 129. The high bit is dropped, and any index outside 0 to 191 falls
    // back to cell 0.
    int n = (c & 0x7F) - 32 + (inverted ? 96 : 0);
    if (n < 0 || n > 191) n = 0;
    // The cell patch goes down first so that the glyph's partly transparent pixels blend over the
    // cell colour and not over the background.
    fill(x - 1, y - 8, x + 6, y + 1, cell);
    if (!blit(kFontStrip, 0, 8 * n, 5, 8, x, y - 7)) return false;
    x += 6;
  }
  return true;
}

bool ExpectedEditorImage::paint(const EditorStateModel::Controls& shown, bool soloLit, std::string& why) {
  const PixelImage* background = bitmaps.get(kBackground);
  if (background == nullptr || background->width != kWidth || background->height != kHeight) {
    why = background == nullptr ? bitmaps.error() : "the background bitmap is not 750 x 509";
    return false;
  }
  // Repainting starts from a fresh copy of the background, so one object can be painted again for
  // another state or blink phase.
  image = *background;
  tolerance.assign(static_cast<size_t>(kWidth) * kHeight, 0);
  areas.clear();
  const bool painted = paintJog(shown, why) && paintKnobs(shown, why) && paintButtons(shown, why) &&
                       paintHeader(shown, why) && paintMeters() && paintSoloRow(shown, soloLit, why);
  // A painter that failed in blit leaves why empty; the bitmaps' last error is the reason then.
  if (!painted && why.empty()) why = bitmaps.error();
  return painted;
}

bool ExpectedEditorImage::paintJog(const EditorStateModel::Controls& shown, std::string& why) {
  const int left = kJogLeft, top = layout.jogTop;
  add("jog", left, top, 129, 122);
  // Any unset value or a listened set stops the painting, because the shown state could not be
  // predicted.
  if (std::isnan(shown.jog) || shown.jogChannelMode < 1 || shown.jogMidSide < 0 || shown.jogAnalyzer < 0 ||
      shown.jogListen != 0) {
    why = "the jog's value, channel mode, mid/side or analyser was never set, or a set is listened to (it blinks)";
    return false;
  }
  if (!blit(129, 0, 0, 129, 122, left, top)) return false;
  // EditorStateModel::step turns the value into one of 101 handle positions, which picks both the
  // strip cell and the offset in kHandleX and kHandleY.
  const int handle = EditorStateModel::step(shown.jog, 101);
  if (!blit(134, 0, 27 * handle, 27, 27, left + kHandleX[handle], top + kHandleY[handle])) return false;
  // Ring buttons: plain, lit when their set is edited; the MID and SIDE
  // captions 74 rows further down.
  const int caption = shown.jogMidSide ? 74 : 0;
  // Bit 1 of the channel mode lights the left ring button and bit 2 the right; with mode 3 and
  // mid/side on, both rows are 74 + 37 = 111.
  const int leftRow = caption + ((shown.jogChannelMode & 1) ? 37 : 0);
  const int rightRow = caption + ((shown.jogChannelMode & 2) ? 37 : 0);
  if (!blit(130, 0, leftRow, 38, 37, left, top)) return false;
  if (!blit(131, 0, rightRow, 38, 37, left + 91, top)) return false;
  if (shown.jogAnalyzer && !blit(132, 0, 0, 38, 37, left + 2, top + 85)) return false;
  if (shown.jogMidSide && !blit(133, 0, 0, 38, 37, left + 91, top + 85)) return false;
  return true;
}

bool ExpectedEditorImage::paintKnobs(const EditorStateModel::Controls& shown, std::string& why) {
  for (int row = 0; row < 3; ++row) {
    for (int b = 0; b < 8; ++b) {
      const float value = shown.knobs[static_cast<size_t>(row)][static_cast<size_t>(b)];
      const std::string name = std::string(kRowName[row]) + " knob of band " + std::to_string(b);
      add(name, kKnobX[row][b], kKnobY[row], kKnobWidth, kKnobHeight);
      if (std::isnan(value)) {
        why = "the " + name + " shows a value the test never set";
        return false;
      }
      // The frame is knobFrame(value) rows of 36 down the strip: 0.5 gives frame 50, at row 1800.
      if (!blit(kKnobStrip[row] + groupOf(b), 0, kKnobHeight * knobFrame(value), kKnobWidth, kKnobHeight,
                kKnobX[row][b], kKnobY[row])) {
        return false;
      }
    }
  }
  // The Output knob's area is recorded before its value is checked, as every control's is, so its
  // name is in regions() even when painting stops here.
  add("Output knob", 646, 370, 54, 54);
  if (std::isnan(shown.output)) {
    why = "the Output knob shows a value the test never set";
    return false;
  }
  if (!blit(144, 0, 54 * knobFrame(shown.output), 54, 54, 646, 370)) return false;
  // The type windows: the kind's frame of the band's strip, 11 and 3 pixels
  // into the 45 x 23 switch.
  for (int b = 0; b < 8; ++b) {
    // Switches sit 69 pixels apart from x = 75: band 2's starts at 213, and its window is drawn at
    // x = 224.
    const int left = 75 + 69 * b;
    add("type switch of band " + std::to_string(b), left, 248, 45, 23);
    const float value = shown.typeSwitches[static_cast<size_t>(b)];
    if (std::isnan(value)) {
      why = "the type switch of band " + std::to_string(b) + " shows a value the test never set";
      return false;
    }
    // Each band has its own strip (145 to 152); the kind's frame is 16 rows high.
    if (!blit(145 + b, 0, 16 * EditorStateModel::step(value, 14), 22, 16, left + 11, 251)) return false;
  }
  return true;
}

bool ExpectedEditorImage::paintButtons(const EditorStateModel::Controls& shown, std::string& why) {
  struct Button {
    const char* name;
    float value;
    int strip, left, top, width, height;
    bool exists;
  };
  const Button buttons[] = {
      {"KEX button", shown.kex, 153, layout.kexLeft, layout.kexTop, 37, 39, true},
      {"LinPhase button", shown.linPhase, 157, 650, 309, 39, 38, layout.linPhase},
      {"Power button", shown.power, 158, 660, 444, 36, 37, true},
  };
  for (const Button& b : buttons) {
    if (!b.exists) {
      // Nothing but the background where another edition has the control.
      add(std::string("place of the ") + b.name + " (none in this edition)", b.left, b.top, b.width, b.height);
      continue;
    }
    add(b.name, b.left, b.top, b.width, b.height);
    if (std::isnan(b.value)) {
      why = std::string("the ") + b.name + " shows a value the test never set";
      return false;
    }
    // Off above on.
    const int row = EditorStateModel::step(b.value, 2) == 0 ? 0 : b.height;
    if (!blit(b.strip, 0, row, b.width, b.height, b.left, b.top)) return false;
  }
  if (!layout.resolution) {
    add("place of the Resolution selector (none in this edition)", 591, 169, 108, 33);
    return true;
  }
  add("Resolution selector", 591, 169, 108, 33);
  if (std::isnan(shown.resolution)) {
    why = "the Resolution selector shows a value the test never set";
    return false;
  }
  // Three rows of 33 pixels: steps 0, 1 and 2 give rows 0, 33 and 66.
  const int row = 99 * EditorStateModel::step(shown.resolution, 3) / 3;
  return blit(159, 0, row, 108, 33, 591, 169);
}

bool ExpectedEditorImage::paintHeader(const EditorStateModel::Controls& shown, std::string& why) {
  add("header", 85, 164, 425, 20);
  if (std::isnan(shown.headerOutput)) {
    why = "the header's output was never set";
    return false;
  }
  constexpr int y = 173;
  // The output text is always printed; the band part follows only when the header shows a band.
  if (!print(455, y, "OUT:", false) || !print(479, y, headerOutputText(shown.headerOutput), false)) return false;
  const EditorStateModel::HeaderBand& h = shown.header;
  if (!h.shown) return true;
  if (std::isnan(h.type) || std::isnan(h.frequency) || std::isnan(h.gain) || std::isnan(h.q)) {
    why = "the header shows a band whose values the test never set";
    return false;
  }
  const int type = EditorStateModel::step(h.type, 14);
  // Gain applies only to types 2-4 and 9-11, and Q to every type but 0, 5, 7 and 12; otherwise
  // "---" is printed. The band number is 1-based and inverted.
  const bool gain = type == 2 || type == 3 || type == 4 || type == 9 || type == 10 || type == 11;
  const bool q = !(type == 0 || type == 5 || type == 7 || type == 12);
  return print(86, y, std::to_string(h.band + 1), true) && print(96, y, "TYPE:", false) &&
         print(126, y, headerTypeName(type), false) && print(230, y, "FREQ:", false) &&
         print(260, y, headerFrequencyText(h.frequency), false) && print(310, y, "GAIN:", false) &&
         print(340, y, gain ? headerGainText(h.gain) : "---", false) && print(388, y, "Q:", false) &&
         print(400, y, q ? headerQText(h.q, type) : "---", false);
}

// Without audio both peaks stay at silence: " -oo " right-aligned on grey.
bool ExpectedEditorImage::paintMeters() {
  const int lefts[2] = {51, 511};
  for (int m = 0; m < 2; ++m) {
    const int left = lefts[m], right = left + 31;
    add("meter " + std::to_string(m), left, 164, 31, 10);
    fill(left, 165, right, 174, kDarkCell);
    const std::string text = " -oo ";
    // " -oo " is 30 pixels wide, so it starts one pixel right of the meter's left edge: x = 52 for
    // the first meter.
    if (!print(right - 6 * static_cast<int>(text.size()), 173, text, true)) return false;
  }
  return true;
}

bool ExpectedEditorImage::paintSoloRow(const EditorStateModel::Controls& shown, bool soloLit, std::string& why) {
  constexpr int left = 79, top = 465;
  constexpr int buttonX[8] = {8, 78, 147, 215, 285, 355, 423, 493};
  add(soloRowName(), left, top, 523, 21);
  if (shown.soloMask < 0) {
    why = "the solo row shows a value the test never set";
    return false;
  }
  // The whole row is drawn unlit from the strip's first row; soloLit then copies each soloed
  // button's 21 x 21 lit piece from the second row at the same x.
  if (!blit(161, 0, 0, 523, 21, left, top)) return false;
  if (!soloLit) return true;
  for (int i = 0; i < 8; ++i) {
    // Bit i of the mask is band i: a mask of 5 lights bands 0 and 2.
    if ((shown.soloMask >> i) & 1) {
      if (!blit(161, buttonX[i], 21, 21, 21, left + buttonX[i], top)) return false;
    }
  }
  return true;
}

long ExpectedEditorImage::differences(const PixelImage& shot, const Region& area, std::string& detail) const {
  long wrong = 0;
  detail.clear();
  // A shot of the wrong size counts every pixel of the area as wrong.
  if (shot.width != kWidth || shot.height != kHeight) {
    detail = "the shot is " + std::to_string(shot.width) + " x " + std::to_string(shot.height);
    return static_cast<long>(area.right - area.left) * (area.bottom - area.top);
  }
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t want = image.at(x, y);
      const uint32_t got = shot.at(x, y);
      const int allowed = tolerance[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
      // A pixel must be opaque and lie within the allowed difference on each of the three
      // channels, so 1 where a partly transparent strip pixel was blended and 0 elsewhere.
      bool same = (got >> 24) == 0xFFu;
      for (int shift : {16, 8, 0}) {
        same =
            same && std::abs(static_cast<int>(channel(got, shift)) - static_cast<int>(channel(want, shift))) <= allowed;
      }
      if (same) continue;
      // All mismatches are counted, but only the first three are described.
      if (++wrong <= 3) {
        detail +=
            " (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + hex(got) + ", expected " + hex(want) + ";";
      }
    }
  }
  return wrong;
}
