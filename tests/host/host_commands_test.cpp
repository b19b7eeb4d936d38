// The script commands for the host's automation object and its thread (`host`, `wait`,
// `window`, `shot`), run against a recording host thread: no plug-in is called.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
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
  void Wait(milliseconds duration) override { waits.push_back(duration); }
  bool HasVisibleWindow(std::string_view titlePrefix) override {
    queries.emplace_back(titlePrefix);
    for (const auto& title : visibleTitles) {
      if (title.starts_with(titlePrefix)) return true;
    }
    return false;
  }
  std::string SaveScreen(const std::string& path) override {
    shots.push_back(path);
    return shotProblem;
  }

  std::set<std::string> visibleTitles;
  std::string shotProblem;
  int serves = 0;
  std::vector<milliseconds> waits;
  std::vector<std::string> queries;
  std::vector<std::string> shots;
};

// The host commands call nothing of the plug-in: every entry point stays null.
const PluginApi kNoPlugin{};

struct Host {
  HostAutomation automation;
  RecordingHostThread thread;

  std::string Run(const std::string& script) {
    std::ostringstream out;
    ScriptRunner runner(kNoPlugin, out, automation, thread);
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

TEST(HostCommands, LogPrintsTheCommandsReceivedSinceTheLastLog) {
  Host host;
  EXPECT_EQ(host.Run("host log\n"), "");
  host.automation.ReceiveCommand("<MODE:RTTY>");
  host.automation.ReceiveCommand("<BAUDRATE:45.45>");
  host.automation.ReceiveCommand("<SP1>");
  EXPECT_EQ(host.Run("host log\nhost log\n"),
            "host-command: <MODE:RTTY>\nhost-command: <BAUDRATE:45.45>\nhost-command: <SP1>\n");
  host.automation.ReceiveCommand("<SP1>");
  EXPECT_EQ(host.Run("host log\n"), "host-command: <SP1>\n");
}

TEST(HostCommands, WaitWindowAndShotGoToTheHostThread) {
  Host host;
  host.thread.visibleTitles = {"QVT Contest Setup"};
  const std::string out = host.Run(
      "wait ms=250\n"
      "window title=\"QVT Contest\"\n"
      "window title=Prefixes\n"
      "window title=\n"
      "shot file=setup.bmp\n"
      "wait ms=0\n");
  EXPECT_EQ(out,
            "window \"QVT Contest\" -> visible\n"
            "window \"Prefixes\" -> none\n"
            "window \"\" -> visible\n");
  EXPECT_EQ(host.thread.waits, (std::vector<milliseconds>{milliseconds(250), milliseconds(0)}));
  EXPECT_EQ(host.thread.queries, (std::vector<std::string>{"QVT Contest", "Prefixes", ""}));
  EXPECT_EQ(host.thread.shots, std::vector<std::string>{"setup.bmp"});
  // The thread serves its messages after every command.
  EXPECT_GE(host.thread.serves, 6);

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
  EXPECT_EQ(out.str(), "window \"QVT\" -> none\n");
  EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace qvt::host
