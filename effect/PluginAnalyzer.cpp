// The seam to the spectrum analyser (SPAN). Every use of the `span` pointer
// goes through this file, so the analyser plugs in here and nowhere else.
//
// SEAM: SPAN is not part of the effect yet. Until it is, `span` stays null,
// which the effect already handles everywhere (no analyser: levels are not
// written, settings are only stored and written into the presets). When SPAN
// lands: create it in createAnalyzer (new (std::nothrow) SPAN), delete it in
// destroyAnalyzer, and forward the calls below (reset, setSampleRate with the
// host's own rate, setSpeed, setMode, setWeighting, setFilterOrder with 2 for
// step 0 and 6 otherwise, getBandLevels); the processing paths then feed
// SPAN::process.
#include "effect/Plugin.h"

void Plugin::createAnalyzer() { span = nullptr; }

void Plugin::destroyAnalyzer() { span = nullptr; }

void Plugin::analyzerReset() {
  if (span == nullptr) return;
}

void Plugin::analyzerSetSampleRate(float) {
  if (span == nullptr) return;
}

void Plugin::analyzerSetting(VstInt32, int32_t) {
  if (span == nullptr) return;
}

void Plugin::getAnalyzerLevels(float*) {
  if (span == nullptr) return;
}
