#include "editor/core/Editor.h"

#include "platform/gui/core/CRect.h"

Editor::Editor(CPresetSystemEffect* effect, const char16_t* registrySubkey)
    : CPresetSystemEditor(effect, registrySubkey), mono(false) {
  setRect(CRect(0, 0, kWidth, kHeight));
}

Editor::~Editor() = default;

bool Editor::open(void*) { return false; }

bool Editor::isOpen() { return false; }

void Editor::setParameter(VstInt32, float) {}

void Editor::refreshPlotRange() {}

void Editor::setMono(int value) { mono = value != 0; }
