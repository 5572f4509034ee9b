// The pixels an edition's editor should show in the areas of its controls,
// assembled from the edition's bitmaps (their PNG copies in the build) by
// the controls' own rules: the frame of each film strip chosen from the
// value, the button and selector rows, the type window, the jog's handle and
// ring buttons, the solo row and the header and meter texts printed from the
// font strip glyph by glyph. Everything is painted over the background
// bitmap, as the frame draws it under its views.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gui/core/PixelImage.h"
#include "tests/editorhost/EditorStateModel.h"

// Where an edition puts the controls that move or are missing between the
// editions.
struct EditionLayout {
  const char* folder;  // the edition's folder of bitmap copies: "vanta", ...
  bool resolution;     // the Resolution selector exists (Vanta)
  bool linPhase;       // the LinPhase button exists (not Dorra)
  int jogTop;          // 30 in Vanta, 7 pixels lower in the others
  int kexLeft, kexTop;

  static const EditionLayout& vanta();
  static const EditionLayout& quilo();
  static const EditionLayout& dorra();
};

// A rectangle of the editor in its pixels (right and bottom excluded).
struct Region {
  std::string name;
  int left, top, right, bottom;
};

// An edition's bitmaps, read from <folder>/<id>.png once each.
class EditionBitmaps {
 public:
  explicit EditionBitmaps(std::string folder) : folder(std::move(folder)) {}
  // Null, with the reason in error(), when the file is missing or unreadable.
  const PixelImage* get(int id);
  const std::string& error() const { return problem; }

 private:
  std::string folder;
  std::map<int, PixelImage> loaded;
  std::string problem;
};

class ExpectedEditorImage {
 public:
  ExpectedEditorImage(const EditionLayout& layout, EditionBitmaps& bitmaps);

  // Paints every checked control as `shown` says; soloLit chooses the solo
  // row's blink phase (the soloed numbers lit or not). False, with the
  // reason, when a bitmap is missing or a control's value was never set.
  bool paint(const EditorStateModel::Controls& shown, bool soloLit, std::string& why);

  // The checked areas, each named for the messages.
  const std::vector<Region>& regions() const { return areas; }
  static const char* soloRowName() { return "solo row"; }

  // The pixels of `area` in `shot` that differ from the expectation (by more
  // than a unit of rounding where a strip's pixel is partly transparent);
  // `detail` describes the first few.
  long differences(const PixelImage& shot, const Region& area, std::string& detail) const;

  const PixelImage& pixels() const { return image; }

 private:
  void add(const std::string& name, int left, int top, int width, int height);
  // Copies a w x h piece of bitmap `id` from (sx, sy) to (dx, dy), blending
  // pixels that are not opaque over what lies there.
  bool blit(int id, int sx, int sy, int w, int h, int dx, int dy);
  void fill(int left, int top, int right, int bottom, uint32_t rgb);
  // The bitmap printers' text: a 7 x 9 patch of the cell colour around each
  // 5 x 8 cell of font strip 154, 6 pixels apart; (x, y) is the first
  // glyph's left edge and bottom row.
  bool print(int x, int y, const std::string& text, bool inverted);

  bool paintJog(const EditorStateModel::Controls& shown, std::string& why);
  bool paintKnobs(const EditorStateModel::Controls& shown, std::string& why);
  bool paintButtons(const EditorStateModel::Controls& shown, std::string& why);
  bool paintHeader(const EditorStateModel::Controls& shown, std::string& why);
  bool paintMeters();
  bool paintSoloRow(const EditorStateModel::Controls& shown, bool soloLit, std::string& why);

  const EditionLayout& layout;
  EditionBitmaps& bitmaps;
  PixelImage image;
  std::vector<uint8_t> tolerance;  // per pixel: the allowed difference per channel
  std::vector<Region> areas;
};

// The header's texts, formatted as the header formats them.
std::string headerOutputText(float value);     // "%+.1f" of (v - 0.5) * 24
std::string headerFrequencyText(float value);  // "%.0f" of 20 * 10^(3v)
std::string headerGainText(float value);       // "%.2f" of (v - 0.5) * 48
std::string headerQText(float value, int type);
const char* headerTypeName(int type);
