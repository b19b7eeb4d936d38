// The script commands for the host's automation object and its thread (`host`, `wait`,
// `window`, `shot`), run against a recording host thread: no plug-in is called.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host_automation.h"
#include "host_thread.h"
#include "script_parser.h"
#include "script_runner.h"

namespace qvt::host {
namespace {

using std::chrono::milliseconds;

// Remembers what the script asked of the host's thread.
class RecordingHostThread : public HostThread {
 public:
  void Serve() override { ++serves; }
  void Wait(milliseconds duration) override {
    if (whileWaiting) {
      whileWaiting();
    } else {
      waits.push_back(duration);
    }
  }
  int VisibleWindows(std::string_view titlePrefix) override {
    queries.emplace_back(titlePrefix);
    return static_cast<int>(std::count_if(visibleTitles.begin(), visibleTitles.end(),
                                          [&](const std::string& t) { return t.starts_with(titlePrefix); }));
  }
  std::string SaveScreen(const std::string& path) override {
    shots.push_back(path);
    return shotProblem;
  }

  std::multiset<std::string> visibleTitles;
  // What the plug-in does while the host's thread waits (instead of recording the wait).
  std::function<void()> whileWaiting;
  std::string shotProblem;
  int serves = 0;
  std::vector<milliseconds> waits;
  std::vector<std::string> queries;
  std::vector<std::string> shots;
};

// The host commands call nothing of the plug-in: every entry point stays null.
const PluginApi kNoPlugin{};

// One run of qvt-host: a script given in parts prints each part's answers.
struct Host {
  HostAutomation automation;
  RecordingHostThread thread;
  std::ostringstream out;
  ScriptRunner runner{kNoPlugin, out, automation, thread};

