// The three editions' control layouts, row by row, against the window plan
// written out here by hand.
#include <gtest/gtest.h>

#include <vector>

#include "editor/core/EditorLayout.h"

namespace {

// One expected placement, compared field by field with the layout's row at the same position: the
// control kind, which of that kind it is (band, set or area number), its rectangle, its tag and
// its bitmap id.
struct Row {
  ControlKind kind;
  int index;
  CRect rect;
  int32_t tag;
  int32_t bitmap;
};

// The plan, in creation order; the edition differences are applied below.
std::vector<Row> plan(EditorEdition edition) {
  // Quilo matches neither flag. It takes the Jog and Info rectangles of Dorra, the Kex rectangle
  // of Vanta, keeps LinPhase and has no Resolution row.
  const bool vanta = edition == EditorEdition::Vanta;
  const bool dorra = edition == EditorEdition::Dorra;
  std::vector<Row> rows;
  rows.push_back({ControlKind::Jog, 0, vanta ? CRect(580, 30, 709, 152) : CRect(580, 37, 709, 159), 70, 129});
  // Every band knob is 37 by 36 pixels. For example, the frequency knob of band 1 has left 80 + 69
  // = 149 and top 301, which gives CRect(149, 301, 186, 337), with tag 23 and bitmap 135.
  auto knob = [&](ControlKind kind, int band, double left, double top, int32_t tag, int32_t bitmap) {
    rows.push_back({kind, band, CRect(left, top, left + 37, top + 36), tag, bitmap});
  };
  // Bands 0-2.
  for (int b = 0; b < 3; ++b) knob(ControlKind::FreqKnob, b, 80 + 69 * b, 301, 22 + b, 135);
  // Gain knobs sit one pixel left of the frequency and Q knobs. The tags run 22-29 for frequency,
  // 54-61 for gain and 38-45 for Q, and each group of bands (0-2, 3-4, 5-7) has its own bitmap.
  for (int b = 0; b < 3; ++b) knob(ControlKind::GainKnob, b, 79 + 69 * b, 358, 54 + b, 138);
  for (int b = 0; b < 3; ++b) knob(ControlKind::QKnob, b, 80 + 69 * b, 416, 38 + b, 141);
  // Bands 3-4.
  knob(ControlKind::FreqKnob, 3, 287, 301, 25, 136);
  knob(ControlKind::FreqKnob, 4, 356, 301, 26, 136);
  knob(ControlKind::GainKnob, 3, 286, 358, 57, 139);
  knob(ControlKind::GainKnob, 4, 355, 358, 58, 139);
  knob(ControlKind::QKnob, 3, 286, 416, 41, 142);
  knob(ControlKind::QKnob, 4, 355, 416, 42, 142);
  // Bands 5-7.
  const double x57[3] = {424, 493, 562};
  // Bands 5-7 are listed by hand because the step from band 4 (356) to band 5 (424) is 68, not 69.
  for (int i = 0; i < 3; ++i) knob(ControlKind::FreqKnob, 5 + i, x57[i], 301, 27 + i, 137);
  for (int i = 0; i < 3; ++i) knob(ControlKind::GainKnob, 5 + i, x57[i], 358, 59 + i, 140);
  for (int i = 0; i < 3; ++i) knob(ControlKind::QKnob, 5 + i, x57[i], 416, 43 + i, 143);
  rows.push_back({ControlKind::OutputKnob, 0, CRect(646, 370, 700, 424), 5, 144});
  for (int b = 0; b < 8; ++b) {
    // Type switches are 45 by 23 pixels on a 69-pixel step, with tags 6-13 and one bitmap per
    // band. Band 7, for example, spans 558 to 603.
    rows.push_back({ControlKind::TypeSwitch, b, CRect(75 + 69 * b, 248, 120 + 69 * b, 271), 6 + b, 145 + b});
  }
  rows.push_back({ControlKind::KexButton, 0, dorra ? CRect(646, 274, 683, 313) : CRect(644, 254, 681, 293), 1, 153});
  rows.push_back({ControlKind::Plot, 0, CRect(30, 20, 548, 163), kTagNone, 128});
  rows.push_back({ControlKind::Header, 0, CRect(85, 164, 510, 184), kTagNone, 128});
  // Leaving a row out moves every later row up one place, so the editions' plans differ in their
  // indices and not only in their contents.
  if (!dorra) rows.push_back({ControlKind::LinPhaseButton, 0, CRect(650, 309, 689, 347), 3, 157});
  rows.push_back({ControlKind::PowerButton, 0, CRect(660, 444, 696, 481), 0, 158});
  rows.push_back({ControlKind::Info, 0, vanta ? CRect(616, 203, 695, 235) : CRect(616, 188, 695, 220), kTagNone, 0});
  // The Resolution row exists only in Vanta.
  if (vanta) rows.push_back({ControlKind::Resolution, 0, CRect(591, 169, 699, 202), 4, 159});
  rows.push_back({ControlKind::ResetArea, 0, CRect(28, 229, 49, 285), 95, 0});
  rows.push_back({ControlKind::ResetArea, 1, CRect(28, 286, 49, 342), 96, 0});
  rows.push_back({ControlKind::ResetArea, 2, CRect(28, 344, 49, 400), 97, 0});
  rows.push_back({ControlKind::ResetArea, 3, CRect(28, 401, 49, 457), 98, 0});
  rows.push_back({ControlKind::Meter, 0, CRect(51, 164, 82, 174), kTagNone, 128});
  rows.push_back({ControlKind::Meter, 1, CRect(511, 164, 542, 174), kTagNone, 128});
  rows.push_back({ControlKind::Soloist, 0, CRect(79, 465, 602, 486), kTagNone, 161});
  return rows;
}

class EditionLayout : public ::testing::TestWithParam<EditorEdition> {};

TEST_P(EditionLayout, EveryRowStandsWhereThePlanPutsItInCreationOrder) {
  const EditorLayout& layout = editorLayout(GetParam());
  const std::vector<Row> expected = plan(GetParam());
  // Asserting the count first keeps the loop from reading past the layout's rows.
  ASSERT_EQ(layout.count, expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // The trace names the failing row's position in every message the loop produces.
    SCOPED_TRACE(i);
    const ControlPlacement& row = layout.rows[i];
    EXPECT_EQ(row.kind, expected[i].kind);
    EXPECT_EQ(row.index, expected[i].index);
    EXPECT_EQ(row.rect, expected[i].rect);
    EXPECT_EQ(row.tag, expected[i].tag);
    EXPECT_EQ(row.bitmap, expected[i].bitmap);
  }
}

TEST_P(EditionLayout, MissingControlsHaveNoRow) {
  const EditorLayout& layout = editorLayout(GetParam());
  // find answers nullptr for a kind the edition lacks, so each check is true exactly when the plan
  // adds that row.
  EXPECT_EQ(layout.find(ControlKind::Resolution) != nullptr, GetParam() == EditorEdition::Vanta);
  EXPECT_EQ(layout.find(ControlKind::LinPhaseButton) != nullptr, GetParam() != EditorEdition::Dorra);
  // Meters are numbered 0 and 1, so asking for number 2 must find nothing.
  ASSERT_NE(layout.find(ControlKind::Meter, 1), nullptr);
  EXPECT_EQ(layout.find(ControlKind::Meter, 2), nullptr);
  // Frequency tags count up from 22, so band 7 has tag 29.
  EXPECT_EQ(layout.find(ControlKind::FreqKnob, 7)->tag, 29);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionLayout,
                         ::testing::Values(EditorEdition::Vanta, EditorEdition::Quilo, EditorEdition::Dorra));

// The edition comes from a build macro, and with neither macro defined the build counts as Dorra.
TEST(EditorEditionTest, ThisBuildServesItsOwnEdition) {
#if defined(ZEFRA_EDITION_VANTA)
  EXPECT_EQ(currentEditorEdition(), EditorEdition::Vanta);
#elif defined(ZEFRA_EDITION_QUILO)
  EXPECT_EQ(currentEditorEdition(), EditorEdition::Quilo);
#else
  EXPECT_EQ(currentEditorEdition(), EditorEdition::Dorra);
#endif
}

}  // namespace
