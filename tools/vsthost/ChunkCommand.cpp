// vsthost chunk get / chunk set: the effect's state as an opaque chunk.
#include <vector>

#include "Commands.h"
#include "FileIo.h"
#include "HostError.h"
#include "HostSession.h"
#include "Report.h"

namespace {

// The effect opened, at the session's rate and block size, and what the
// report says first about every chunk transfer.
void prepare(HostSession& session, const HostOptions& options, Report& report) {
  session.applyRateAndBlock(options.sampleRate, options.blockSize);
  report.addText("library", options.library);
  report.addInteger("chunk_index", options.programChunk ? 1 : 0);
  report.addBool("program_chunks_flag", (session.effect().record().flags & effFlagsProgramChunks) != 0);
}

}  // namespace

void runChunkGet(const HostOptions& options, Report& report, CallbackLog& log) {
  HostSession session(options, log);
  prepare(session, options, report);
  std::vector<uint8_t> chunk = session.effect().getChunk(options.programChunk);
  writeWholeFile(options.chunkFile, chunk.data(), chunk.size());
  report.addInteger("chunk_size", static_cast<int64_t>(chunk.size()));
}

void runChunkSet(const HostOptions& options, Report& report, CallbackLog& log) {
  std::vector<uint8_t> chunk = readWholeFile(options.chunkFile, HostedEffect::kMaxChunkSize);
  HostSession session(options, log);
  prepare(session, options, report);
  report.addInteger("chunk_size", static_cast<int64_t>(chunk.size()));
  VstIntPtr result = session.effect().setChunk(chunk, options.programChunk);
  report.addInteger("set_result", result);
  if (!chunkAccepted(result)) throw HostError(kExitEffectRefused, "effSetChunk answered " + std::to_string(result));
  std::vector<uint8_t> after = session.effect().getChunk(options.programChunk);
  report.addInteger("chunk_size_after", static_cast<int64_t>(after.size()));
  report.addBool("roundtrip", after == chunk);
}
