/*
 * Decides which counted call of a run fails, and finds out afterwards whether the real objects
 * were let go. Arm starts a run, and Inject then adds one step per call until Disarm. Track puts
 * an object in the ledger, Released takes it out of the pointer lookup, and Settle makes the final
 * releases, so it belongs after the program's own.
 */
#include "tests/hostile/fault_plan.h"

FaultPlan faultPlan;
ObjectLedger ledger;

// unexpectedCalls is not cleared here, so those notes add up over several runs.
void FaultPlan::Arm(int call) {
  armed = true;
  failingCall = call;
  injectedCode = S_OK;
  steps.clear();
  spriteSurfaces = 0;
}

void FaultPlan::Disarm() { armed = false; }

HRESULT FaultPlan::Inject(const std::string& step, HRESULT code) {
  if (!armed) return S_OK;
  steps.push_back(step);
  // The step is already in the list, so its size is this call's number: with failingCall 3, two
  // calls pass and the third gets code. The size is at least 1 here, which is why 0 matches
  // nothing.
  if (static_cast<int>(steps.size()) != failingCall) return S_OK;
  injectedCode = code;
  return code;
}

void FaultPlan::NoteUnexpected(const std::string& call) { unexpectedCalls.push_back(call); }

void ObjectLedger::Track(const void* interfacePointer, FaultObject* wrapper, IUnknown* real, Rank rank,
                         const std::string& name, ULONG referencesKept) {
  // Keeps the real object alive after the wrapper drops its reference, so that Settle can still
  // call Release on it.
  real->AddRef();
  entries.push_back(Entry{wrapper, real, rank, name, referencesKept});
  realOf[interfacePointer] = real;
  ++liveWrappers;
  ++objectsTracked;
}

void ObjectLedger::Released(const void* interfacePointer) {
  // Only the lookup forgets the object; its entry stays for Settle to check and free.
  realOf.erase(interfacePointer);
  --liveWrappers;
}

void ObjectLedger::ReleasedTooOften(const std::string& name) { overReleased.push_back(name); }

IUnknown* ObjectLedger::RealOf(const void* interfacePointer) const {
  const auto found = realOf.find(interfacePointer);
  return found != realOf.end() ? found->second : nullptr;
}

std::vector<std::string> ObjectLedger::Settle() {
  // Latest first within a rank: a later object may hold an earlier one, never the reverse.
  std::vector<std::string> held;
  for (auto rank = SurfaceRank; rank <= DirectInputRank; rank = static_cast<Rank>(rank + 1)) {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (entry->rank != rank) continue;
      // Release returns the count that remains. With referencesKept 0, a result of 1 means one
      // other holder, and the object is named.
      const ULONG left = entry->real->Release();
      if (left != entry->referencesKept) {
        held.push_back(entry->name + " (" + std::to_string(left) + " references left)");
      }
    }
  }
  for (const Entry& entry : entries) delete entry.wrapper;
  entries.clear();
  return held;
}
