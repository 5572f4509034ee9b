/*
 * Holds, for each edition, a constant list of embedded bitmaps with their ids, numbers and
 * descriptions, and answers lookups into it. The two shared runs of entries are macros, so the
 * Vanta table can insert entry 159 between them while the other table joins them directly. Both
 * lists stay in ascending id order. bitmapsOf picks a table, findBitmap searches it, and
 * editionName gives each edition's lower-case name.
 */
#include "resources/BitmapTable.h"

#include <iterator>

namespace {

// Sizes and frame layouts as the editor and the preset bar use them. Vanta
// alone has the Resolution selector (159).
#define ZEFRA_EDITOR_BITMAPS_BEFORE_159                                          \
  {128, 750, 509, 1, "window background"},                                       \
  {129, 129, 122, 1, "jog face"},                                                \
  {130, 38, 259, 7, "jog ring button LEFT"},                                     \
  {131, 38, 259, 7, "jog ring button RIGHT"},                                    \
  {132, 38, 37, 1, "jog SPAN badge"},                                            \
  {133, 38, 37, 1, "jog MATRIX badge"},                                          \
  {134, 27, 2727, 101, "jog handle"},                                            \
  {135, 37, 3636, 101, "Freq knob, bands 1-3"},                                  \
  {136, 37, 3636, 101, "Freq knob, bands 4-5"},                                  \
  {137, 37, 3636, 101, "Freq knob, bands 6-8"},                                  \
  {138, 37, 3636, 101, "Gain knob, bands 1-3"},                                  \
  {139, 37, 3636, 101, "Gain knob, bands 4-5"},                                  \
  {140, 37, 3636, 101, "Gain knob, bands 6-8"},                                  \
  {141, 37, 3636, 101, "Q knob, bands 1-3"},                                     \
  {142, 37, 3636, 101, "Q knob, bands 4-5"},                                     \
  {143, 37, 3636, 101, "Q knob, bands 6-8"},                                     \
  {144, 54, 5454, 101, "Output knob"},                                           \
  {145, 22, 224, 14, "type switch, band 1"},                                     \
  {146, 22, 224, 14, "type switch, band 2"},                                     \
  {147, 22, 224, 14, "type switch, band 3"},                                     \
  {148, 22, 224, 14, "type switch, band 4"},                                     \
  {149, 22, 224, 14, "type switch, band 5"},                                     \
  {150, 22, 224, 14, "type switch, band 6"},                                     \
  {151, 22, 224, 14, "type switch, band 7"},                                     \
  {152, 22, 224, 14, "type switch, band 8"},                                     \
  {153, 37, 78, 2, "KEX button"},                                                \
  {154, 5, 1536, 192, "font strip, grey"},                                       \
  {157, 39, 76, 2, "LinPhase button"},                                           \
  {158, 36, 74, 2, "Power button"}

// Ids 155, 156 and 994 appear in neither run, so findBitmap answers null for them. In every entry
// of both runs, the third number is a whole multiple of the fourth, e.g. 3636 = 36 × 101 for the
// knobs and 1536 = 8 × 192 for the font strips.
#define ZEFRA_EDITOR_BITMAPS_AFTER_159                                           \
  {160, 5, 1536, 192, "font strip, red"},                                        \
  {161, 523, 42, 2, "solo row"},                                                 \
  {162, 48, 21, 1, "jog MONO badge"},                                            \
  {988, 11, 21, 3, "preset bar: keyboard focus switch"},                         \
  {989, 11, 27, 3, "preset bar: user manual button"},                            \
  {990, 17, 45, 3, "preset bar: load button"},                                   \
  {991, 17, 45, 3, "preset bar: save button"},                                   \
  {992, 32, 39, 3, "preset bar: default bank button"},                           \
  {993, 44, 39, 3, "preset bar: default preset button"},                         \
  {995, 30, 65, 5, "preset bar: previous/next rocker"}

// The 29 shared entries come first, then 159, then 10 more: 40 in all, ascending by id.
const BitmapEntry kVanta[] = {
    ZEFRA_EDITOR_BITMAPS_BEFORE_159,
    {159, 108, 99, 3, "Resolution selector"},
    ZEFRA_EDITOR_BITMAPS_AFTER_159,
};

// The same two runs without 159, which gives 39 entries.
const BitmapEntry kOthers[] = {
    ZEFRA_EDITOR_BITMAPS_BEFORE_159,
    ZEFRA_EDITOR_BITMAPS_AFTER_159,
};

#undef ZEFRA_EDITOR_BITMAPS_BEFORE_159
#undef ZEFRA_EDITOR_BITMAPS_AFTER_159

}  // namespace

// Any edition other than Vanta gets kOthers. The returned set points into static arrays, so it
// stays valid for the whole run.
BitmapSet bitmapsOf(Edition edition) {
  if (edition == Edition::Vanta) return {kVanta, std::size(kVanta)};
  return {kOthers, std::size(kOthers)};
}

// Searches the list in order and answers the first entry with that id. It answers null when the
// edition's table lacks the id, as for 159 outside Vanta.
const BitmapEntry* findBitmap(Edition edition, int32_t id) {
  const BitmapSet set = bitmapsOf(edition);
  for (size_t i = 0; i < set.count; ++i) {
    if (set.entries[i].id == id) return &set.entries[i];
  }
  return nullptr;
}

// A value outside the three named editions falls through the switch and gets the Vanta name.
const char* editionName(Edition edition) {
  switch (edition) {
    case Edition::Vanta: return "vanta";
    case Edition::Quilo: return "quilo";
    case Edition::Dorra: return "dorra";
  }
  return "vanta";
}
