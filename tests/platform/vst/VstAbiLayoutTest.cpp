// The records of VstAbi.h against byte images written out by hand: every
// field is stored through the struct, and the expected bytes are placed at
// the offsets hosts read, for the pointer size of this build.
// (Including VstAbi.h also compiles its static layout checks here.)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/vst/VstAbi.h"

namespace {

// Chooses between the 64-bit and the 32-bit offsets in every expected image.
constexpr bool kIs64 = sizeof(void*) == 8;

// A zero-filled buffer of fixed size into which expected field values are copied at chosen
// offsets. Bytes that are never written stay zero, which matches records cleared with memset.
class ByteImage {
 public:
  explicit ByteImage(std::size_t size) : bytes(size, 0) {}
  template <typename T>
  void put(std::size_t offset, T value) {
    // If an offset is miscounted, this fails the test and skips the copy rather than writing past
    // the image.
    ASSERT_LE(offset + sizeof value, bytes.size());
    std::memcpy(bytes.data() + offset, &value, sizeof value);
  }
  // Copies the characters without their terminator; the zero after them comes from the image's
  // zero fill.
  void putText(std::size_t offset, const char* text) { std::memcpy(bytes.data() + offset, text, std::strlen(text)); }
  std::vector<unsigned char> bytes;
};

// Copies the record's raw bytes with its padding. That is why each test clears its record with
// memset before comparing.
template <typename T>
std::vector<unsigned char> bytesOf(const T& record) {
  std::vector<unsigned char> out(sizeof record);
  std::memcpy(out.data(), &record, sizeof record);
  return out;
}

// Function pointers are compared through their bit patterns.
template <typename Fn>
uintptr_t bitsOf(Fn fn) {
  uintptr_t bits;
  // Refuses to compile where a function pointer and uintptr_t differ in size, since memcpy would
  // then copy only part of one.
  static_assert(sizeof fn == sizeof bits, "function pointer size");
  std::memcpy(&bits, &fn, sizeof bits);
  return bits;
}

// Do-nothing functions with the exact entry signatures. Their addresses fill the record's function
// slots.
VstIntPtr VSTCALLBACK fakeDispatcher(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }
void VSTCALLBACK fakeProcess(AEffect*, float**, float**, VstInt32) {}
void VSTCALLBACK fakeSetParameter(AEffect*, VstInt32, float) {}
float VSTCALLBACK fakeGetParameter(AEffect*, VstInt32) { return 0.0f; }
void VSTCALLBACK fakeReplacing(AEffect*, float**, float**, VstInt32) {}
void VSTCALLBACK fakeDoubleReplacing(AEffect*, double**, double**, VstInt32) {}

TEST(VstAbiLayout, EffectRecord) {
  AEffect e;
  // Clearing first makes the padding and the unset future bytes zero, like the image.
  std::memset(&e, 0, sizeof e);
  int object = 0, user = 0;
  e.magic = kEffectMagic;
  e.dispatcher = fakeDispatcher;
  e.process = fakeProcess;
  e.setParameter = fakeSetParameter;
  e.getParameter = fakeGetParameter;
  e.numPrograms = 1;
  e.numParams = 94;
  e.numInputs = 2;
  e.numOutputs = 3;
  e.flags = 0x1031;
  e.resvd1 = 5;
  e.resvd2 = 6;
  e.initialDelay = 24638;
  e.realQualities = 7;
  e.offQualities = 8;
  e.ioRatio = 1.0f;
  e.object = &object;
  e.user = &user;
  e.uniqueID = 0x42527A76;
  e.version = 2030;
  e.processReplacing = fakeReplacing;
  e.processDoubleReplacing = fakeDoubleReplacing;
  e.future[55] = 9;

  // The record is 192 bytes with 8-byte pointers and 144 bytes with 4-byte ones.
  ByteImage image(kIs64 ? 192 : 144);
  image.put<int32_t>(0, 0x56737450);
  // On 64-bit builds the 4-byte magic is followed by 4 bytes of padding, so the four function
  // pointers fill bytes 8..39.
  image.put(kIs64 ? 8 : 4, bitsOf(fakeDispatcher));
  image.put(kIs64 ? 16 : 8, bitsOf(fakeProcess));
  image.put(kIs64 ? 24 : 12, bitsOf(fakeSetParameter));
  image.put(kIs64 ? 32 : 16, bitsOf(fakeGetParameter));
  image.put<int32_t>(kIs64 ? 40 : 20, 1);
  image.put<int32_t>(kIs64 ? 44 : 24, 94);
  image.put<int32_t>(kIs64 ? 48 : 28, 2);
  image.put<int32_t>(kIs64 ? 52 : 32, 3);
  image.put<int32_t>(kIs64 ? 56 : 36, 0x1031);
  // resvd1 and resvd2 are pointer-sized. On 64-bit builds the flags word ends at 60, so they start
  // at the next 8-byte boundary, 64.
  image.put<intptr_t>(kIs64 ? 64 : 40, 5);
  image.put<intptr_t>(kIs64 ? 72 : 44, 6);
  image.put<int32_t>(kIs64 ? 80 : 48, 24638);
  image.put<int32_t>(kIs64 ? 84 : 52, 7);
  image.put<int32_t>(kIs64 ? 88 : 56, 8);
  image.put<float>(kIs64 ? 92 : 60, 1.0f);
  // ioRatio ends at 96, which is already pointer-aligned, so object follows it directly.
  image.put<void*>(kIs64 ? 96 : 64, &object);
  image.put<void*>(kIs64 ? 104 : 68, &user);
  image.put<int32_t>(kIs64 ? 112 : 72, 0x42527A76);
  image.put<int32_t>(kIs64 ? 116 : 76, 2030);
  image.put(kIs64 ? 120 : 80, bitsOf(fakeReplacing));
  image.put(kIs64 ? 128 : 84, bitsOf(fakeDoubleReplacing));
  // future starts at 136 (64-bit) or 88 (32-bit), which leaves 56 bytes in both layouts; byte 55
  // of it carries the marker.
  image.put<unsigned char>((kIs64 ? 136 : 88) + 55, 9);
  EXPECT_EQ(bytesOf(e), image.bytes);
}

TEST(VstAbiLayout, UniqueIdHasItsFirstCharacterMostSignificant) {
  // The characters are packed from the most significant byte down: 'B' 0x42, 'R' 0x52, 'z' 0x7A,
  // 'v' 0x76.
  EXPECT_EQ(vstFourCharCode('B', 'R', 'z', 'v'), 0x42527A76);
  EXPECT_EQ(vstFourCharCode('B', 'R', 'z', 'q'), 0x42527A71);
  EXPECT_EQ(vstFourCharCode('B', 'R', 'z', 'd'), 0x42527A64);
  EXPECT_EQ(kEffectMagic, 0x56737450);
}

TEST(VstAbiLayout, ParameterProperties) {
  VstParameterProperties p;
  std::memset(&p, 0, sizeof p);
  p.stepFloat = 0.01f;
  p.smallStepFloat = 0.0001f;
  p.largeStepFloat = 0.1f;
  std::strcpy(p.label, "Output");
  // The two flags together make 0x0a, the word expected at offset 76.
  p.flags = kVstParameterUsesIntStep | kVstParameterUsesIntegerMinMax;
  p.minInteger = -1;
  p.maxInteger = 13;
  p.stepInteger = 1;
  p.largeStepInteger = 2;
  std::strcpy(p.shortLabel, "Out");
  p.displayIndex = 3;
  p.category = 4;
  p.numParametersInCategory = 5;
  p.reserved = 6;
  std::strcpy(p.categoryLabel, "Bands");
  p.future[15] = 7;

  // Three floats, a 64-byte label at 12, five int32 at 76..95, an 8-byte short label at 96, four
  // int16 at 104..111, a 24-byte category label at 112, and 16 future bytes ending at 151.
  ByteImage image(152);
  image.put(0, 0.01f);
  image.put(4, 0.0001f);
  image.put(8, 0.1f);
  image.putText(12, "Output");
  image.put<int32_t>(76, 0x0a);
  image.put<int32_t>(80, -1);
  image.put<int32_t>(84, 13);
  image.put<int32_t>(88, 1);
  image.put<int32_t>(92, 2);
  image.putText(96, "Out");
  image.put<int16_t>(104, 3);
  image.put<int16_t>(106, 4);
  image.put<int16_t>(108, 5);
  image.put<int16_t>(110, 6);
  image.putText(112, "Bands");
  image.put<unsigned char>(151, 7);
  EXPECT_EQ(bytesOf(p), image.bytes);
}

TEST(VstAbiLayout, PinAndSpeakerRecordsAndEvents) {
  VstPinProperties pin;
  std::memset(&pin, 0, sizeof pin);
  std::strcpy(pin.label, "Left");
  // The two pin flags combine to 3, the word expected at 64, right after the 64-byte label.
  pin.flags = kVstPinIsActive | kVstPinIsStereo;
  pin.arrangementType = 1;
  std::strcpy(pin.shortLabel, "L");
  ByteImage pinImage(128);
  pinImage.putText(0, "Left");
  pinImage.put<int32_t>(64, 3);
  pinImage.put<int32_t>(68, 1);
  pinImage.putText(72, "L");
  EXPECT_EQ(bytesOf(pin), pinImage.bytes);

  VstSpeakerArrangement arrangement;
  std::memset(&arrangement, 0, sizeof arrangement);
  arrangement.type = 1;
  arrangement.numChannels = 2;
  arrangement.speakers[1].azimuth = 0.5f;
  std::strcpy(arrangement.speakers[1].name, "R");
  arrangement.speakers[1].type = 2;
  // Two int32 header words, then 8 speaker records of 112 bytes each. Speaker 1 starts at 120,
  // with its azimuth first, its name at +16 and its type at +80.
  ByteImage arrangementImage(8 + 8 * 112);
  arrangementImage.put<int32_t>(0, 1);
  arrangementImage.put<int32_t>(4, 2);
  arrangementImage.put(8 + 112, 0.5f);
  arrangementImage.putText(8 + 112 + 16, "R");
  arrangementImage.put<int32_t>(8 + 112 + 80, 2);
  EXPECT_EQ(bytesOf(arrangement), arrangementImage.bytes);

  // Four int16 fields in declaration order, with no padding.
  ERect rect{1, 2, 509, 750};
  ByteImage rectImage(8);
  rectImage.put<int16_t>(0, 1);
  rectImage.put<int16_t>(2, 2);
  rectImage.put<int16_t>(4, 509);
  rectImage.put<int16_t>(6, 750);
  EXPECT_EQ(bytesOf(rect), rectImage.bytes);

  VstEvents events;
  std::memset(&events, 0, sizeof events);
  VstEvent event{};
  events.numEvents = 1;
  events.events[0] = &event;
  ByteImage eventsImage(sizeof events);
  eventsImage.put<int32_t>(0, 1);
  // A pointer-sized field after numEvents pushes the pointer array to offset 16 (64-bit) or 8
  // (32-bit).
  eventsImage.put<VstEvent*>(kIs64 ? 16 : 8, &event);
  EXPECT_EQ(bytesOf(events), eventsImage.bytes);
}

}  // namespace
