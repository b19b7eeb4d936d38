/*
 * Turns the key=value words of a script line into the arguments the plug-in's entry points and the
 * host commands take, raising ScriptError with the line's number on anything out of form.
 * CheckKeys vets the line's keys first; each reader then finds its key and tells an absent key, an
 * @null word and a plain value apart, with its own default for the first two. PlainTextOf,
 * FrequencyOf and DispatchIdOf dereference the found word at once, so their keys must be among
 * those CheckKeys required.
 */
#include "script_arguments.h"

#include <algorithm>
#include <cstdlib>

#include "band_plan.h"
#include "date_time_text.h"
#include "host_automation.h"

namespace qvt::host {

// Unknown keys are rejected before missing ones, so a line with both reports the unknown key.
void CheckKeys(const ScriptLine& line, std::initializer_list<std::string_view> required,
               std::initializer_list<std::string_view> optional) {
  for (const auto& word : line.words) {
    const bool known = std::find(required.begin(), required.end(), word.key) != required.end() ||
                       std::find(optional.begin(), optional.end(), word.key) != optional.end();
    if (!known) throw ScriptError(line.number, "'" + line.command + "' has no key '" + word.key + "'");
  }
  for (const auto key : required) {
    if (line.Find(key) == nullptr)
      throw ScriptError(line.number, "'" + line.command + "' needs " + std::string(key) + "=");
  }
}

// The returned pointer refers into the line's own word, so it stays valid only as long as the line
// does.
Text TextOf(const ScriptLine& line, std::string_view key, Text fallback) {
  const ScriptWord* word = line.Find(key);
  if (word == nullptr) return fallback;
  if (word->IsNull()) return nullptr;
  return word->value.c_str();
}

// Absent leaves the argument default; @null and an invalid word set a status; only an unquoted
// @nullptr asks for a null pointer, so a quoted "@nullptr" is parsed as a date and fails.
DateTimeArgument DateTimeOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  DateTimeArgument argument;
  if (word == nullptr) return argument;
  if (word->IsNull()) {
    argument.value.status = abi::kNull;
  } else if (word->IsInvalid()) {
    argument.value.status = abi::kInvalid;
  } else if (!word->quoted && word->value == "@nullptr") {
    argument.pointerIsNull = true;
  } else if (const auto time = ParseDateTimeText(word->value)) {
    argument.value.dayCount = DayCountOf(*time);
  } else {
    throw ScriptError(line.number, std::string(key) + "='" + word->value +
                                       "' is not a date-time YYYY-MM-DDTHH:MM[:SS]");
  }
  return argument;
}

std::uint32_t UnsignedOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  if (word == nullptr) return 0;
  // ScaledDecimal with no decimal places reads the number; a point is refused outright, so "10.0"
  // fails too.
  const auto value = ScaledDecimal(word->value, 0);
  if (!value || word->value.find('.') != std::string::npos)
    throw ScriptError(line.number, std::string(key) + "='" + word->value +
                                       "' is not an unsigned 32-bit number");
  return *value;
}

std::chrono::milliseconds MillisecondsOf(const ScriptLine& line, std::string_view key,
                                         unsigned fallback) {
  return std::chrono::milliseconds(line.Find(key) != nullptr ? UnsignedOf(line, key) : fallback);
}

// Only the exact texts 0 and 1 are accepted; an absent key reads as 0.
int FlagOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  if (word == nullptr) return 0;
  if (word->value == "0") return 0;
  if (word->value == "1") return 1;
  throw ScriptError(line.number, std::string(key) + "= takes 0 or 1");
}

int SignedOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  const std::string text = word == nullptr ? std::string() : word->value;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // An absent key reads as empty and fails, so the key is required; "12x" fails because end stops
  // at 'x', and anything beyond ±100000 is refused.
  if (text.empty() || end == nullptr || *end != '\0' || value < -100000 || value > 100000) {
    throw ScriptError(line.number, std::string(key) + "= takes a whole number");
  }
  return static_cast<int>(value);
}

std::string PlainTextOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  if (word->IsNull()) throw ScriptError(line.number, std::string(key) + "= cannot be @null");
  return word->value;
}

double FrequencyOf(const ScriptLine& line, std::string_view key) {
  const std::string& text = line.Find(key)->value;
  const std::size_t point = text.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // One optional point with digits on both sides: "7050000.5" passes, while ".5", "7.", "-1" and
  // "1e6" fail before strtod sees them.
  const bool valid = point == std::string::npos
                         ? digits(text)
                         : digits(std::string_view(text).substr(0, point)) &&
                               digits(std::string_view(text).substr(point + 1));
  if (!valid)
    throw ScriptError(line.number,
                      std::string(key) + "='" + text + "' is not a frequency in hertz");
  return std::strtod(text.c_str(), nullptr);
}

int DispatchIdOf(const ScriptLine& line, std::string_view key) {
  const std::string& text = line.Find(key)->value;
  // The text must equal an id's plain decimal form, so a sign or a leading zero matches none.
  for (const int id : {kFrequencyDispatchId, kFieldDispatchId, kCommandDispatchId}) {
    if (text == std::to_string(id)) return id;
  }
  throw ScriptError(line.number, std::string(key) + "= takes a dispatch id the plug-in calls: " +
                                     std::to_string(kFrequencyDispatchId) + ", " +
                                     std::to_string(kFieldDispatchId) + " or " +
                                     std::to_string(kCommandDispatchId));
}

}  // namespace qvt::host
