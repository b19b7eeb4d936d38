/*
 * Tests cover the script reader, the writer of single words that must read back unchanged, the
 * runner that calls a plug-in's entry points for each script line, and the command table behind
 * the help text. The runner is driven through a fake plug-in whose functions record what they
 * receive into one global record, which each runner test clears first. RunScript parses the whole
 * script before running any line, so a parse mistake stops it before the first call. Every mistake
 * surfaces as a ScriptError carrying the script's line number.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "date_time_text.h"
#include "script_commands.h"
#include "script_parser.h"
#include "script_runner.h"

namespace qvt::host {
namespace {

// Flattens a parsed line into one comparable string: the command, then each word as [key|value],
// marked q when quoted and null or invalid when the special values were read. The action is not
// included.
std::string Describe(const ScriptLine& line) {
  std::string out = line.command;
  for (const auto& w : line.words) {
    out += " [" + w.key + "|" + w.value + (w.quoted ? "|q" : "") + (w.IsNull() ? "|null" : "") +
           (w.IsInvalid() ? "|invalid" : "") + "]";
  }
  return out;
}

TEST(ScriptParser, LinesAndWords) {
  struct Case {
    const char* text;
    const char* parsed;  // nullptr: blank or comment
  };
  // These cases pin several rules. '#' starts a comment only outside quotes, a trailing \r is
  // dropped, and a word splits at its first '=' only. A bare @null or @invalid keeps its text but
  // is flagged, while quoting it makes it plain text.
  const Case cases[] = {
      {"", nullptr},
      {"   \t ", nullptr},
      {"# a comment", nullptr},
      {"  # indented comment", nullptr},
      {"html", "html"},
      {"html   # with a comment", "html"},
      {"add call=QQ1A band=20m", "add [call|QQ1A] [band|20m]"},
      {"add\tcall=QQ1A\r", "add [call|QQ1A]"},
      {"add call= band=", "add [call|] [band|]"},
      {"add call=@null", "add [call|@null|null]"},
      {"add time=@invalid", "add [time|@invalid|invalid]"},
      {"add call=\"@null\"", "add [call|@null|q]"},  // quoted text is literal
      {"exchange text=\"12 /M\" # note", "exchange [text|12 /M|q]"},
      {"exchange text=\"a#b\"", "exchange [text|a#b|q]"},
      {"exchange text=\"\"", "exchange [text||q]"},
      {"exchange text=a#b", "exchange [text|a]"},
      {"add call=QQ1A=B", "add [call|QQ1A=B]"},
  };
  for (const auto& c : cases) {
    // The number given is stored on the line unchanged. Blank and comment lines give no line at
    // all.
    const auto line = ParseScriptLine(c.text, 3);
    if (c.parsed == nullptr) {
      EXPECT_FALSE(line.has_value()) << c.text;
    } else {
      ASSERT_TRUE(line.has_value()) << c.text;
      EXPECT_EQ(Describe(*line), c.parsed);
      EXPECT_EQ(line->number, 3);
    }
  }
}

// What `qvt-host script` and `qvt-host calls` write reads back as the same text, however odd;
// a text no word can carry is refused rather than written as another text.
TEST(ScriptParser, WordsWrittenReadBackAsTheirText) {
  struct Case {
    std::string value;
    std::optional<std::string> written;  // nothing: no word can carry it
  };
  // 5000 characters check that no length limit cuts a word when it is written or read back.
  const std::string longCall(5000, 'W');
  // Values with blanks, tabs, '#' or a special-value spelling are quoted. A leading quote cannot
  // be carried, nor can a quote after a blank. Line breaks and NUL are refused outright, while
  // other control and high bytes pass bare.
  const Case cases[] = {
      {"DL1ABC", "call=DL1ABC"},
      {"", "call="},
      {"12 /M", "call=\"12 /M\""},
      {"a\tb", "call=\"a\tb\""},
      {"a#b", "call=\"a#b\""},
      {"@null", "call=\"@null\""},  // bare, it would be a null pointer
      {"@invalid", "call=\"@invalid\""},
      {"\"AB", std::nullopt},  // a leading quote needs quotes, which cannot hold it
      {"A\"B", "call=A\"B"},   // inside a bare word a quote is text
      {"A \"B", std::nullopt},
      {"K1=AB", "call=K1=AB"},
      {"\x01K1\x7f\xe9", "call=\x01K1\x7f\xe9"},
      {"A\nB", std::nullopt},
      {"A\rB", std::nullopt},
      {std::string("A\0B", 3), std::nullopt},
      {longCall, "call=" + longCall},
  };
  for (const auto& c : cases) {
    const auto word = ScriptWordText("call", c.value);
    EXPECT_EQ(word, c.written) << c.value;
    if (!word) continue;
    // A second word after the written one checks that the written word ends exactly where it
    // should. The reader must find two words and no more.
    const auto line = ParseScriptLine("add " + *word + " band=20m", 1);
    ASSERT_TRUE(line.has_value());
    ASSERT_EQ(line->words.size(), 2u) << *word;
    EXPECT_EQ(line->words[0].value, c.value);
    EXPECT_FALSE(line->words[0].IsNull());
    EXPECT_FALSE(line->words[0].IsInvalid());
  }
}

TEST(ScriptParser, MistakesAreReportedWithTheirLine) {
  // The cases are a word without '=', an empty key, an unclosed quote, text after a closing quote,
  // a repeated key and a line with no command. Each one must throw with the line number passed in.
  const char* bad[] = {"add call", "add =QQ1A", "add call=\"QQ1A", "add call=\"QQ\"1A",
                       "add call=A call=B", "call=QQ1A"};
  for (const char* text : bad) {
    try {
      ParseScriptLine(text, 7);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.Line(), 7) << text;
    }
  }
  // Lines are counted from 1 and include comments and blanks, and \r\n counts as one break. That
  // gives html = 2, sets = 4 and result = 5.
  const auto lines = ParseScript("# head\nhtml\n\nsets\r\nresult out=a.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 2);
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[2].number, 5);
}

// A fake plug-in that remembers what the host passed at the positions it reads.
struct Passed {
  // Each text field holds what Show made of the argument, so a null pointer and an empty text stay
  // distinct.
  std::string own, call, time, mode, rstSent, rstReceived, band, band2, exchange, path,
      country;
  unsigned frequency = 0;
  int cabrillo = -1;
  int versionCalls = 0;
};
// The fakes are plain function pointers with no context, so they can only report through this
// global. Each test resets it with passed = {}.
Passed passed;

std::string Show(abi::Text text) { return text == nullptr ? "<null>" : std::string(text); }
// Renders as dayCount/status, using std::to_string on the day count, which is how DayCount below
// builds its expectations.
std::string Show(abi::DateTime t) {
  if (t == nullptr) return "<null>";
  return std::to_string(t->dayCount) + "/" + std::to_string(t->status);
}

// Only the named positions are recorded. removeData points here too, so a remove line leaves the
// same fields behind.
int FakeAdd(abi::Text own, abi::Text call, abi::DateTime time, abi::DateTime, abi::DateTime,
            abi::DateTime, unsigned, unsigned frequency, abi::Text mode, abi::Text rstSent,
            abi::Text rstReceived, abi::Text, abi::Text, abi::Text, abi::Text, abi::Text,
            abi::Text, abi::Text, abi::Text, abi::Text, abi::Text, abi::Text, abi::Text, int, int,
            int, double, double, abi::Text, abi::Text, abi::Text, abi::Text band, abi::Text) {
  passed.own = Show(own);
  passed.call = Show(call);
  passed.time = Show(time);
  passed.frequency = frequency;
  passed.mode = Show(mode);
  passed.rstSent = Show(rstSent);
  passed.rstReceived = Show(rstReceived);
  passed.band = Show(band);
  return 1;
}

// The start date-time goes into the time field, which is where the reset test looks for it.
int FakeReset(abi::Text path, int cabrillo, abi::Text call, abi::DateTime start, abi::DateTime,
              abi::Text, abi::Text, abi::Text, abi::Text, abi::Text, abi::Text, abi::Text,
              abi::Text, abi::Text, abi::Text country, int, int, int, double, double, abi::Text,
              abi::Text, abi::Text) {
  passed.path = Show(path);
  passed.cabrillo = cabrillo;
  passed.call = Show(call);
  passed.time = Show(start);
  passed.country = Show(country);
  return 1;
}

int FakeCheck(abi::Text call, unsigned, unsigned, abi::Text, abi::Text, abi::Text, abi::Text,
              abi::Text, abi::Text, abi::Text, abi::Text, abi::Text, abi::Text, abi::Text, int, int,
              int, double, double, abi::Text, abi::Text, abi::Text, abi::Text, abi::Text,
              abi::Text band, abi::Text band2, char*, char*) {
  passed.call = Show(call);
  passed.band = Show(band);
  passed.band2 = Show(band2);
  // This return value appears in the runner's output as "check -> 4".
  return 4;
}

int FakeExchange(abi::Text text, abi::Text, abi::Text, abi::Text, int, int, int) {
  passed.exchange = Show(text);
  return 0;
}
int FakeCount(abi::Text, abi::Text, abi::Text) { return 1; }
int FakeSets() { return 1; }
// The number is set to -1 and the runner prints it as "result -> -1". The expected output shows
// the runner adding a line end after this text.
const char* FakeResult(int* number) {
  *number = -1;
  return "Band\tQSOs\r\nScore: 0*0 = 0";  // no line end at the end
}
// getNumberOfSets returns 1, so only index 0 is asked for and quoted in the output.
const char* FakeSetName(int index) { return index == 0 ? "QVT (C)" : ""; }
void FakeSetup() {}
// The call count shows how often the runner announces the host version. The first runner test
// expects exactly one call for the whole script.
unsigned long FakeVersion(abi::Text) {
  ++passed.versionCalls;
  return 0;
}

PluginApi FakeApi() {
  PluginApi api;
  api.addData = &FakeAdd;
  api.removeData = &FakeAdd;
  api.resetStats = &FakeReset;
  api.checkCall = &FakeCheck;
  api.isValidExchange = &FakeExchange;
  api.getExchangeCount = &FakeCount;
  api.getNumberOfSets = &FakeSets;
  api.getResult = &FakeResult;
  api.getSetName = &FakeSetName;
  api.setupSet = &FakeSetup;
  api.setVersion = &FakeVersion;
  return api;
}

// A fresh runner for each call, so nothing set by one RunScript, such as the own call from a
// reset, reaches the next.
std::string RunScript(const std::string& script) {
  const PluginApi api = FakeApi();
  std::ostringstream out;
  ScriptRunner runner(api, out);
  for (const auto& line : ParseScript(script)) runner.Run(line);
  return out.str();
}

// Builds the expected dayCount/status from the same date parser rather than hard-coded day
// numbers. The dereference requires the text to parse.
std::string DayCount(const char* text, int status = 0) {
  return std::to_string(DayCountOf(*ParseDateTimeText(text))) + "/" + std::to_string(status);
}

TEST(ScriptRunner, AnswersOneLinePerCall) {
  passed = {};
  const std::string out = RunScript(
      "reset call=QQ1A country=QQ start=2021-03-13T00:00 end=2021-03-14T23:59\n"
      "add call=QQ2B time=2021-03-13T10:00 freq=14080000 mode=RTTY band=20m sent=1 rcvd=2 "
      "prefix=QQ2 country=QQ\n"
      "remove call=QQ2B time=2021-03-13T10:00 mode=RTTY band=20m\n"
      "check call=QQ2B mode=RTTY band=160m prefix=QQ2\n"
      "exchange text=599\n"
      "exchcount\n"
      "html\n"
      "sets\n"
      "setup\n"
      "result\n");
  // One line per command, shaped "name -> returned value". setup returns nothing and prints
  // "done", and result prints the plug-in's text before its number.
  EXPECT_EQ(out,
            "reset -> 1\nadd -> 1\nremove -> 1\ncheck -> 4\nexchange -> 0\nexchcount -> 1\n"
            "html -> 0\nsets -> 1 \"QVT (C)\"\nsetup -> done\n"
            "Band\tQSOs\r\nScore: 0*0 = 0\nresult -> -1\n");
  EXPECT_EQ(passed.versionCalls, 1);
}

TEST(ScriptRunner, DefaultsAndSpecialValuesReachThePlugin) {
  passed = {};
  // No path= word gives an empty path, and country=@null gives a null pointer.
  RunScript("reset call=QQ1A country=@null start=2021-03-13T00:00 end=@invalid cabrillo=1\n");
  EXPECT_EQ(passed.path, "");
  EXPECT_EQ(passed.cabrillo, 1);
  EXPECT_EQ(passed.country, "<null>");
  EXPECT_EQ(passed.time, DayCount("2021-03-13T00:00"));

  // The own call follows the last reset; reports are 599 unless given.
  RunScript(
      "reset call=QQ1A country=QQ start=2021-03-13T00:00 end=2021-03-14T00:00\n"
      "add call=QQ2B time=2021-03-13T10:00:30 freq=0 mode= band=@null sent= rcvd= prefix= "
      "country=\n");
  EXPECT_EQ(passed.own, "QQ1A");
  EXPECT_EQ(passed.rstSent, "599");
  EXPECT_EQ(passed.rstReceived, "599");
  EXPECT_EQ(passed.time, DayCount("2021-03-13T10:00:30"));
  EXPECT_EQ(passed.mode, "");
  EXPECT_EQ(passed.band, "<null>");

  RunScript(
      "add own=@null call=QQ2B time=@null freq=4294967295 mode=RTTY band=20m sent=1 rcvd=2 "
      "prefix=QQ2 country=QQ rst_sent=\"5 9\" rst_rcvd=@null\n");
  EXPECT_EQ(passed.own, "<null>");
  // time=@null on add passes a date-time with day count 0 and status 2, not a null pointer.
  // @invalid gives status 1, and only @nullptr gives a null pointer.
  EXPECT_EQ(passed.time, std::to_string(0.0) + "/2");
  // 4294967295 is the largest 32-bit unsigned value and is accepted. 4294967296 and -1 are refused
  // in the mistakes test below.
  EXPECT_EQ(passed.frequency, 4294967295u);
  EXPECT_EQ(passed.rstSent, "5 9");
  EXPECT_EQ(passed.rstReceived, "<null>");

  RunScript("remove call=QQ2B time=@invalid mode=RTTY band=20m\n");
  EXPECT_EQ(passed.time, std::to_string(0.0) + "/1");
  RunScript("remove call=QQ2B time=@nullptr mode=RTTY band=20m\n");
  EXPECT_EQ(passed.time, "<null>");

  // The second band name is the first unless given.
  RunScript("check call=QQ2B mode=RTTY band=20m prefix=QQ2\n");
  EXPECT_EQ(passed.band2, "20m");
  RunScript("check call=QQ2B mode=RTTY band=20m band2=@null prefix=QQ2\n");
  EXPECT_EQ(passed.band2, "<null>");
  RunScript("exchange text=@null\n");
  EXPECT_EQ(passed.exchange, "<null>");
}

TEST(ScriptRunner, MistakesStopTheScriptWithTheirLine) {
  const char* bad[] = {
      "frobnicate",                                                     // unknown command
      "html now=1",                                                     // unknown key
      "reset call=QQ1A country=QQ start=2021-03-13T00:00",              // end= missing
      "reset call=QQ1A country=QQ start=2021-03-13 end=2021-03-14T00:00",  // not a date-time
      "reset call=QQ1A country=QQ start=@null end=@null cabrillo=2",    // flag is 0 or 1
      "add call=A time=@null freq=14.08 mode=RTTY band=20m sent=1 rcvd=2 prefix=A0 country=A",
      "add call=A time=@null freq=4294967296 mode=RTTY band=20m sent=1 rcvd=2 prefix=A0 "
      "country=A",
      "add call=A time=@null freq=-1 mode=RTTY band=20m sent=1 rcvd=2 prefix=A0 country=A",
      "add call=A time=@null freq=1 mode=RTTY band=20m sent=1 rcvd=2 prefix=A0",  // no country
      "check call=A mode=RTTY band=20m",                                // prefix= missing
      "setting key=I_Member value=@null",
  };
  for (const char* text : bad) {
    try {
      RunScript(std::string("html\n") + text + "\n");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.Line(), 2) << text;
    }
  }
}

// Every command of the table: its name and the key=value words of each form the help shows
// make a line the parser takes and the table finds again, and `qvt-host run --help` lists it
// at the start of a line.
TEST(ScriptCommands, EveryCommandParsesAndIsInTheHelp) {
  // The help must show each command at the start of a line after two blanks, followed by a blank
  // or a line end.
  const std::string help = RunHelp();
  std::set<std::string_view> names;
  for (const ScriptCommand& command : ScriptCommands()) {
    SCOPED_TRACE(std::string(command.name));
    EXPECT_TRUE(names.insert(command.name).second) << "listed twice";
    EXPECT_NE(command.handler, nullptr);
    EXPECT_FALSE(command.help.empty());
    const std::string usage = "\n  " + std::string(command.name);
    EXPECT_TRUE(help.find(usage + " ") != std::string::npos ||
                help.find(usage + "\n") != std::string::npos)
        << "not in the help";

    // Each form of the arguments ("a | b"), brackets dropped, words without '=' left out
    // (but for the action of a command that takes one).
    std::string_view forms = command.arguments;
    // A do-while so that empty arguments still test the bare command name once. The " | "
    // separator splits the alternative forms.
    do {
      const std::size_t bar = forms.find(" | ");
      std::string_view form = forms.substr(0, bar);
      // With no further bar the rest is empty, which ends the loop after this form.
      forms = bar == std::string_view::npos ? std::string_view() : forms.substr(bar + 3);
      std::string text(command.name);
      std::string action;
      std::istringstream words{std::string(form)};
      // A form such as "add call=C [band=B]" becomes "add call=C band=B". A bare word is kept only
      // as the action of a command that takes one, and only before any key=value word.
      for (std::string word; words >> word;) {
        std::erase(word, '[');
        std::erase(word, ']');
        if (word == command.name) continue;
        if (word.find('=') != std::string::npos) {
          text += " " + word;
        } else if (command.takesAction && action.empty() && text == command.name) {
          action = word;
          text += " " + word;
        }
      }
      SCOPED_TRACE(text);
      const auto line = ParseScriptLine(text, 1);
      ASSERT_TRUE(line.has_value());
      EXPECT_EQ(line->command, command.name);
      EXPECT_EQ(line->action, action);
      // The lookup must return the very entry of this table, compared by address.
      EXPECT_EQ(FindScriptCommand(line->command), &command);
    } while (!forms.empty());
  }
  EXPECT_EQ(FindScriptCommand("nothing"), nullptr);
}

}  // namespace
}  // namespace qvt::host
