#ifndef QK_TESTS_HOSTILE_FAULT_PLAN_H
#define QK_TESTS_HOSTILE_FAULT_PLAN_H

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// Counts the platform calls that can fail while it is armed, in the order they
// come, and fails the chosen one.
class FaultPlan {
 public:
  // failingCall counts from 1; 0 lets every call through and only counts them.
  void Arm(int failingCall);
  void Disarm();
  // One call of the named step: true when it is the one to fail.
  bool Fails(const std::string& step);
  // Calls that the wrappers do not pass on: the code under test should make none.
  void NoteUnexpected(const std::string& call);

  bool armed = false;
  int failingCall = 0;
  std::vector<std::string> steps;
  std::vector<std::string> unexpectedCalls;
  // Numbers the sprites' surfaces within one run.
  int spriteSurfaces = 0;
};

extern FaultPlan faultPlan;

// Every real object that a wrapper stood for, each with one reference of the
// ledger's own, so that at the end the ledger can tell whether anything else
// still holds it: dropping that last reference must free it.
class ObjectLedger {
 public:
  // Ranks order the final release: what holds references on others goes first.
  enum Rank { SurfaceRank, ClipperRank, PaletteRank, DirectDrawRank, InputDeviceRank, DirectInputRank };

  void Track(void* wrapper, IUnknown* real, Rank rank, const std::string& name);
  void Forget(void* wrapper);
  IUnknown* RealOf(const void* wrapper) const;

  // Drops the ledger's references; names each object that something else held.
  std::vector<std::string> Settle();

  int liveWrappers = 0;
  int objectsTracked = 0;

 private:
  struct Entry {
    IUnknown* real;
    Rank rank;
    std::string name;
  };
  std::vector<Entry> entries;
  std::map<const void*, IUnknown*> realOf;
};

extern ObjectLedger ledger;

// The real interface behind a wrapper, or the pointer itself when it is none.
template <typename Interface>
Interface* Unwrap(Interface* object) {
  IUnknown* real = ledger.RealOf(object);
  return real != nullptr ? reinterpret_cast<Interface*>(real) : object;
}

#endif
