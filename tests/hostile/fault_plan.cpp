#include "tests/hostile/fault_plan.h"

FaultPlan faultPlan;
ObjectLedger ledger;

void FaultPlan::Arm(int call) {
  armed = true;
  failingCall = call;
  steps.clear();
  spriteSurfaces = 0;
}

void FaultPlan::Disarm() { armed = false; }

bool FaultPlan::Fails(const std::string& step) {
  if (!armed) return false;
  steps.push_back(step);
  return static_cast<int>(steps.size()) == failingCall;
}

void FaultPlan::NoteUnexpected(const std::string& call) { unexpectedCalls.push_back(call); }

void ObjectLedger::Track(void* wrapper, IUnknown* real, Rank rank, const std::string& name) {
  real->AddRef();
  entries.push_back(Entry{real, rank, name});
  realOf[wrapper] = real;
  ++liveWrappers;
  ++objectsTracked;
}

void ObjectLedger::Forget(void* wrapper) {
  realOf.erase(wrapper);
  --liveWrappers;
}

IUnknown* ObjectLedger::RealOf(const void* wrapper) const {
  const auto found = realOf.find(wrapper);
  return found != realOf.end() ? found->second : nullptr;
}

std::vector<std::string> ObjectLedger::Settle() {
  // Latest first within a rank: a later object may hold an earlier one, never the reverse.
  std::vector<std::string> held;
  for (auto rank = SurfaceRank; rank <= DirectInputRank; rank = static_cast<Rank>(rank + 1)) {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (entry->rank != rank) continue;
      const ULONG left = entry->real->Release();
      if (left != 0) held.push_back(entry->name + " (" + std::to_string(left) + " more)");
    }
  }
  entries.clear();
  return held;
}
