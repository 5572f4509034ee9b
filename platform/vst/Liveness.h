// Whether an object is still there after a call that may have deleted it.
//
// A host may delete the effect, and with it the editor, from inside any
// callback we make (audioMasterIdle while a dialog runs, an edit bracket, a
// display update): it handles its own events there, and one of them may be
// the user removing the plug-in. The call then returns into code of an
// object that is gone. The effect and the editor each own a Liveness; code
// that calls the host, or runs a loop that does, takes a Watch of its object
// first and, once the call returns, touches nothing of the object when the
// watch reads dead:
//
//   const Liveness::Watch self = liveness();
//   effect->masterIdle();            // or a dialog, a message box, ...
//   if (!self.alive()) return;       // the object went meanwhile
//
// The flag lives in a block the watches share, so a watch outlives its
// object. The owner's flag falls when its Liveness is destroyed, that is when
// the owner's destruction is complete (a callback made during the
// destruction itself still sees a live object). A watch is read on the
// thread whose call may have deleted the object; the flag is atomic all the
// same, so a watch read elsewhere is no race.
#pragma once

#include <atomic>
#include <memory>
#include <utility>

class Liveness {
 public:
  class Watch {
   public:
    bool alive() const { return flag != nullptr && flag->load(std::memory_order_acquire); }

   private:
    friend class Liveness;
    explicit Watch(std::shared_ptr<const std::atomic<bool>> flag) : flag(std::move(flag)) {}
    std::shared_ptr<const std::atomic<bool>> flag;
  };

  Liveness() : flag(std::make_shared<std::atomic<bool>>(true)) {}
  ~Liveness() { flag->store(false, std::memory_order_release); }
  Liveness(const Liveness&) = delete;
  Liveness& operator=(const Liveness&) = delete;

  Watch watch() const { return Watch(flag); }

 private:
  std::shared_ptr<std::atomic<bool>> flag;
};
