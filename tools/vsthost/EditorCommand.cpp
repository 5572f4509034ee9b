// vsthost editor: the effect's editor in a window of the host's own, idled as
// a host does, driven by an input script or by a person until the window is
// closed.
#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "CallbackLog.h"
#include "Commands.h"
#include "EditorDriver.h"
#include "EditorScript.h"
#include "EditorWindow.h"
#include "FileIo.h"
#include "HostError.h"
#include "HostSession.h"
#include "Report.h"

namespace {

constexpr size_t kMaxScriptBytes = size_t(1) << 20;
// Larger editor rectangles are taken for nonsense.
constexpr int kMaxEditorSide = 8192;
// The window's size when the editor tells none before it opens.
constexpr int kFallbackWidth = 640;
constexpr int kFallbackHeight = 480;

// The editor's size from effEditGetRect; false when it gives none usable.
bool editorSize(HostedEffect& effect, int& width, int& height) {
  ERect* rect = nullptr;
  effect.dispatch(effEditGetRect, 0, 0, &rect);
  if (rect == nullptr) return false;
  const int w = rect->right - rect->left;
  const int h = rect->bottom - rect->top;
  if (w <= 0 || h <= 0 || w > kMaxEditorSide || h > kMaxEditorSide) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

void runEditor(const HostOptions& options, Report& report, CallbackLog& log) {
  // Everything from files is read and checked before the library is loaded.
  const bool scripted = !options.scriptPath.empty();
  std::vector<ScriptCommand> script;
  if (scripted) {
    const std::vector<uint8_t> bytes = readWholeFile(options.scriptPath, kMaxScriptBytes);
    script = parseEditorScript(std::string(bytes.begin(), bytes.end()), options.scriptPath);
  }
  const bool chunkGiven = !options.chunkIn.empty();
  std::vector<uint8_t> chunk;
  if (chunkGiven) chunk = readWholeFile(options.chunkIn, HostedEffect::kMaxChunkSize);
  if (options.adoptLocale) {
    // As a desktop host, whose toolkit adopts the user's locale at start: from
    // here on the process (the effect, and this host's log) formats and reads
    // numbers as the environment's locale says, e.g. with a decimal comma.
    if (std::setlocale(LC_ALL, "") == nullptr) {
      throw HostError(kExitUsage, "--locale: the environment names a locale that is not available");
    }
    report.addText("locale", std::setlocale(LC_NUMERIC, nullptr));
  }

  HostSession session(options, log);
  HostedEffect& effect = session.effect();
  session.applyRateAndBlock(options.sampleRate, options.blockSize);
  report.addText("library", options.library);
  if ((effect.record().flags & effFlagsHasEditor) == 0) {
    throw HostError(kExitEffectRefused, "the effect has no editor (effFlagsHasEditor is not set)");
  }
  if (chunkGiven) {
    const VstIntPtr result = effect.setChunk(chunk, options.programChunk);
    report.addInteger("set_chunk_result", result);
    if (!chunkAccepted(result)) throw HostError(kExitEffectRefused, "effSetChunk answered " + std::to_string(result));
  }
  for (const auto& set : options.parameterSets) effect.setParameter(set.first, set.second);

  int width = kFallbackWidth;
  int height = kFallbackHeight;
  const bool sized = editorSize(effect, width, height);
  report.addBool("editor_rect_before_open", sized);
  const std::string title = "vsthost: " + effect.queryText(effGetEffectName);

  std::unique_ptr<EditorWindow> window = EditorWindow::create(width, height, title, scripted);
  EditorDriver driver(effect, *window, log, &session.host());
  const VstIntPtr answer = driver.open();
  report.addInteger("editor_open", answer);
  if (!options.sines.empty()) driver.playSines(options.sines, options.sampleRate, options.blockSize);
  // Some editors know their size only once open.
  int openWidth = width;
  int openHeight = height;
  if (editorSize(effect, openWidth, openHeight) && (openWidth != width || openHeight != height)) {
    window->resize(openWidth, openHeight);
  }
  report.addInteger("editor_width", openWidth);
  report.addInteger("editor_height", openHeight);

  bool closedByPerson = false;
  int ran = 0;
  if (scripted) {
    for (const ScriptCommand& command : script) {
      if (!driver.run(command)) {
        closedByPerson = true;
        break;
      }
      ++ran;
    }
  } else {
    while (driver.turn()) {
    }
    closedByPerson = true;
  }
  if (driver.isOpen()) driver.close();
  report.addInteger("script_commands", ran);
  report.addInteger("shots", driver.shotsTaken());
  if (!options.sines.empty()) report.addInteger("samples_played", driver.samplesPlayed());
  report.addBool("closed_by_person", closedByPerson);
}
