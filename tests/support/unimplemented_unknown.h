#ifndef QK_TESTS_SUPPORT_UNIMPLEMENTED_UNKNOWN_H
#define QK_TESTS_SUPPORT_UNIMPLEMENTED_UNKNOWN_H

#include <windows.h>
#include <unknwn.h>

// The root of the platform stand-ins. Every call a stand-in does not override
// goes through NotImplemented, so that a stand-in can note the calls it did not
// expect in one place. Release only counts: the stand-ins decide themselves
// where they live and when they go.
template <typename Interface>
class UnimplementedUnknown : public Interface {
 public:
  virtual ~UnimplementedUnknown() = default;

  ULONG references = 1;

  STDMETHOD(QueryInterface)(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  STDMETHOD_(ULONG, Release)() override { return --references; }

 protected:
  virtual HRESULT NotImplemented(const char*) { return E_NOTIMPL; }
};

#define QK_UNIMPLEMENTED(method, ...) \
  STDMETHOD(method)(__VA_ARGS__) override { return NotImplemented(#method); }

#endif
