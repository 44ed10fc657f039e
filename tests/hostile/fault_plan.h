#ifndef QK_TESTS_HOSTILE_FAULT_PLAN_H
#define QK_TESTS_HOSTILE_FAULT_PLAN_H

#include <windows.h>
#include <unknwn.h>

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
  // One call of the named step: the code to fail it with when it is the chosen
  // one, otherwise S_OK.
  HRESULT Inject(const std::string& step, HRESULT code);
  // Calls that the wrappers do not pass on: the code under test should make none.
  void NoteUnexpected(const std::string& call);

  bool armed = false;
  int failingCall = 0;
  HRESULT injectedCode = S_OK;
  std::vector<std::string> steps;
  std::vector<std::string> unexpectedCalls;
  // Numbers the sprites' surfaces within one run.
  int spriteSurfaces = 0;
};

extern FaultPlan faultPlan;

// A wrapper as the ledger keeps it: wrappers are freed only when the ledger
// settles, so that a release too many is noted instead of touching freed memory.
class FaultObject {
 public:
  virtual ~FaultObject() = default;
};

// Every real object that a wrapper stood for, each with one reference of the
// ledger's own, so that at the end the ledger can tell whether anything else
// still holds it: dropping that last reference must free it.
class ObjectLedger {
 public:
  // Ranks order the final release: what holds references on others goes first.
  enum Rank { SurfaceRank, ClipperRank, PaletteRank, DirectDrawRank, InputDeviceRank, DirectInputRank };

  // referencesKept: what others than the program rightly hold on the real object
  // once the program is done with it.
  void Track(const void* interfacePointer, FaultObject* wrapper, IUnknown* real, Rank rank,
             const std::string& name, ULONG referencesKept);
  // The program dropped its last reference on the wrapper.
  void Released(const void* interfacePointer);
  void ReleasedTooOften(const std::string& name);
  IUnknown* RealOf(const void* interfacePointer) const;

  // Drops the ledger's references and frees the wrappers; names each object that
  // something else still held.
  std::vector<std::string> Settle();

  int liveWrappers = 0;
  int objectsTracked = 0;
  std::vector<std::string> overReleased;

 private:
  struct Entry {
    FaultObject* wrapper;
    IUnknown* real;
    Rank rank;
    std::string name;
    ULONG referencesKept;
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
