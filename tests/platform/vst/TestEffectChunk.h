// The test effect's chunk: a small versioned layout, in the machine's byte
// order (little-endian on every target here), without padding.
//
//   offset  size  field
//        0     4  magic 'ZTch' (first character in the most significant byte)
//        4     4  version, 1
//        8     4  kind: 0 bank (all programs), 1 program (the current one)
//       12     4  program count n: 3 for a bank, 1 for a program
//       16     4  current program when written
//       20  36·n  n records: a 24-byte name (zero-terminated), 3 float values
//
// A bank is 128 bytes, a program 56.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/vst/VstAbi.h"

constexpr int kTestEffectPrograms = 3;
constexpr int kTestEffectParams = 3;

struct TestEffectProgram {
  char name[kVstMaxProgNameLen];
  float value[kTestEffectParams];
};

constexpr VstInt32 kTestChunkMagic = vstFourCharCode('Z', 'T', 'c', 'h');
constexpr uint32_t kTestChunkVersion = 1;
constexpr std::size_t kTestChunkHeaderBytes = 20;
constexpr std::size_t kTestChunkRecordBytes = kVstMaxProgNameLen + 4 * kTestEffectParams;
constexpr std::size_t kTestChunkBankBytes = kTestChunkHeaderBytes + kTestEffectPrograms * kTestChunkRecordBytes;
constexpr std::size_t kTestChunkProgramBytes = kTestChunkHeaderBytes + kTestChunkRecordBytes;

// Writes a bank (all programs) or one program into out, which holds at least
// kTestChunkBankBytes; answers the bytes written.
std::size_t writeTestChunk(unsigned char* out, const TestEffectProgram* programs, int current, bool program);

// Reads a chunk of size bytes. A bank fills all of programs and current; a
// program fills programs[0]. Answers false, leaving both untouched, for any
// other size, magic, version or kind, a current program out of range, or a
// value that is not within 0..1.
bool readTestChunk(const unsigned char* data, std::size_t size, bool program, TestEffectProgram* programs,
                   int* current);
