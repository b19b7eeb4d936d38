// The exported entry points: null-safe argument conversion and a forward to the contest
// state, nothing else. No exception leaves an entry point.
#include "plugin/qvt_exports.h"

#include <string_view>

#include "plugin/plugin_instance.h"

namespace {

using qvt::abi::DateTime;
using qvt::abi::Text;
using qvt::platform::OleDateTime;

// A null text reads as an empty one.
std::string_view T(Text text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// Every time argument goes through this one conversion, so the host's date bytes are read in a
// single place.
OleDateTime D(DateTime time) { return OleDateTime::FromHostBytes(time); }

// Gathers the twelve arguments AddData0 keeps into a QsoReport; each text goes through T, so a
// null from the host becomes empty.
qvt::QsoReport Report(Text ownCall, Text call, DateTime time, unsigned frequencyHz, Text mode,
                      Text rstSent, Text rstReceived, Text exchSent, Text exchReceived,
                      Text prefix, Text country, Text band) {
  qvt::QsoReport qso;
  qso.ownCall = T(ownCall);
  qso.call = T(call);
  qso.time = D(time);
  qso.frequencyHz = frequencyHz;
  qso.mode = T(mode);
  qso.rstSent = T(rstSent);
  qso.rstReceived = T(rstReceived);
  qso.exchSent = T(exchSent);
  qso.exchReceived = T(exchReceived);
  qso.prefix = T(prefix);
  qso.country = T(country);
  qso.band = T(band);
  return qso;
}

// One set: GetExchgCount0 and, off Windows, GetNumberOfSets answer it, and GetSetName names only
// index 0.
int NumberOfSetsBody() { return 1; }

// Runs an entry point's body; an exception it throws becomes `failure`, the answer the host
// gets, so that none leaves the library.
template <typename Result, typename Body>
Result NoThrow(Result failure, Body&& body) {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

}  // namespace

extern "C" {

// Only the named parameters reach the report, and the unnamed ones are taken and ignored. An
// exception answers 0.
int AddData0(Text ownCall, Text call, DateTime time, DateTime, DateTime, DateTime, unsigned,
             unsigned frequencyHz, Text mode, Text rstSent, Text rstReceived, Text exchSent,
             Text exchReceived, Text, Text, Text, Text, Text, Text, Text, Text, Text prefix,
             Text country, int, int, int, double, double, Text, Text, Text, Text band, Text) {
  return NoThrow(0, [&] {
    return qvt::plugin::State().AddData(Report(ownCall, call, time, frequencyHz, mode, rstSent,
                                               rstReceived, exchSent, exchReceived, prefix,
                                               country, band));
  });
}

// A QSO is removed by its call, time, mode and band only. An exception answers 1.
int RemoveData0(Text, Text call, DateTime time, DateTime, DateTime, DateTime, unsigned, unsigned,
                Text mode, Text, Text, Text, Text, Text, Text, Text, Text, Text, Text, Text, Text,
                Text, Text, int, int, int, double, double, Text, Text, Text, Text band, Text) {
  return NoThrow(1, [&] {
    return qvt::plugin::State().RemoveData(T(call), D(time), T(mode), T(band));
  });
}

// Builds the reset settings with designated initializers, so fields not named keep their defaults.
// An exception answers 1.
int ResetStats0(Text pathPrefix, int cabrilloRun, Text ownCall, DateTime start, DateTime end,
                Text, Text, Text, Text, Text, Text, Text, Text, Text, Text ownCountry, int, int,
                int, double, double, Text, Text, Text) {
  return NoThrow(1, [&] {
    return qvt::plugin::State().ResetStats({.pathPrefix = T(pathPrefix),
                                            .cabrilloRun = cabrilloRun,
                                            .ownCall = T(ownCall),
                                            .start = D(start),
                                            .end = D(end),
                                            .ownCountry = T(ownCountry)});
  });
}

// The check uses call, mode, prefix and both bands; the two char* buffers are not written here. An
// exception answers 4.
int CheckCall0(Text call, unsigned, unsigned, Text mode, Text, Text, Text, Text, Text, Text, Text,
               Text, Text prefix, Text, int, int, int, double, double, Text, Text, Text, Text,
               Text, Text band, Text band2, char*, char*) {
  return NoThrow(4, [&] {
    return qvt::plugin::State().CheckCall({.call = T(call),
                                           .mode = T(mode),
                                           .prefix = T(prefix),
                                           .band = T(band),
                                           .band2 = T(band2)});
  });
}

// Calls the static check directly, without going through the contest state.
int IsValidExchg0(Text exchange, Text, Text, Text, int, int, int) {
  return qvt::ContestState::IsValidExchange(T(exchange));
}

int GetExchgCount0(Text, Text, Text) { return NumberOfSetsBody(); }

#if !defined(_WIN32)
// On Windows the module-definition file points this name at GetExchgCount0 itself.
int GetNumberOfSets() { return NumberOfSetsBody(); }
#endif

// On an exception the count slot, when given, gets -1. The answer is then an empty string literal,
// which stays valid after the return.
const char* GetResult0(int* out) {
  try {
    return qvt::plugin::State().GetResult(out);
  } catch (...) {
    if (out != nullptr) *out = -1;
    return "";
  }
}

// Any index but 0 names no set and gets an empty string.
const char* GetSetName(int index) { return index == 0 ? "QVT (C)" : ""; }

// Shows a fixed message through the platform seams. Anything thrown, even while the instance is
// first created, is swallowed, since this function returns nothing.
void SetupSet0() {
  try {
    qvt::plugin::PlatformSeams().ShowMessage("No additional setup for this plugin", "",
                                             qvt::Seams::Icon::kNone);
  } catch (...) {
  }
}

// The text argument is ignored, and an exception answers 0.
unsigned long setVersion(Text) {
  return NoThrow(0ul, [] { return qvt::plugin::State().SetVersion(); });
}

}  // extern "C"
