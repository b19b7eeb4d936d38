// The arguments of a script line as the plug-in's entry points take them: texts (null pointers
// for @null), date-times, numbers and flags, each checked with the line's number for its
// error.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host_calls.h"
#include "script_parser.h"

namespace qvt::host {

// How long a waiting command waits unless the script says otherwise.
inline constexpr unsigned kCycleDeadlineMs = 10000;

// Checks the keys of a line against the command's required and optional keys.
void CheckKeys(const ScriptLine& line, std::initializer_list<std::string_view> required,
               std::initializer_list<std::string_view> optional);

// A text argument: the word's text, a null pointer for @null, `fallback` when absent.
Text TextOf(const ScriptLine& line, std::string_view key, Text fallback = "");

// A date-time argument: a valid day count, or the invalid or null status. "@nullptr" passes
// no object at all.
struct DateTimeArgument {
  HostDateTime value{0.0, abi::kValid};
  bool pointerIsNull = false;
  DateTime Pointer() { return pointerIsNull ? nullptr : &value; }
};
DateTimeArgument DateTimeOf(const ScriptLine& line, std::string_view key);

// 0 when absent.
std::uint32_t UnsignedOf(const ScriptLine& line, std::string_view key);
// The key's milliseconds, `fallback` when absent.
std::chrono::milliseconds MillisecondsOf(const ScriptLine& line, std::string_view key,
                                         unsigned fallback = kCycleDeadlineMs);
// 0 or 1; 0 when absent.
int FlagOf(const ScriptLine& line, std::string_view key);
// A whole number within ±100000.
int SignedOf(const ScriptLine& line, std::string_view key);
// A text that must be there and cannot be @null.
std::string PlainTextOf(const ScriptLine& line, std::string_view key);
// A frequency in hertz: digits, with a fraction if need be ("14074000", "3573000.5").
double FrequencyOf(const ScriptLine& line, std::string_view key);
// One of the dispatch ids the plug-in calls on the host's automation object.
int DispatchIdOf(const ScriptLine& line, std::string_view key);

}  // namespace qvt::host
