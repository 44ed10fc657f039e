#ifndef QK_TESTS_HOSTILE_FAULT_WRAPPER_H
#define QK_TESTS_HOSTILE_FAULT_WRAPPER_H

#include <windows.h>

#include <string>
#include <utility>

#include "tests/hostile/fault_plan.h"

// Stands in front of a real platform object: passes the calls that the program
// makes on to it, fails the one that the fault plan chooses, and answers every
// other call with E_NOTIMPL, noting it. It holds one reference on the real
// object and gives it up when its own count reaches zero; the ledger frees it.
template <typename Interface>
class FaultWrapper : public Interface, public FaultObject {
 public:
  FaultWrapper(Interface* real, ObjectLedger::Rank rank, std::string name, ULONG referencesKept = 0)
      : real(real), name(std::move(name)) {
    ledger.Track(static_cast<Interface*>(this), this, real, rank, this->name, referencesKept);
  }

  STDMETHOD(QueryInterface)(REFIID, void** object) override {
    *object = nullptr;
    NotPassedOn("QueryInterface");
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  STDMETHOD_(ULONG, Release)() override {
    if (references == 0) {
      ledger.ReleasedTooOften(name);
      return 0;
    }
    const ULONG left = --references;
    if (left == 0) {
      real->Release();
      ledger.Released(static_cast<Interface*>(this));
    }
    return left;
  }

 protected:
  HRESULT Inject(const std::string& method, HRESULT code) { return faultPlan.Inject(name + "." + method, code); }
  HRESULT NotPassedOn(const char* method) {
    faultPlan.NoteUnexpected(name + "." + method);
    return E_NOTIMPL;
  }

  Interface* real;
  std::string name;

 private:
  ULONG references = 1;
};

#define QK_NOT_PASSED_ON(method, ...) \
  STDMETHOD(method)(__VA_ARGS__) override { return NotPassedOn(#method); }

#endif
