// The edit brackets of an effect's parameters as the host sees them. Hosts
// that record automation latch a parameter from its begin of edit to its end,
// so each parameter's begins and ends must alternate: never two begins in a
// row, never an end without its begin, and no bracket left open.
//
// Two kinds of bracket reach the host:
//  - a user's gesture (the editor's controls), begun and ended by separate
//    calls, possibly nested when several controls announce the same index;
//    the nesting is counted, and only the outermost begin and end reach the
//    host;
//  - the effect's own announcement (a preset or chunk applied), a begin and
//    an end back to back, made on whatever thread applied it.
// The ledger decides which calls reach the host, per parameter, lock-free:
// an announcement while a gesture on the same parameter is open, or while
// another announcement or the gesture's end is on its way to the host, is
// left out (the host hears of the change through the gesture's bracket and
// the display update that goes with every preset change); a gesture whose
// begin falls while an announcement is on its way is not announced at all
// (its values still reach the host as automation), and so neither is its
// end. No host call is made under a lock, and no caller ever waits for
// another thread.
//
// The caller makes the host call when a step answers true, and then reports
// it done (closed, endAnnouncement), so that the ledger knows when the
// host has heard the end.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class EditBrackets {
 public:
  explicit EditBrackets(int32_t count);

  // A gesture begins on index: true when the host is to hear the begin.
  bool open(int32_t index);
  // A gesture ends on index: true when the host is to hear the end; then
  // closed(index) follows the host call. An end without a begin is dropped.
  bool close(int32_t index);
  // Every open gesture on index ends at once (the editor closes): true when
  // the host is to hear the end, as for close.
  bool closeAll(int32_t index);
  void closed(int32_t index);
  // Whether a gesture on index is open.
  bool isOpen(int32_t index) const;

  // The effect announces a change of index: true when the host is to hear
  // the begin and end now; then endAnnouncement(index) follows them.
  bool startAnnouncement(int32_t index);
  void endAnnouncement(int32_t index);

  int32_t size() const { return count; }

 private:
  // One word per parameter: the gesture's nesting depth and three flags.
  static constexpr uint32_t kDepthMask = 0xFFFFu;
  static constexpr uint32_t kAnnounced = 1u << 16;  // the host heard the gesture's begin
  static constexpr uint32_t kEnding = 1u << 17;     // the gesture's end is on its way
  static constexpr uint32_t kAnnouncing = 1u << 18; // the effect's own begin and end are on their way

  bool valid(int32_t index) const { return index >= 0 && index < count; }
  // Ends one level (all levels when `all`) of index's gesture.
  bool end(int32_t index, bool all);

  int32_t count;
  std::unique_ptr<std::atomic<uint32_t>[]> state;
};
