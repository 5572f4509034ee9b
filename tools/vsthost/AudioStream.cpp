/*
 * Chooses an audio reader or writer by the file's extension, ignoring case. .f32 and .f64 go to
 * the raw formats. Other extensions go to the sndfile reader or writer when ZEFRA_HAVE_SNDFILE is
 * defined, and otherwise fail with a usage error.
 */
#include "AudioStream.h"

#include <cctype>

#include "HostError.h"

namespace {

std::string lowerExtension(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t slash = path.find_last_of("/\\");
  // A dot before the last separator belongs to a folder name, so "takes.v1/mix" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  // The extension keeps its dot and is lowered, so "Mix.F32" gives ".f32".
  std::string extension = path.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

std::unique_ptr<AudioReader> openAudioReader(const std::string& path, int rawChannels) {
  std::string extension = lowerExtension(path);
  if (extension == ".f32" || extension == ".f64") {
    // Raw files carry no header here, so the channel count comes from rawChannels and the sample
    // format from the extension.
    return openRawAudioReader(path, rawChannels, extension == ".f32" ? SampleFormat::Float32 : SampleFormat::Float64);
  }
#ifdef ZEFRA_HAVE_SNDFILE
  return openSndfileReader(path);
#else
  throw HostError(kExitUsage, "'" + path + "': only raw .f32 and .f64 files are supported in this build");
#endif
}

std::unique_ptr<AudioWriter> createAudioWriter(const std::string& path, int channels, double sampleRate,
                                               SampleFormat format) {
  std::string extension = lowerExtension(path);
  if (extension == ".f32" || extension == ".f64") {
    return createRawAudioWriter(path, channels, extension == ".f32" ? SampleFormat::Float32 : SampleFormat::Float64);
  }
#ifdef ZEFRA_HAVE_SNDFILE
  // Reading accepts any extension sndfile opens, but writing only .wav.
  if (extension == ".wav") return createSndfileWriter(path, channels, sampleRate, format);
  throw HostError(kExitUsage, "'" + path + "': output files are .wav, .f32 or .f64");
#else
  (void)sampleRate;
  (void)format;
  throw HostError(kExitUsage, "'" + path + "': only raw .f32 and .f64 files are supported in this build");
#endif
}
