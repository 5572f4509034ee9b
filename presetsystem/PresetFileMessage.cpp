/*
 * Builds the caption and text of the message box shown for a failed preset or bank save or load.
 * The caption names the kind and the action, and the text names the file and the reason taken from
 * its FileProblem. A None problem yields an empty message, meaning nothing is shown.
 */
#include "presetsystem/PresetFileMessage.h"

namespace {

// File names are shown up to this many bytes; a longer one is cut (at a
// whole character) and ends in "...".
constexpr size_t kShownNameBytes = 60;

// Keeps only the part after the last separator. A name over 60 bytes keeps 57 bytes, stepped back
// off UTF-8 continuation bytes so no character is split; for example, a character spanning bytes
// 56 to 58 is dropped whole and 56 bytes remain before "...".
std::string shownName(const std::string& path) {
  size_t start = path.size();
  while (start > 0 && !isPathSeparator(path[start - 1])) --start;
  std::string name = path.substr(start);
  if (name.size() <= kShownNameBytes) return "\"" + name + "\"";
  size_t cut = kShownNameBytes - 3;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + name.substr(0, cut) + "...\"";
}

}  // namespace

FileMessage presetFileMessage(FileProblem problem, BlobTarget target, bool saving, const std::string& path,
                              const std::string& effectName) {
  if (problem == FileProblem::None) return {};
  const bool bank = target == BlobTarget::Bank;
  const std::string kind = bank ? "bank" : "preset";
  const std::string name = shownName(path);
  FileMessage m;
  // The caption reads, for example, "Bank not saved" or "Preset not loaded".
  m.caption = std::string(bank ? "Bank" : "Preset") + (saving ? " not saved" : " not loaded");
  switch (problem) {
    case FileProblem::None:
      break;
    case FileProblem::CannotRead:
      m.text = "Could not read " + name + ": it is missing or you may not read it.";
      break;
    case FileProblem::CannotWrite:
      m.text = "Could not write " + name + ": the folder is read-only or you may not write in it.";
      break;
    case FileProblem::DiskFull:
      m.text = "Could not write " + name + ": the disk is full.";
      break;
    case FileProblem::PathTooLong:
      m.text = "Could not " + std::string(saving ? "write " : "read ") + name +
               ": its path is longer than the system allows.";
      break;
    case FileProblem::PathOverLimit:
      m.text = "The folder path or the name of " + name + " is longer than " +
               std::to_string(kPathBufferSize - 1) +
               " bytes, the most the preset bar can remember. Choose a shorter one.";
      break;
    case FileProblem::TooLarge:
    case FileProblem::NotOurs:
      // Oversized and foreign files get the same text; the edition's name is used when one is
      // given.
      m.text = name + " is not a " + (effectName.empty() ? kind + " of this equaliser" : effectName + " " + kind) + ".";
      break;
    case FileProblem::Empty:
      m.text = name + " is empty.";
      break;
    case FileProblem::Damaged:
      m.text = name + " is damaged or incomplete.";
      break;
    case FileProblem::WrongKind:
      m.text = bank ? name + " holds a single preset, not a bank: load it with the preset load button."
                    : name + " holds a bank, not a single preset: load it with the bank load button.";
      break;
  }
  // A failed save never touches a file that was there.
  if (saving) m.text += " Any file of that name is unchanged.";
  return m;
}
