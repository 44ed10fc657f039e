#ifndef QK_TESTS_HOSTILE_FAULT_WRAPPER_H
#define QK_TESTS_HOSTILE_FAULT_WRAPPER_H

#include <windows.h>

#include <string>
#include <utility>

#include "tests/hostile/fault_plan.h"
#include "tests/support/unimplemented_unknown.h"

// Stands in front of a real platform object: passes the calls that the program
// makes on to it, fails the one that the fault plan chooses, and answers every
// other call with E_NOTIMPL, noting it. It holds one reference on the real
// object and gives it up when its own count reaches zero; the ledger frees it.
// Base, one of the Unimplemented objects of tests/support, declares the calls
// not passed on.
template <typename Interface, typename Base>
class FaultWrapper : public Base, public FaultObject {
 public:
  FaultWrapper(Interface* real, ObjectLedger::Rank rank, std::string name, ULONG referencesKept = 0)
      : real(real), name(std::move(name)) {
    ledger.Track(static_cast<Interface*>(this), this, real, rank, this->name, referencesKept);
  }

  STDMETHOD(QueryInterface)(REFIID, void** object) override {
    *object = nullptr;
    NotImplemented("QueryInterface");
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, Release)() override {
    if (this->references == 0) {
      ledger.ReleasedTooOften(name);
      return 0;
    }
    const ULONG left = --this->references;
    if (left == 0) {
      real->Release();
      ledger.Released(static_cast<Interface*>(this));
    }
    return left;
  }

 protected:
  HRESULT Inject(const std::string& method, HRESULT code) { return faultPlan.Inject(name + "." + method, code); }
  HRESULT NotImplemented(const char* method) override {
    faultPlan.NoteUnexpected(name + "." + method);
    return E_NOTIMPL;
  }

  Interface* real;
  std::string name;
};

#endif
