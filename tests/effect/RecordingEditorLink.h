// An editor object for effects made in process: a plain editor with a link
// that records what the effect tells its editor (the parameter mirror,
// plot-range refreshes, the mono report), so the effect's side of the link is
// tested without the real editor.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "effect/EditorLink.h"
#include "effect/Plugin.h"
#include "platform/vst/AEffEditor.h"

class RecordingEditorLink : public AEffEditor, public EditorLink {
 public:
  explicit RecordingEditorLink(Plugin& effect) : AEffEditor(&effect) {}

  void setParameter(int32_t index, float value) override { mirrored.emplace_back(index, value); }
  void refreshPlotRange() override { ++plotRangeRefreshes; }
  void setMono(int32_t value) override { mono = value; }

  bool isMono() const { return mono == 1; }

  std::vector<std::pair<int32_t, float>> mirrored;
  int plotRangeRefreshes = 0;
  int32_t mono = -1;  // -1: never told
};

// An EditorFactory making a RecordingEditorLink.
inline EditorParts makeRecordingEditorLink(Plugin& effect) {
  RecordingEditorLink* editor = new RecordingEditorLink(effect);
  EditorParts parts;
  parts.editor = editor;
  parts.link = editor;
  return parts;
}