  std::string Run(const std::string& script) {
    out.str("");
    for (const auto& line : ParseScript(script)) runner.Run(line);
    return out.str();
  }
};

TEST(HostCommands, HostTakesAnActionOrKeys) {
  struct Case {
    const char* text;
    const char* action;
    std::size_t words;
  };
  const Case cases[] = {
      {"host log", "log", 0},
      {"host\tlog   # the commands so far", "log", 0},
      {"host log freq=1", "log", 1},  // parsed; the runner refuses it
      {"host freq=14074000 call=QQ1A", "", 2},
      {"host call=\"log\"", "", 1},
      {"host", "", 0},
  };
  for (const auto& c : cases) {
    const auto line = ParseScriptLine(c.text, 1);
    ASSERT_TRUE(line.has_value()) << c.text;
    EXPECT_EQ(line->command, "host") << c.text;
    EXPECT_EQ(line->action, c.action) << c.text;
    EXPECT_EQ(line->words.size(), c.words) << c.text;
  }
  // Only `host` takes a bare word.
  for (const char* bad : {"wait 10", "window log", "html log", "host =1", "host log log"}) {
    EXPECT_THROW(ParseScriptLine(bad, 1), ScriptError) << bad;
  }
}

TEST(HostCommands, HostSetsWhatTheObjectAnswers) {
  Host host;
  EXPECT_EQ(host.automation.Frequency(), 0.0);
  EXPECT_EQ(host.automation.Call(), std::string());

  EXPECT_EQ(host.Run("host freq=14074000 call=QQ1A\n"), "");
  EXPECT_EQ(host.automation.Frequency(), 14074000.0);
  EXPECT_EQ(host.automation.Call(), "QQ1A");

  host.Run("host freq=3573000.5\n");  // the call stays
  EXPECT_EQ(host.automation.Frequency(), 3573000.5);
  EXPECT_EQ(host.automation.Call(), "QQ1A");

  host.Run("host call=\"QQ1A /P\"\n");
  EXPECT_EQ(host.automation.Call(), "QQ1A /P");
  host.Run("host call=@null\n");
  EXPECT_EQ(host.automation.Call(), std::nullopt);
  host.Run("host call=\n");
  EXPECT_EQ(host.automation.Call(), std::string());
}

TEST(HostCommands, FailArmsOneCallOfThatIdEachTime) {
  Host host;
  host.Run("host fail=8\nhost fail=8 freq=7\nhost fail=16\n");
  EXPECT_EQ(host.automation.Frequency(), 7.0);
  EXPECT_FALSE(host.automation.TakeFailure(2));
  EXPECT_TRUE(host.automation.TakeFailure(8));
  EXPECT_TRUE(host.automation.TakeFailure(8));
  EXPECT_FALSE(host.automation.TakeFailure(8));
  EXPECT_TRUE(host.automation.TakeFailure(16));
  EXPECT_FALSE(host.automation.TakeFailure(16));
}

TEST(HostCommands, LogPrintsTheCyclesAndCommandsSinceTheLastLog) {
  Host host;
  EXPECT_EQ(host.Run("host log\n"), "host-cycles: 0\n");
  host.automation.ReceiveCommand("<MODE:RTTY>");
  host.automation.ReceiveCommand("<BAUDRATE:45.45>");
  host.automation.ReceiveCommand("<SP1>");
  // Two cycles (each asks for field 5 first); the frequency and other fields are no cycle.
  for (const auto& [id, field] : {std::pair{8, 5}, {2, 0}, {8, 3}, {8, 5}, {16, 0}}) {
    host.automation.CountCall(id, field);
  }
  EXPECT_EQ(host.Run("host log\nhost log\n"),
            "host-cycles: 2\nhost-command: <MODE:RTTY>\nhost-command: <BAUDRATE:45.45>\n"
            "host-command: <SP1>\nhost-cycles: 0\n");
  host.automation.CountCall(8, 5);
  host.automation.ReceiveCommand("<SP1>");
  EXPECT_EQ(host.Run("host log\n"), "host-cycles: 1\nhost-command: <SP1>\n");
  EXPECT_EQ(host.automation.Calls(), 6);
  EXPECT_EQ(host.automation.Cycles(), 3);
}

TEST(HostCommands, WaitForCyclesCountsFromTheLastLogAndFailsAtItsDeadline) {
  Host host;
  // The plug-in's cycles arrive while the host's thread serves: one each third wait.
  int waits = 0;
  host.thread.whileWaiting = [&] {
    if (++waits % 3 == 0 && waits <= 6) host.automation.CountCall(8, 5);
    std::this_thread::sleep_for(milliseconds(1));
  };
  EXPECT_EQ(host.Run("wait cycles=2\nhost log\n"), "host-cycles: 2\n");
  EXPECT_GE(waits, 6);

  // A cycle that ran before the wait began (while the command before it was served) counts.
  host.thread.whileWaiting = [] { std::this_thread::sleep_for(milliseconds(1)); };
  host.automation.CountCall(8, 5);
  EXPECT_EQ(host.Run("wait cycles=1 ms=5000\nhost log\n"), "host-cycles: 1\n");

  // None arrives: the run fails at the deadline, naming the line and how many ran.
  host.thread.whileWaiting = [] { std::this_thread::sleep_for(milliseconds(1)); };
  host.automation.CountCall(8, 5);
  const auto began = std::chrono::steady_clock::now();
  try {
    host.Run("host log\nwait ms=1\nwait cycles=2 ms=60\n");
    ADD_FAILURE() << "the wait did not fail";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.Line(), 3);
    EXPECT_NE(std::string(e.what()).find("wait cycles=2: 0 ran within 60 ms"), std::string::npos)
        << e.what();
  }
  EXPECT_GE(std::chrono::steady_clock::now() - began, milliseconds(60));
}

TEST(HostCommands, WaitWindowAndShotGoToTheHostThread) {
  Host host;
  host.thread.visibleTitles = {"QVT Contest Setup", "QVT Contest Prefix", "QVT Contest Prefix"};
  const std::string out = host.Run(
      "wait ms=250\n"
      "window title=\"QVT Contest\"\n"
      "window title=\"QVT Contest Setup\"\n"
      "window title=Prefixes\n"
      "window title=\n"
      "shot file=setup.bmp\n"
      "wait ms=0\n");
  EXPECT_EQ(out,
            "window \"QVT Contest\" -> 3 visible\n"
            "window \"QVT Contest Setup\" -> 1 visible\n"
            "window \"Prefixes\" -> none\n"
            "window \"\" -> 3 visible\n");
  EXPECT_EQ(host.thread.waits, (std::vector<milliseconds>{milliseconds(250), milliseconds(0)}));
  EXPECT_EQ(host.thread.queries,
            (std::vector<std::string>{"QVT Contest", "QVT Contest Setup", "Prefixes", ""}));
  EXPECT_EQ(host.thread.shots, std::vector<std::string>{"setup.bmp"});
  // The thread serves its messages after every command.
  EXPECT_GE(host.thread.serves, 7);

  host.thread.shotProblem = "no screen";
  EXPECT_THROW(host.Run("shot file=setup.bmp\n"), ScriptError);
}

TEST(HostCommands, MistakesStopTheScriptWithTheirLine) {
  const char* bad[] = {
      "host",             // neither an action nor a key
      "host show",        // no such action
      "host log freq=1",  // log takes no keys
      "host volume=3",    // no such key
      "host freq=",       // not a number
      "host freq=abc",
      "host freq=-5",
      "host freq=1e6",
      "host freq=14.",
      "host fail=3",  // not an id the plug-in calls
      "host fail=",
      "host freq=7 fail=9",  // nothing of a refused line takes effect
      "wait",
      "wait ms=1.5",
      "wait ms=-1",
      "wait ms=4294967296",
      "wait cycles=",
      "wait cycles=-1",
      "wait cycles=1 ms=soon",
      "wait cycles=1 title=QVT",
      "window",
      "window title=@null",
      "window title=A name=B",
      "shot",
      "shot file=",
      "shot file=@null",
  };
  for (const char* text : bad) {
    Host host;
    try {
      host.Run(std::string("host log\n") + text + "\n");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.Line(), 2) << text;
    }
    EXPECT_EQ(host.automation.Frequency(), 0.0) << text;
  }
}

TEST(HostCommands, WithoutAnObjectEveryCommandIsAccepted) {
  // The runner of a host without windows (qvt-host off Windows): values are kept, waits sleep,
  // no window is found, no screenshot is written.
  const std::string shot = "qvt-host-test-no-shot.bmp";
  std::filesystem::remove(shot);
  std::ostringstream out;
  ScriptRunner runner(kNoPlugin, out);
  const auto began = std::chrono::steady_clock::now();
  for (const auto& line : ParseScript("host freq=14074000 call=QQ1A fail=2\n"
                                      "host log\n"
                                      "wait ms=30\n"
                                      "window title=QVT\n"
                                      "shot file=" +
                                      shot + "\n")) {
    runner.Run(line);
  }
  EXPECT_GE(std::chrono::steady_clock::now() - began, milliseconds(30));
  EXPECT_EQ(out.str(), "host-cycles: 0\nwindow \"QVT\" -> none\n");
  // No object, no cycle: a wait for one fails at its deadline.
  EXPECT_THROW(runner.Run(*ParseScriptLine("wait cycles=1 ms=20", 6)), ScriptError);
  EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace qvt::host
