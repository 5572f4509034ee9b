// A recording stand-in for the editor, for the control tests: every
// CExtendedListener operation, every valueChanged and every begin and end of
// edit that reaches it (as the frame's editor interface) is appended to `log`
// as one line of text, in the order the calls arrive. The peak levels that
// getPeakLevels hands out are set by the test.
//
// It is built without an effect; the preset system's base writes its last
// paths to the settings store when destroyed, so tests that use it keep that
// store in a folder of their own (tests/editor/CMakeLists.txt).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/controls/CExtendedListener.h"
#include "platform/gui/core/CControl.h"

class RecordingListener : public CExtendedListener {
 public:
  RecordingListener() : CExtendedListener(nullptr, u"BrantelzefraEditorTest") {}

  std::vector<std::string> log;
  // What getPeakLevels answers.
  float firstPeak = 0.0f;
  float secondPeak = 0.0f;
  // The last control valueChanged was called with.
  CControl* lastChanged = nullptr;

  // A control's value as the log shows it: six decimals.
  static std::string number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
  }

  // ---- the kit's listener and the frame's editor interface ----
  void valueChanged(CControl* control) override {
    lastChanged = control;
    log.push_back("valueChanged " + std::to_string(control != nullptr ? control->getTag() : -1) + " " +
                  number(control != nullptr ? control->getValue() : 0.0));
  }
  void beginEdit(int32_t index) override { log.push_back("beginEdit " + std::to_string(index)); }
  void endEdit(int32_t index) override { log.push_back("endEdit " + std::to_string(index)); }
  void doIdleStuff() override { log.push_back("doIdleStuff"); }

  // ---- CExtendedListener ----
  void plotRangeChanged(CControl*) override { log.push_back("plotRangeChanged"); }
  void setBandFrequency(CControl*, int32_t band, float value) override {
    log.push_back("setBandFrequency " + std::to_string(band) + " " + number(value));
  }
  void setBandGain(CControl*, int32_t band, float value) override {
    log.push_back("setBandGain " + std::to_string(band) + " " + number(value));
  }
  void setBandQ(CControl*, int32_t band, float value) override {
    log.push_back("setBandQ " + std::to_string(band) + " " + number(value));
  }
  void setChannelMode(int32_t mode) override { log.push_back("setChannelMode " + std::to_string(mode)); }
  void toggleMidSide() override { log.push_back("toggleMidSide"); }
  void toggleAnalyzer() override { log.push_back("toggleAnalyzer"); }
  void setAnalyzerColor(int32_t step) override { log.push_back("setAnalyzerColor " + std::to_string(step)); }
  void setAnalyzerSpeed(int32_t step) override { log.push_back("setAnalyzerSpeed " + std::to_string(step)); }
  void setAnalyzerMode(int32_t step) override { log.push_back("setAnalyzerMode " + std::to_string(step)); }
  void setAnalyzerHold(int32_t step) override { log.push_back("setAnalyzerHold " + std::to_string(step)); }
  void setAnalyzerResponse(int32_t step) override { log.push_back("setAnalyzerResponse " + std::to_string(step)); }
  void setAnalyzerDrive(float driveDb) override { log.push_back("setAnalyzerDrive " + number(driveDb)); }
  void setAnalyzerWidth(int32_t step) override { log.push_back("setAnalyzerWidth " + std::to_string(step)); }
  void setAnalyzerFilter(int32_t step) override { log.push_back("setAnalyzerFilter " + std::to_string(step)); }
  void cyclePlotPage() override { log.push_back("cyclePlotPage"); }
  void showPlotSettings() override { log.push_back("showPlotSettings"); }
  void setSoloMask(int32_t mask) override { log.push_back("setSoloMask " + std::to_string(mask)); }
  void setListenBand(int32_t band) override { log.push_back("setListenBand " + std::to_string(band)); }
  void setAnalyzerHover(bool hover) override { log.push_back(std::string("setAnalyzerHover ") + (hover ? "1" : "0")); }
  void setAutoZoom(bool on) override { log.push_back(std::string("setAutoZoom ") + (on ? "1" : "0")); }
  void saveAnalyzerDefaults() override { log.push_back("saveAnalyzerDefaults"); }
  void setListenGain(float value) override { log.push_back("setListenGain " + number(value)); }
  void setListenWidth(float value) override { log.push_back("setListenWidth " + number(value)); }
  void setListenMode(int32_t mode) override { log.push_back("setListenMode " + std::to_string(mode)); }
  void activateBand(int32_t band) override { log.push_back("activateBand " + std::to_string(band)); }
  void getLatencyText(char* text) override {
    log.push_back("getLatencyText");
    if (text != nullptr) std::snprintf(text, 64, "%s", latencyText.c_str());
  }
  int32_t getLatencyMode(int32_t* mode) override {
    log.push_back("getLatencyMode");
    if (mode != nullptr) *mode = latencyMode;
    return latencyMode;
  }
  void setLatencyMode(int32_t mode) override { log.push_back("setLatencyMode " + std::to_string(mode)); }
  void getPeakLevels(float* first, float* second) override {
    log.push_back("getPeakLevels");
    if (first != nullptr) *first = firstPeak;
    if (second != nullptr) *second = secondPeak;
  }
  void resetPeakLevels() override { log.push_back("resetPeakLevels"); }
  void selectBand(int32_t band, bool trackModifiers) override {
    log.push_back("selectBand " + std::to_string(band) + " " + (trackModifiers ? "1" : "0"));
  }
  void getAnalyzerLevels(float* levels) override {
    log.push_back("getAnalyzerLevels");
    if (levels != nullptr) {
      for (int i = 0; i < 31; ++i) levels[i] = analyzerLevels[i];
    }
  }

  std::string latencyText = "(compensated) 0 samples (0.00 ms)";
  int32_t latencyMode = 2;
  float analyzerLevels[31] = {};

  // The log without the lines that start with `skip` (e.g. the meters'
  // "getPeakLevels" of every drawing).
  std::vector<std::string> logWithout(const std::string& skip) const {
    std::vector<std::string> kept;
    for (const std::string& line : log) {
      if (line.compare(0, skip.size(), skip) != 0) kept.push_back(line);
    }
    return kept;
  }
};
