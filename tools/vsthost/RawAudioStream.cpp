// Raw sample files: interleaved little-endian IEEE floats of 4 or 8 bytes,
// no header.
#include <cstdint>
#include <cstring>
#include <vector>

#include "AudioStream.h"
#include "FileIo.h"
#include "HostError.h"

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "raw sample files are read as the little-endian machine's own floats"
#endif

namespace {

// Bytes per sample: 4 for Float32 and 8 for any other format.
size_t sampleBytes(SampleFormat format) { return format == SampleFormat::Float32 ? 4 : 8; }

// The open file and its layout, shared by the reader and the writer.
class RawFile {
 protected:
  // Opens the file with the given stdio mode. The error message says "reading" when the mode
  // starts with 'r' and "writing" otherwise.
  RawFile(const std::string& path, int channels, SampleFormat format, const char* mode)
      : path_(path), channels_(channels), format_(format), file_(openFile(path, mode)) {
    if (!file_) {
      throw HostError(kExitUsage, "cannot open '" + path + "' for " + (mode[0] == 'r' ? "reading" : "writing"));
    }
  }
  // Closes only a file that is still open. The writer's close() sets file_ to null first, so the
  // file is never closed twice.
  ~RawFile() {
    if (file_) std::fclose(file_);
  }
  // Not copyable, so two objects can never close the same FILE*.
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  std::string path_;
  int channels_;
  SampleFormat format_;
  FILE* file_;
  // Scratch buffer for one call's encoded samples. It is reused across calls and resized to each
  // request.
  std::vector<uint8_t> bytes_;
};

class RawAudioReader : public AudioReader, private RawFile {
 public:
  RawAudioReader(const std::string& path, int channels, SampleFormat format)
      : RawFile(path, channels, format, "rb") {}

  int channels() const override { return channels_; }
  // A headerless file carries no rate, so the rate is reported as 0.
  double sampleRate() const override { return 0.0; }

  // Returns the number of whole frames read, fewer than requested near the end and 0 at the end.
  // Example: 2 channels of Float32 make frameBytes 8, and a 256-frame request asks for 2048 bytes.
  // If 1000 arrive, that is 125 frames, or 250 samples. If 1003 arrive, the call throws.
  size_t read(double* interleaved, size_t frames) override {
    size_t frameBytes = sampleBytes(format_) * static_cast<size_t>(channels_);
    bytes_.resize(frames * frameBytes);
    // fread returns a short count both at end of file and on error, so ferror tells the two apart.
    size_t got = std::fread(bytes_.data(), 1, bytes_.size(), file_);
    if (std::ferror(file_)) throw HostError(kExitUsage, "cannot read '" + path_ + "'");
    if (got % frameBytes != 0) {
      throw HostError(kExitUsage, "'" + path_ + "' ends inside a frame of " + std::to_string(channels_) +
                                      " channels");
    }
    size_t samples = got / sampleBytes(format_);
    for (size_t i = 0; i < samples; ++i) {
      if (format_ == SampleFormat::Float32) {
        float value;
        // Goes through memcpy because the bytes need not be aligned for a float. The float is
        // widened exactly to double.
        std::memcpy(&value, &bytes_[i * 4], 4);
        interleaved[i] = value;
      } else {
        // 8-byte samples are copied bit for bit into the caller's doubles.
        std::memcpy(&interleaved[i], &bytes_[i * 8], 8);
      }
    }
    return got / frameBytes;
  }
};

class RawAudioWriter : public AudioWriter, private RawFile {
 public:
  RawAudioWriter(const std::string& path, int channels, SampleFormat format)
      : RawFile(path, channels, format, "wb") {}

  // Float32 output rounds each double to the nearest float. Example: 3 frames of 2 channels as
  // Float64 give 6 samples and 48 bytes.
  void write(const double* interleaved, size_t frames) override {
    size_t samples = frames * static_cast<size_t>(channels_);
    bytes_.resize(samples * sampleBytes(format_));
    for (size_t i = 0; i < samples; ++i) {
      if (format_ == SampleFormat::Float32) {
        auto value = static_cast<float>(interleaved[i]);
        std::memcpy(&bytes_[i * 4], &value, 4);
      } else {
        std::memcpy(&bytes_[i * 8], &interleaved[i], 8);
      }
    }
    // Writing zero frames skips fwrite. A short count from fwrite is a failure.
    if (!bytes_.empty() && std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) {
      throw HostError(kExitUsage, "cannot write '" + path_ + "'");
    }
  }

  // file_ is cleared before fclose so the destructor cannot close it again, even if this call
  // throws. fclose can also report a failed flush of buffered data.
  void close() override {
    FILE* file = file_;
    file_ = nullptr;
    if (file && std::fclose(file) != 0) throw HostError(kExitUsage, "cannot write '" + path_ + "'");
  }
};

}  // namespace

std::unique_ptr<AudioReader> openRawAudioReader(const std::string& path, int channels, SampleFormat format) {
  return std::make_unique<RawAudioReader>(path, channels, format);
}

std::unique_ptr<AudioWriter> createRawAudioWriter(const std::string& path, int channels, SampleFormat format) {
  return std::make_unique<RawAudioWriter>(path, channels, format);
}
