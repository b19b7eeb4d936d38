/*
 * Turns script text into numbered lines of a command, an optional bare action and unique key=value
 * words, and throws ScriptError with the line's number on malformed input. ParseScript splits the
 * text at '\n' and hands each line to ParseScriptLine. ParseScriptLine asks the command table
 * whether the command may take a bare action word. ScriptWordText goes the other way and builds a
 * single word that ParseScriptLine reads back as the given text.
 */
#include "script_parser.h"

#include "script_commands.h"

namespace qvt::host {
namespace {

// '\r' counts as blank so that lines ending in CRLF parse like LF lines.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The commands that take a bare word, their action, before their key=value words.
bool TakesAction(std::string_view command) {
  const ScriptCommand* found = FindScriptCommand(command);
  return found != nullptr && found->takesAction;
}

}  // namespace

const ScriptWord* ScriptLine::Find(std::string_view key) const {
  for (const auto& word : words) {
    if (word.key == key) return &word;
  }
  return nullptr;
}

std::optional<ScriptLine> ParseScriptLine(std::string_view text, int number) {
  ScriptLine line;
  line.number = number;
  std::size_t i = 0;
  const auto skipBlanks = [&]() {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  // A blank line or a line that is only a comment yields no ScriptLine.
  if (i >= text.size() || text[i] == '#') return std::nullopt;
  const std::size_t commandStart = i;
  while (i < text.size() && !IsBlank(text[i]) && text[i] != '#') ++i;
  line.command.assign(text.substr(commandStart, i - commandStart));
  // Catches a line that starts with a word like call=X and has no command before it.
  if (line.command.find('=') != std::string::npos)
    throw ScriptError(number, "a line starts with a command, not '" + line.command + "'");
  // A bare word is taken as the action only when '=' does not follow it. So "host log" sets the
  // action "log", while in "host freq=1" freq is read as a key.
  if (TakesAction(line.command)) {
    skipBlanks();
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != '#' && text[end] != '=') ++end;
    if (end > i && (end >= text.size() || text[end] != '=')) {
      line.action.assign(text.substr(i, end - i));
      i = end;
    }
  }

  while (true) {
    skipBlanks();
    if (i >= text.size() || text[i] == '#') break;
    ScriptWord word;
    const std::size_t keyStart = i;
    while (i < text.size() && text[i] != '=' && !IsBlank(text[i]) && text[i] != '#') ++i;
    word.key.assign(text.substr(keyStart, i - keyStart));
    if (i >= text.size() || text[i] != '=' || word.key.empty())
      throw ScriptError(number, "expected key=value, found '" + word.key + "'");
    ++i;  // '='
    // Only the next '"' closes a quoted value, so '#' and blanks inside the quotes are kept as
    // text.
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos)
        throw ScriptError(number, "unclosed quote in the value of '" + word.key + "'");
      word.value.assign(text.substr(i + 1, close - i - 1));
      word.quoted = true;
      i = close + 1;
      // The closing quote must be followed by a blank, a comment or the end of the line; key="a"b
      // is rejected.
      if (i < text.size() && !IsBlank(text[i]) && text[i] != '#')
        throw ScriptError(number, "text after the closing quote of '" + word.key + "'");
    } else {
      const std::size_t valueStart = i;
      while (i < text.size() && !IsBlank(text[i]) && text[i] != '#') ++i;
      word.value.assign(text.substr(valueStart, i - valueStart));
    }
    // Duplicate keys are refused, so Find always returns the only word with that key.
    if (line.Find(word.key) != nullptr)
      throw ScriptError(number, "key '" + word.key + "' given twice");
    line.words.push_back(std::move(word));
  }
  return line;
}

// For example, value "a b" gives key="a b", "@null" gives key="@null" (read back as text, not
// null), and an empty value gives a bare key=.
std::optional<std::string> ScriptWordText(std::string_view key, std::string_view value) {
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    return std::nullopt;
  const bool quoted = value.find_first_of(" \t#") != std::string_view::npos ||
                      (!value.empty() && (value.front() == '"' || value.front() == '@'));
  if (quoted && value.find('"') != std::string_view::npos) return std::nullopt;
  std::string word(key);
  word += '=';
  if (quoted) word += '"';
  word += value;
  if (quoted) word += '"';
  return word;
}

std::vector<ScriptLine> ParseScript(std::string_view text) {
  std::vector<ScriptLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    // Blank and comment lines still raise the count, so error numbers match the lines of the file.
    if (auto line = ParseScriptLine(text.substr(start, end - start), number))
      lines.push_back(std::move(*line));
    // A closing '\n' ends the loop without producing an extra empty line.
    start = end + 1;
  }
  return lines;
}

}  // namespace qvt::host
