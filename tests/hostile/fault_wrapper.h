#ifndef QK_TESTS_HOSTILE_FAULT_WRAPPER_H
#define QK_TESTS_HOSTILE_FAULT_WRAPPER_H

#include <windows.h>

#include <string>
#include <utility>

#include "tests/hostile/fault_plan.h"

// Stands in front of a real platform object: passes the calls that the program
// makes on to it, fails the one that the fault plan chooses, and answers every
// other call with E_NOTIMPL, noting it. It holds one reference on the real
// object and gives it up when its own count reaches zero.
template <typename Interface>
class FaultWrapper : public Interface {
 public:
  FaultWrapper(Interface* real, ObjectLedger::Rank rank, std::string name)
      : real(real), name(std::move(name)) {
    ledger.Track(this, real, rank, this->name);
  }
  virtual ~FaultWrapper() { ledger.Forget(this); }

  STDMETHOD(QueryInterface)(REFIID, void** object) override {
    *object = nullptr;
    NotPassedOn("QueryInterface");
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  STDMETHOD_(ULONG, Release)() override {
    const ULONG left = --references;
    if (left == 0) {
      real->Release();
      delete this;
    }
    return left;
  }

 protected:
  bool Fails(const std::string& method) { return faultPlan.Fails(name + "." + method); }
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
