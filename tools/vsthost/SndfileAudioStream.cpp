// Audio files through libsndfile (native Linux builds): WAV and whatever else
// the library reads; written as WAV with float samples.
#include <sndfile.h>

#include <cmath>

#include "AudioStream.h"
#include "HostError.h"

namespace {

class SndfileReader : public AudioReader {
 public:
  // libsndfile fills the zeroed SF_INFO with the file's channel count and rate.
  // sf_strerror(nullptr) reports why the last open failed.
  explicit SndfileReader(const std::string& path) : path_(path) {
    SF_INFO info{};
    file_ = sf_open(path.c_str(), SFM_READ, &info);
    if (!file_) throw HostError(kExitUsage, "cannot open '" + path + "': " + sf_strerror(nullptr));
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
  }
  // The constructor throws when sf_open fails, so a constructed reader always holds an open file.
  ~SndfileReader() override { sf_close(file_); }

  int channels() const override { return channels_; }
  double sampleRate() const override { return sampleRate_; }

  size_t read(double* interleaved, size_t frames) override {
    // Returns fewer frames than requested at the end of the file. sf_error catches errors that the
    // count alone does not show.
    sf_count_t got = sf_readf_double(file_, interleaved, static_cast<sf_count_t>(frames));
    if (got < 0 || sf_error(file_) != SF_ERR_NO_ERROR) {
      throw HostError(kExitUsage, "cannot read '" + path_ + "': " + sf_strerror(file_));
    }
    return static_cast<size_t>(got);
  }

 private:
  std::string path_;
  SNDFILE* file_ = nullptr;
  int channels_ = 0;
  double sampleRate_ = 0.0;
};

class SndfileWriter : public AudioWriter {
 public:
  // The rate is rounded to the nearest integer, for example 44100.4 to 44100. Samples are stored
  // as WAV floats or doubles according to format.
  SndfileWriter(const std::string& path, int channels, double sampleRate, SampleFormat format) : path_(path) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = static_cast<int>(std::lround(sampleRate));
    info.format = SF_FORMAT_WAV | (format == SampleFormat::Float32 ? SF_FORMAT_FLOAT : SF_FORMAT_DOUBLE);
    file_ = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file_) throw HostError(kExitUsage, "cannot create '" + path + "': " + sf_strerror(nullptr));
  }
  ~SndfileWriter() override {
    if (file_) sf_close(file_);
  }

  void write(const double* interleaved, size_t frames) override {
    // Any short write counts as a failure.
    if (sf_writef_double(file_, interleaved, static_cast<sf_count_t>(frames)) != static_cast<sf_count_t>(frames)) {
      throw HostError(kExitUsage, "cannot write '" + path_ + "': " + sf_strerror(file_));
    }
  }

  // Clears file_ before closing, so the destructor skips it even when sf_close fails and this
  // throws.
  void close() override {
    SNDFILE* file = file_;
    file_ = nullptr;
    if (file && sf_close(file) != 0) throw HostError(kExitUsage, "cannot write '" + path_ + "'");
  }

 private:
  std::string path_;
  SNDFILE* file_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioReader> openSndfileReader(const std::string& path) {
  return std::make_unique<SndfileReader>(path);
}

std::unique_ptr<AudioWriter> createSndfileWriter(const std::string& path, int channels, double sampleRate,
                                                 SampleFormat format) {
  return std::make_unique<SndfileWriter>(path, channels, sampleRate, format);
}
