// What the host's automation object "Kelvo2.Application" answers and what it has been told.
// The plug-in reaches the object from its setup thread; the calls arrive on the host's thread
// (through its message loop, on Windows), and the script sets the answers and reads the
// commands on that same thread. The state is guarded all the same, so that a test may drive it
// from any thread.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qvt::host {

// The stand-in host's automation object: the ProgID the plug-in asks for and the class
// identifier qvt-host registers it with (a GUID of the stand-in's own).
inline constexpr const char* kHostProgId = "Kelvo2.Application";
inline constexpr const char* kHostClassId = "{57B17D21-F507-4CD8-A85D-9D8E7F1EF6A7}";

// The dispatch ids the plug-in calls.
inline constexpr int kFrequencyDispatchId = 2;  // property get -> VT_R8 hertz
inline constexpr int kFieldDispatchId = 8;      // method (VT_I4 field) -> VT_BSTR text
inline constexpr int kCommandDispatchId = 16;   // method (VT_BSTR command) -> nothing
inline constexpr int kEntryFieldNumber = 5;     // the field that holds the call being typed

class HostAutomation {
 public:
  void SetFrequency(double hertz);
  double Frequency() const;

  // The call in the entry field; nullopt: field 5 answers a null string.
  void SetCall(std::optional<std::string> call);
  std::optional<std::string> Call() const;

  // Arms one failing call of `dispatchId`; arming it twice fails the next two calls.
  void FailNextCall(int dispatchId);
  // True (and disarmed) when a failure was armed for this call.
  bool TakeFailure(int dispatchId);

  void ReceiveCommand(std::string command);
  // The commands received since the last time, in the order they came.
  std::vector<std::string> TakeCommands();

  // Every call that reaches the object is counted; so is every update cycle of the plug-in
  // (each one starts by asking for the call being typed: dispatch id 8, field 5).
  void CountCall(int dispatchId, int field);
  long Calls() const;
  long Cycles() const;

 private:
  mutable std::mutex mutex_;
  double frequency_ = 0.0;
  std::optional<std::string> call_ = std::string();
  std::map<int, int> armedFailures_;
  std::vector<std::string> commands_;
  long calls_ = 0;
  long cycles_ = 0;
};

}  // namespace qvt::host
