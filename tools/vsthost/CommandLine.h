// The host's command line: commands, options and their checks.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

enum class HostCommand { Info, Process, ChunkGet, ChunkSet, Analyse, Editor };

struct HostOptions {
  HostCommand command = HostCommand::Info;
  std::string library;
  std::string chunkFile;  // chunk get / chunk set
  std::string inputPath;  // process; analyse: the signal
  std::string outputPath; // process; analyse: what the effect made of it
  std::vector<double> frequencies;  // analyse: where to measure the gain
  size_t maxDelay = static_cast<size_t>(-1);  // analyse: largest lag searched
  int precision = 32;
  double sampleRate = 44100.0;
  bool sampleRateGiven = false;
  int blockSize = 512;
  int rawChannels = 0;  // channels of a raw input file; 0 = the effect's input count
  std::vector<std::pair<int, float>> parameterSets;
  std::string chunkIn;     // process --chunk-in; editor --chunk
  std::string chunkOut;
  bool programChunk = false;              // chunk index 1 instead of 0 (bank)
  std::vector<int> disconnectedInputs;    // pin indices from 0
  std::vector<int> disconnectedOutputs;
  std::vector<std::string> canDoQueries;  // info: effCanDo texts to ask
  std::string logPath;                    // callback log; empty = stderr
  std::string scriptPath;                 // editor: the input script; empty = until closed by hand
  bool adoptLocale = false;               // editor: run under the environment's locale (LC_ALL, LANG, ...)
  // editor --sine: test signals played through the effect, summed: each a
  // frequency in Hz and a peak level in dBFS.
  std::vector<std::pair<double, double>> sines;
  bool json = false;
  bool help = false;
};

// Throws HostError(kExitUsage) with a message naming the bad argument.
HostOptions parseCommandLine(const std::vector<std::string>& args);

const char* usageText();
