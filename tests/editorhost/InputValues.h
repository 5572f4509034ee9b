// The values a person's gesture on the editor must make, worked out here from
// the editor's own rules rather than read from its code: switch steps, the
// shared linear drag with its Shift rebase, the wheel step, and the numbers
// typed into a knob's field. Single precision where the editor works in
// single precision, each operation rounded on its own (also where the
// compiler would keep wider intermediates, as on x87).
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace input_values {

inline float single(double x) {
  volatile float v = static_cast<float>(x);
  return v;
}

inline float clampUnit(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// The centre of step i of a switch with n steps: i / n + 0.5 / n.
inline float indexToValue(int i, int n) {
  const float a = single(static_cast<float>(i) / static_cast<float>(n));
  const float b = single(0.5f / static_cast<float>(n));
  return single(static_cast<double>(a) + b);
}

constexpr int kBandTypeSteps = 14;
constexpr int kSoloSteps = 256;
inline float bandType(int kind) { return indexToValue(kind, kBandTypeSteps); }
inline float soloMask(int mask) { return indexToValue(mask, kSoloSteps); }

// The channel modes as parameter 71 carries them.
inline float channelValue(int mode) { return indexToValue(mode - 1, 3); }

// The shared linear drag: `span` pixels for the whole range; a move reports
// value = delta * factor + entry with delta the pixels up plus right from
// the press, bounced into 0..1.
class LinearDrag {
 public:
  LinearDrag(float entry, float span) : entry(entry), factor(single(1.0f / span)) {}

  float at(int delta) const {
    const float product = single(static_cast<double>(static_cast<float>(delta)) * factor);
    return clampUnit(single(static_cast<double>(product) + entry));
  }
  // From this move on the span is `span` (Shift pressed or released): the
  // entry moves so that the value does not jump.
  void rebase(int delta, float span) {
    const float next = single(1.0f / span);
    const float shift = single(static_cast<double>(single(static_cast<double>(factor) - next)) * delta);
    entry = single(static_cast<double>(entry) + shift);
    factor = next;
  }

 private:
  float entry;
  float factor;
};

// One wheel notch per event: 0.01 (0.001 with Shift) added in single precision.
inline float wheel(float v, int direction, bool shift) {
  const float step = single(static_cast<float>(direction) * (shift ? 0.001f : 0.01f));
  return clampUnit(single(static_cast<double>(v) + step));
}

// Typed numbers, in double precision, kept in single.
inline float frequencyOfHz(double hz) { return single(std::log10(std::clamp(hz, 20.0, 20000.0) / 20.0) / 3.0); }
inline float gainOfDb(double db) { return clampUnit(single((std::clamp(db, -24.0, 24.0) + 24.0) / 48.0)); }
inline float qOf(double q, bool peaking) {
  if (peaking) return clampUnit(single((std::log10(std::clamp(q, 0.05, 20.0)) / 1.3010299956639813 + 1.0) * 0.5));
  return clampUnit(single((std::log10(std::clamp(q, 0.35, 1.4143)) / 0.3010299956639812 + 1.5) * 0.5));
}
inline float outputOfDb(double db) { return single((std::clamp(db, -12.0, 12.0) + 12.0) / 24.0); }

}  // namespace input_values
