// What the kit-demo plug-in (KitDemoPlugin.cpp) tells the host, for the tests
// that read its callback log: its parameters and where its probe area is.
#pragma once

struct KitDemoArea {
  int left, top, right, bottom;
};

constexpr int kKitDemoParameters = 28;
// The first knob (dragged up, wheeled) and the KEX button of the demo frame.
constexpr KitDemoArea kKitDemoFirstKnob = {80, 301, 117, 337};
constexpr KitDemoArea kKitDemoKexButton = {644, 254, 681, 293};
// The preset name field.
constexpr KitDemoArea kKitDemoNameField = {194, 494, 318, 508};
constexpr int kKexParameter = 18;
constexpr int kTypedParameter = 21;
// The probe area: over the frame's background, where the demo has no control.
constexpr KitDemoArea kProbeArea = {560, 20, 740, 150};
constexpr int kProbePress = 22;
constexpr int kProbeMove = 23;
constexpr int kProbeRelease = 24;
constexpr int kProbeWheel = 25;
constexpr int kProbeWheelButtons = 26;
constexpr int kProbeKey = 27;
