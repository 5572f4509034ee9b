/*
 * Builds one table per edition of where each editor control stands and looks rows up in it.
 * buildRows appends the rows in the order open() creates the controls. addKnobGroup generates the
 * band knob rows one bitmap group at a time. editorLayout builds all three tables on its first
 * call, and each table's EditorLayout points into that table's own vector, which is never changed
 * afterwards.
 */
#include "editor/core/EditorLayout.h"

#include <vector>

namespace {

constexpr int kBands = 8;
constexpr CCoord kKnobWidth = 37;
constexpr CCoord kKnobHeight = 36;

// The knob rows. Within a row the knobs stand 69 px apart, but each bitmap
// group (bands 0-2, 3-4, 5-7) starts at its own x, so the rows differ by a
// pixel here and there.
struct KnobRow {
  ControlKind kind;
  CCoord top;
  int32_t firstTag;
  int32_t bitmaps[3];  // per group
  CCoord groupX[3];
};

constexpr KnobRow kFreqRow = {ControlKind::FreqKnob, 301, 22, {135, 136, 137}, {80, 287, 424}};
constexpr KnobRow kGainRow = {ControlKind::GainKnob, 358, 54, {138, 139, 140}, {79, 286, 424}};
constexpr KnobRow kQRow = {ControlKind::QKnob, 416, 38, {141, 142, 143}, {80, 286, 424}};

constexpr int kGroupFirst[3] = {0, 3, 5};
constexpr int kGroupEnd[3] = {3, 5, 8};

void addKnobGroup(std::vector<ControlPlacement>& rows, const KnobRow& row, int group) {
  for (int band = kGroupFirst[group]; band < kGroupEnd[group]; ++band) {
    // Example: the gain row, group 1, band 4 gives x = 286 + 69 * (4 - 3) = 355, the tag 54 + 4 =
    // 58 and bitmap 139.
    const CCoord x = row.groupX[group] + 69 * (band - kGroupFirst[group]);
    rows.push_back({row.kind, band, CRect(x, row.top, x + kKnobWidth, row.top + kKnobHeight), row.firstTag + band,
                    row.bitmaps[group]});
  }
}

std::vector<ControlPlacement> buildRows(EditorEdition edition) {
  const bool vanta = edition == EditorEdition::Vanta;
  const bool dorra = edition == EditorEdition::Dorra;
  // Without the Resolution selector the jog and the info area sit lower.
  const CCoord jogTop = vanta ? 30 : 37;
  const CCoord infoTop = vanta ? 203 : 188;

  std::vector<ControlPlacement> rows;
  rows.push_back({ControlKind::Jog, 0, CRect(580, jogTop, 709, jogTop + 122), 70, kJogFaceBitmap});
  // The rows come out group by group (frequency, gain and Q for bands 0-2, then for 3-4, then
  // 5-7), not row by row. find matches on kind and index, so this order only decides which control
  // lies above which.
  for (int group = 0; group < 3; ++group) {
    addKnobGroup(rows, kFreqRow, group);
    addKnobGroup(rows, kGainRow, group);
    addKnobGroup(rows, kQRow, group);
  }
  rows.push_back({ControlKind::OutputKnob, 0, CRect(646, 370, 700, 424), 5, 144});
  for (int band = 0; band < kBands; ++band) {
    // Band 0 starts at 75 and band 7 at 75 + 69 * 7 = 558, so its switch ends at 603.
    const CCoord left = 75 + 69 * band;
    rows.push_back({ControlKind::TypeSwitch, band, CRect(left, 248, left + 45, 271), 6 + band, 145 + band});
  }
  rows.push_back({ControlKind::KexButton, 0, dorra ? CRect(646, 274, 683, 313) : CRect(644, 254, 681, 293), 1, 153});
  rows.push_back({ControlKind::Plot, 0, CRect(30, 20, 548, 163), kTagNone, kBackgroundBitmap});
  rows.push_back({ControlKind::Header, 0, CRect(85, 164, 510, 184), kTagNone, kBackgroundBitmap});
  // Dorra gets no row here, so find returns null for the LinPhase button and the editor's pointer
  // stays null.
  if (!dorra) rows.push_back({ControlKind::LinPhaseButton, 0, CRect(650, 309, 689, 347), 3, 157});
  rows.push_back({ControlKind::PowerButton, 0, CRect(660, 444, 696, 481), 0, 158});
  rows.push_back({ControlKind::Info, 0, CRect(616, infoTop, 695, infoTop + 32), kTagNone, 0});
  if (vanta) rows.push_back({ControlKind::Resolution, 0, CRect(591, 169, 699, 202), 4, 159});
  rows.push_back({ControlKind::ResetArea, 0, CRect(28, 229, 49, 285), kResetTypesTag, 0});
  rows.push_back({ControlKind::ResetArea, 1, CRect(28, 286, 49, 342), kResetFrequenciesTag, 0});
  rows.push_back({ControlKind::ResetArea, 2, CRect(28, 344, 49, 400), kResetGainsTag, 0});
  rows.push_back({ControlKind::ResetArea, 3, CRect(28, 401, 49, 457), kResetQsTag, 0});
  rows.push_back({ControlKind::Meter, 0, CRect(51, 164, 82, 174), kTagNone, kBackgroundBitmap});
  rows.push_back({ControlKind::Meter, 1, CRect(511, 164, 542, 174), kTagNone, kBackgroundBitmap});
  rows.push_back({ControlKind::Soloist, 0, CRect(79, 465, 602, 486), kTagNone, 161});
  return rows;
}

struct LayoutTable {
  // rows is declared before layout, so it is filled before layout takes rows.data(). A copy of the
  // table would still point at the original's rows.
  explicit LayoutTable(EditorEdition edition) : rows(buildRows(edition)), layout{rows.data(), rows.size()} {}
  std::vector<ControlPlacement> rows;
  EditorLayout layout;
};

}  // namespace

const ControlPlacement* EditorLayout::find(ControlKind kind, int index) const {
  // A linear scan that returns the first row matching both kind and index.
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].kind == kind && rows[i].index == index) return &rows[i];
  }
  return nullptr;
}

// Function-local statics, so all three tables are built once, on the first call. Any value outside
// the named cases falls through to the Vanta layout.
const EditorLayout& editorLayout(EditorEdition edition) {
  static const LayoutTable vanta(EditorEdition::Vanta);
  static const LayoutTable quilo(EditorEdition::Quilo);
  static const LayoutTable dorra(EditorEdition::Dorra);
  switch (edition) {
    case EditorEdition::Quilo:
      return quilo.layout;
    case EditorEdition::Dorra:
      return dorra.layout;
    case EditorEdition::Vanta:
      break;
  }
  return vanta.layout;
}
