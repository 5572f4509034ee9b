// Interleaved audio read from and written to files, as doubles. Raw files
// (.f32, .f64: little-endian interleaved IEEE samples, no header) work in every
// build; WAV files where the host was built with libsndfile.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class AudioReader {
 public:
  virtual ~AudioReader() = default;
  virtual int channels() const = 0;
  // The file's own rate, or 0 for raw files, which carry none.
  virtual double sampleRate() const = 0;
  // Reads up to `frames` frames; answers the number read (fewer only at the
  // end). Throws HostError(kExitUsage) on a read error or a cut-off frame.
  virtual size_t read(double* interleaved, size_t frames) = 0;
};

class AudioWriter {
 public:
  virtual ~AudioWriter() = default;
  // Throws HostError(kExitUsage) when the data cannot be written.
  virtual void write(const double* interleaved, size_t frames) = 0;
  virtual void close() = 0;
};

enum class SampleFormat { Float32, Float64 };

// `rawChannels` gives the channel count of a raw file (a WAV file has its
// own). Throws HostError(kExitUsage) for an unknown kind or an unreadable file.
std::unique_ptr<AudioReader> openAudioReader(const std::string& path, int rawChannels);
// Raw files take their sample format from the extension; WAV files are
// written as 32-bit or 64-bit float as `format` says.
std::unique_ptr<AudioWriter> createAudioWriter(const std::string& path, int channels, double sampleRate,
                                               SampleFormat format);

// Implementations, chosen by openAudioReader / createAudioWriter.
std::unique_ptr<AudioReader> openRawAudioReader(const std::string& path, int channels, SampleFormat format);
std::unique_ptr<AudioWriter> createRawAudioWriter(const std::string& path, int channels, SampleFormat format);
#ifdef ZEFRA_HAVE_SNDFILE
std::unique_ptr<AudioReader> openSndfileReader(const std::string& path);
std::unique_ptr<AudioWriter> createSndfileWriter(const std::string& path, int channels, double sampleRate,
                                                 SampleFormat format);
#endif
