/*
 * Turns the argument vector into a HostOptions and throws HostError(kExitUsage) through usageError
 * for anything malformed. parseCommandLine makes one pass over the arguments. Words starting with
 * -- are options, whose value comes after '=' or from the next argument, and all other words are
 * collected as positional. After the pass, the first positional word picks the command and fixes
 * how many positional words it needs; the remaining words fill the library, chunk file or analyse
 * paths. The numeric helpers check the whole text and a range before any value is stored.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "HostError.h"

namespace {

// Upper bound for pin numbers in --disconnect and for --channels.
constexpr int kMaxPins = 64;

[[noreturn]] void usageError(const std::string& message) { throw HostError(kExitUsage, message); }

// Accepts only whole decimal text within lo..hi. *end must reach the terminator, so '12x' fails.
// errno catches values beyond long. Empty text fails although strtol would give 0. Example: '0'
// with lo 1 fails, while '64' with hi 64 passes.
long parseInteger(const std::string& text, long lo, long hi, const std::string& what) {
  // strtol sets errno only on a range error, so errno is cleared first; a stale value would reject
  // good input.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || value < lo || value > hi) {
    usageError(what + ": expected an integer in " + std::to_string(lo) + ".." + std::to_string(hi) + ", got '" +
               text + "'");
  }
  return value;
}

// Uses the same whole-text check as parseInteger and also rejects inf and nan, which strtod
// accepts.
double parseReal(const std::string& text, const std::string& what) {
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value)) {
    usageError(what + ": expected a number, got '" + text + "'");
  }
  return value;
}

// "in2,out1" -> pin lists; pins are numbered from 1 on the command line.
void parsePins(const std::string& list, HostOptions& options) {
  // The loop runs while start <= size, so a trailing comma yields an empty last pin. An empty pin
  // matches neither prefix and is rejected, and an empty list fails the same way.
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    std::string pin = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Pin numbers from 1 become indices from 0, so 'out1' stores 0 in disconnectedOutputs.
    // Duplicate pins are kept as given.
    if (pin.compare(0, 3, "out") == 0) {
      options.disconnectedOutputs.push_back(static_cast<int>(parseInteger(pin.substr(3), 1, kMaxPins, "--disconnect")) - 1);
    } else if (pin.compare(0, 2, "in") == 0) {
      options.disconnectedInputs.push_back(static_cast<int>(parseInteger(pin.substr(2), 1, kMaxPins, "--disconnect")) - 1);
    } else {
      usageError("--disconnect: expected pins like in2 or out1, got '" + pin + "'");
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

// Splits at the first '=': '3=0.5' gives index 3 and value 0.5f, parsed as a double and narrowed
// to float. Any later '=' stays in the value text, and parseReal rejects it.
void parseParameterSet(const std::string& option, const std::string& text, HostOptions& options) {
  size_t eq = text.find('=');
  if (eq == std::string::npos) usageError(option + ": expected INDEX=VALUE, got '" + text + "'");
  long index = parseInteger(text.substr(0, eq), 0, 0x7fffffff, option + " index");
  double value = parseReal(text.substr(eq + 1), option + " value");
  options.parameterSets.emplace_back(static_cast<int>(index), static_cast<float>(value));
}

}  // namespace

HostOptions parseCommandLine(const std::vector<std::string>& args) {
  HostOptions options;
  std::vector<std::string> positional;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only a leading '--' marks an option, so '-' or '-x' is positional. A bare '--' becomes an
    // option named '--' and ends as an unknown option.
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      positional.push_back(arg);
      continue;
    }
    std::string name = arg;
    std::string value;
    bool hasInlineValue = false;
    // The first '=' splits name from value: '--set=3=0.5' gives name '--set' and value '3=0.5'.
    size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasInlineValue = true;
    }
    // Without an inline value, takeValue consumes the next argument by advancing i. That argument
    // is then never treated as positional or as an option, even when it starts with --.
    auto takeValue = [&]() -> std::string {
      if (hasInlineValue) return value;
      if (i + 1 >= args.size()) usageError(name + ": missing value");
      return args[++i];
    };
    // Flag options reject an inline value, so '--json=1' is a usage error.
    auto noValue = [&]() {
      if (hasInlineValue) usageError(name + ": takes no value");
    };

    if (name == "--help") {
      noValue();
      options.help = true;
    } else if (name == "--json") {
      noValue();
      options.json = true;
    } else if (name == "--program") {
      noValue();
      options.programChunk = true;
    } else if (name == "--locale") {
      noValue();
      options.adoptLocale = true;
    } else if (name == "--log") {
      options.logPath = takeValue();
    } else if (name == "--in") {
      options.inputPath = takeValue();
    } else if (name == "--out") {
      options.outputPath = takeValue();
    } else if (name == "--precision") {
      // The range 32..64 rejects bad text first; after that only the two exact widths pass.
      long p = parseInteger(takeValue(), 32, 64, name);
      if (p != 32 && p != 64) usageError("--precision: expected 32 or 64");
      options.precision = static_cast<int>(p);
    } else if (name == "--rate") {
      double rate = parseReal(takeValue(), name);
      if (!(rate >= 1.0 && rate <= 10000000.0)) usageError("--rate: expected 1..10000000 Hz");
      options.sampleRate = rate;
      // sampleRateGiven records that --rate was given, even when the value equals the 44100
      // default.
      options.sampleRateGiven = true;
    } else if (name == "--block") {
      options.blockSize = static_cast<int>(parseInteger(takeValue(), 1, 1 << 20, name));
    } else if (name == "--channels") {
      options.rawChannels = static_cast<int>(parseInteger(takeValue(), 1, kMaxPins, name));
    } else if (name == "--set" || name == "--param") {
      // Repeated --set or --param options accumulate in order.
      parseParameterSet(name, takeValue(), options);
    } else if (name == "--chunk-in" || name == "--chunk") {
      options.chunkIn = takeValue();
    } else if (name == "--script") {
      options.scriptPath = takeValue();
    } else if (name == "--sine") {
      // F or F:DB, the frequency in Hz and the peak level in dBFS.
      const std::string text = takeValue();
      // Without a colon, substr(0, npos) is the whole text and the level stays at -6 dBFS.
      // '1000:-12' gives 1000 Hz at -12 dBFS.
      const size_t colon = text.find(':');
      const double f = parseReal(text.substr(0, colon), name + " frequency");
      if (!(f > 0.0 && f <= 1000000.0)) usageError("--sine: expected a frequency in 0..1000000 Hz");
      double db = -6.0;
      if (colon != std::string::npos) {
        db = parseReal(text.substr(colon + 1), name + " level");
        if (!(db >= -200.0 && db <= 24.0)) usageError("--sine: expected a level in -200..24 dBFS");
      }
      // The count is checked before adding, so the 65th --sine fails.
      if (options.sines.size() >= 64) usageError("--sine: at most 64 sines");
      options.sines.emplace_back(f, db);
    } else if (name == "--chunk-out") {
      options.chunkOut = takeValue();
    } else if (name == "--disconnect") {
      parsePins(takeValue(), options);
    } else if (name == "--freq") {
      const double f = parseReal(takeValue(), name);
      if (!(f > 0.0)) usageError("--freq: expected a frequency above 0 Hz");
      options.frequencies.push_back(f);
    } else if (name == "--max-delay") {
      // A given value replaces the default, which is the largest size_t.
      options.maxDelay = static_cast<size_t>(parseInteger(takeValue(), 0, 0x7fffffff, name));
    } else if (name == "--can-do") {
      options.canDoQueries.push_back(takeValue());
    } else {
      usageError("unknown option " + name);
    }
  }

  // --help skips every command check, so it needs no command and any positional words are ignored.
  if (options.help) return options;
  if (positional.empty()) usageError("missing command");

  const std::string& command = positional[0];
  // expected counts the command word itself: 'info LIB' is 2 and 'chunk get LIB FILE' is 4.
  size_t expected = 0;
  if (command == "info") {
    options.command = HostCommand::Info;
    expected = 2;
  } else if (command == "process") {
    options.command = HostCommand::Process;
    expected = 2;
  } else if (command == "analyse") {
    options.command = HostCommand::Analyse;
    expected = 3;
  } else if (command == "editor") {
    options.command = HostCommand::Editor;
    expected = 2;
  } else if (command == "chunk") {
    // Checked before positional[1] is read.
    if (positional.size() < 2) usageError("chunk: expected get or set");
    if (positional[1] == "get") {
      options.command = HostCommand::ChunkGet;
    } else if (positional[1] == "set") {
      options.command = HostCommand::ChunkSet;
    } else {
      usageError("chunk: expected get or set, got '" + positional[1] + "'");
    }
    expected = 4;
  } else {
    usageError("unknown command '" + command + "'");
  }
  if (positional.size() != expected) usageError(command + ": wrong number of arguments");

  if (options.command == HostCommand::ChunkGet || options.command == HostCommand::ChunkSet) {
    options.library = positional[2];
    options.chunkFile = positional[3];
  } else if (options.command == HostCommand::Analyse) {
    // For analyse, the positional paths overwrite any --in or --out given earlier.
    options.inputPath = positional[1];
    options.outputPath = positional[2];
  } else {
    options.library = positional[1];
  }
  // Checked after the loop because options may come in any order; process takes its files only
  // from --in and --out.
  if (options.command == HostCommand::Process && (options.inputPath.empty() || options.outputPath.empty())) {
    usageError("process: --in and --out are required");
  }
  return options;
}

const char* usageText() {
  return "usage:\n"
         "  vsthost [options] info <library> [--rate R] [--block N] [--set INDEX=VALUE ...]\n"
         "          [--can-do TEXT ...]\n"
         "  vsthost [options] process <library> --in FILE --out FILE [--precision 32|64]\n"
         "          [--rate R] [--block N] [--channels C] [--set INDEX=VALUE ...]\n"
         "          [--chunk-in FILE] [--chunk-out FILE] [--program] [--disconnect in2,out2 ...]\n"
         "  vsthost [options] analyse <signal> <processed> [--freq F ...] [--max-delay N]\n"
         "          [--rate R] [--channels C]   (delay and gain of the processed file)\n"
         "  vsthost [options] chunk get <library> <file> [--program]\n"
         "  vsthost [options] chunk set <library> <file> [--program]\n"
         "  vsthost [options] editor <library> [--script FILE] [--param INDEX=VALUE ...]\n"
         "          [--chunk FILE] [--rate R] [--block N] [--locale] [--sine F[:DB]]   (the editor\n"
         "          in a window of its own; without a script it stays open until the window is\n"
         "          closed; --locale: under the environment's locale, as desktop hosts run, once the\n"
         "          files are read; --sine: a sine of F Hz at DB dBFS peak (default -6) played\n"
         "          through the effect in real time from the host's idle loop; several add up)\n"
         "options: --json (one JSON object instead of 'key: value' lines),\n"
         "         --log FILE (host callback log; default standard error)\n"
         "audio files: .f32 / .f64 raw little-endian interleaved samples (rate from --rate,\n"
         "         channels from --channels or the effect's input count); .wav where built\n"
         "         with libsndfile\n"
         "editor scripts, one command a line (points in the editor's pixels; BUTTON is\n"
         "         left, middle or right; MODS like shift, ctrl+alt; # starts a comment line):\n"
         "         click X Y [BUTTON] [MODS], doubleclick X Y [BUTTON] [MODS],\n"
         "         press X Y [BUTTON] [MODS], release X Y [BUTTON],\n"
         "         move X Y [MODS], drag X0 Y0 X1 Y1 [STEPS] [BUTTON] [MODS], wheel X Y NOTCHES [MODS],\n"
         "         key NAME [MODS], type \"TEXT\", wait MS, idle N, param INDEX VALUE, program N,\n"
         "         chunk save NAME, chunk load NAME [program], race INDEX NAME (at the effect's next\n"
         "         begin of an edit of INDEX a second thread loads chunk NAME), shot FILE.png,\n"
         "         close, open\n"
         "exit codes: 0 success, 1 usage or file error, 2 library or entry point unusable,\n"
         "         3 the effect refused a request\n";
}
