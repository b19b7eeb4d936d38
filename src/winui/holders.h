// The Win32 holders that the plug-in's windows and setup, the stand-in host and the tests
// share, in one place: GDI objects, DCs and selections (gdi.h), and VARIANTs. Each releases
// what it holds on every way out.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "winui/gdi.h"

namespace qvt::winui {

// Owns a VARIANT: initialised empty, cleared (its string or interface freed) at the end.
class Variant {
 public:
  Variant() { VariantInit(&value_); }
  ~Variant() { VariantClear(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  VARIANT* Get() { return &value_; }
  const VARIANT* Get() const { return &value_; }
  VARTYPE Type() const { return V_VT(&value_); }
  double Double() const { return V_R8(&value_); }
  BSTR Bstr() const { return V_BSTR(&value_); }

 private:
  VARIANT value_;
};

}  // namespace qvt::winui
