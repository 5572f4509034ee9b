// Byte strings for the preset tests, written field by field in a chosen byte
// order without the code under test, so the layouts are checked against an
// independent writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

enum class Order { Little, Big };

// The four-character ID 'BRzv' packed with its first character most
// significant, as the effect's unique ID is.
constexpr int32_t kTestId = 0x42527A76;

class BlobBytes {
 public:
  explicit BlobBytes(Order order = Order::Little) : order_(order) {}

  BlobBytes& word(uint32_t w) {
    if (order_ == Order::Little) {
      for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(w >> (8 * i)));
    } else {
      for (int i = 3; i >= 0; --i) bytes_.push_back(static_cast<uint8_t>(w >> (8 * i)));
    }
    return *this;
  }
  BlobBytes& i32(int32_t w) { return word(static_cast<uint32_t>(w)); }
  BlobBytes& f32(float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return word(w);
  }
  BlobBytes& byte(uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  BlobBytes& zeros(size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
    return *this;
  }
  // A 24-byte name field: the text, then zeros.
  BlobBytes& name(const std::string& text) {
    for (size_t i = 0; i < 24; ++i) bytes_.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
  }
  // The 41-byte header.
  BlobBytes& header(uint8_t kind, int32_t recordCount, int32_t currentPreset, int32_t recordBytes,
                    int32_t id = kTestId) {
    return i32(id).byte(kind).i32(0x02000000).i32(94).i32(recordCount).i32(currentPreset).i32(recordBytes).zeros(16);
  }
  // The 5-byte head of the old kinds.
  BlobBytes& oldHead(uint8_t kind, int32_t id = kTestId) { return i32(id).byte(kind); }
  BlobBytes& nameRecord(const std::string& text, int32_t preset = 0) {
    return i32(0).i32(156).i32(preset).name(text).zeros(132);
  }
  BlobBytes& valueRecord(int32_t index, float value, int32_t preset = 0) {
    return i32(1).i32(20).i32(preset).i32(index).i32(0).i32(0).f32(value).i32(0);
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }
  const uint8_t* data() const { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }

 private:
  Order order_;
  std::vector<uint8_t> bytes_;
};
