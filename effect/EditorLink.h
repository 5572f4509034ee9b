// How the effect reaches its editor without knowing it: the few calls the
// effect makes on the editor object, and the factory that makes that object.
// The effect owns this interface; the editor implements it, and the edition's
// library hands the effect a factory for it. An effect made without a factory
// has no editor object at all; its preset storage (chunks, files and the
// stored defaults and memories) works without one.
#pragma once

#include <cstdint>

class AEffEditor;
class Plugin;

class EditorLink {
 public:
  // Mirror of a stored parameter change into the controls, on the thread that
  // changed it.
  virtual void setParameter(int32_t index, float value) = 0;
  // The plot range follows the PlotRange parameter (construction and every
  // preset change).
  virtual void refreshPlotRange() = 0;
  // One input and one output connected (1) or not (0).
  virtual void setMono(int32_t mono) = 0;

 protected:
  ~EditorLink() = default;
};

// What an editor factory hands the effect: the editor object (the effect's
// base class owns and deletes it) and its link, which may be null.
struct EditorParts {
  AEffEditor* editor = nullptr;
  EditorLink* link = nullptr;
};

using EditorFactory = EditorParts (*)(Plugin& effect);
