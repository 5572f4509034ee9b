/*
 * Keeps one atomic word per parameter and moves it between states with compare-and-swap loops, so
 * concurrent gestures and announcements settle without locks. Each step reads the word and
 * computes the next state and whether the host is to hear the call. It retries when another thread
 * changed the word in between, since compare_exchange_weak reloads s on failure. The caller acts
 * on the answer and then clears kEnding or kAnnouncing through closed or endAnnouncement.
 */
#include "platform/vst/EditBrackets.h"

// A count of zero or less gives an empty ledger in which every index is invalid and every step
// answers false.
EditBrackets::EditBrackets(int32_t count) : count(count > 0 ? count : 0), state(new std::atomic<uint32_t>[this->count]) {
  for (int32_t i = 0; i < this->count; ++i) state[i].store(0);
}

bool EditBrackets::open(int32_t index) {
  if (!valid(index)) return false;
  std::atomic<uint32_t>& word = state[index];
  uint32_t s = word.load();
  for (;;) {
    const uint32_t depth = s & kDepthMask;
    uint32_t next = s;
    bool tell = false;
    if (depth == 0) {
      // The outermost begin: the host hears it unless the effect's own
      // bracket or the previous gesture's end is still on its way.
      tell = (s & (kAnnouncing | kEnding)) == 0;
      // On the outermost begin, kAnnounced is recomputed: e.g. word 0 becomes depth 1 with
      // kAnnounced, while a word with kAnnouncing set becomes depth 1 without it, so the matching
      // end is kept from the host as well.
      next = ((s & ~kAnnounced) + 1) | (tell ? kAnnounced : 0u);
    } else if (depth < kDepthMask) {
      next = s + 1;
    }
    if (word.compare_exchange_weak(s, next)) return tell;
  }
}

bool EditBrackets::end(int32_t index, bool all) {
  if (!valid(index)) return false;
  std::atomic<uint32_t>& word = state[index];
  uint32_t s = word.load();
  for (;;) {
    const uint32_t depth = s & kDepthMask;
    if (depth == 0) return false;
    uint32_t next = all ? (s & ~kDepthMask) : s - 1;
    bool tell = false;
    if ((next & kDepthMask) == 0) {
      // The end reaches the host only if its begin did; kEnding then holds new begins and
      // announcements back until closed clears it.
      tell = (s & kAnnounced) != 0;
      next &= ~kAnnounced;
      if (tell) next |= kEnding;
    }
    if (word.compare_exchange_weak(s, next)) return tell;
  }
}

bool EditBrackets::close(int32_t index) { return end(index, false); }

bool EditBrackets::closeAll(int32_t index) { return end(index, true); }

void EditBrackets::closed(int32_t index) {
  if (valid(index)) state[index].fetch_and(~kEnding);
}

bool EditBrackets::isOpen(int32_t index) const { return valid(index) && (state[index].load() & kDepthMask) != 0; }

bool EditBrackets::startAnnouncement(int32_t index) {
  if (!valid(index)) return false;
  std::atomic<uint32_t>& word = state[index];
  uint32_t s = word.load();
  for (;;) {
    if ((s & kDepthMask) != 0 || (s & (kEnding | kAnnouncing)) != 0) return false;
    if (word.compare_exchange_weak(s, s | kAnnouncing)) return true;
  }
}

void EditBrackets::endAnnouncement(int32_t index) {
  if (valid(index)) state[index].fetch_and(~kAnnouncing);
}
