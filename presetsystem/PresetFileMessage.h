// What the preset bar tells the user when a preset or bank file chosen in
// one of its dialogs was not saved or not loaded: the message box's caption
// and a short text naming the file and the reason.
#pragma once

#include <string>

#include "presetsystem/PresetFile.h"
#include "presetsystem/PresetStorage.h"

struct FileMessage {
  std::string text;  // empty: nothing to show (the file was saved or loaded)
  std::string caption;
};

// path: the file chosen (only its name is shown, shortened when very long);
// effectName: the edition's name, e.g. "Brantel Zefra Vanta", for files of
// another effect or edition.
FileMessage presetFileMessage(FileProblem problem, BlobTarget target, bool saving, const std::string& path,
                              const std::string& effectName);
