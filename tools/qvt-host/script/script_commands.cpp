/*
 * Holds the one table of script commands, in the order the help lists them, with each command's
 * argument synopsis, help text, handler, help group and flags. FindScriptCommand looks a name up
 * by scanning that table, and ScriptCommands hands the whole table out. RunHelp walks the table
 * once, puts a group's introduction before the first command of the host-object and operator
 * groups, and has AppendCommandHelp lay out each entry. Because introductions are placed by
 * comparing neighbours, each group's commands must stay next to each other. A group split in two
 * would get its introduction again before the second run.
 */
#include "script_commands.h"

#include <algorithm>
#include <iterator>

#include "script_handlers.h"

namespace qvt::host {
namespace {

using enum CommandGroup;

// In the order of the help. `arguments` and `help` are what `qvt-host run --help` shows.
constexpr ScriptCommand kCommands[] = {
    {"reset", "call= country= start= end= [cabrillo=0|1] [path=PREFIX]",
     "ResetStats0   reset -> 1", RunReset, kPlugin, true},
    {"add", "call= time= freq=HZ mode= band= sent= rcvd= prefix= country= [own=] [rst_sent=] [rst_rcvd=]",
     "AddData0; own defaults to the last reset's call, reports to 599   add -> 1", RunAdd,
     kPlugin, true},
    {"remove", "call= time= mode= band= [any key of add]",
     "RemoveData0   remove -> 1", RunRemove, kPlugin, true},
    {"check", "call= mode= band= prefix= [band2=] [country=]",
     "CheckCall0; band2 defaults to band. Two 256-byte buffers are passed;\n"
     "\" (buffers changed)\" follows the answer if the plug-in wrote to them   check -> 2",
     RunCheck, kPlugin, true},
    {"exchange", "text=", "IsValidExchg0   exchange -> 1", RunExchange,
     kPlugin, true},
    {"exchcount", "", "GetExchgCount0   exchcount -> 1", RunExchangeCount,
     kPlugin, true},
    {"html", "", "setVersion   html -> 0", RunHtml, kPlugin, true},
    {"sets", "", "GetNumberOfSets and GetSetName(0)   sets -> 1 \"QVT (C)\"", RunSets,
     kPlugin, true},
    {"setup", "", "SetupSet0 (on Windows it waits for its message box)   setup -> done", RunSetup,
     kPlugin, true},
    {"result", "[out=FILE]",
     "GetResult0: writes the text byte for byte to FILE (relative to the\n"
     "--dir folder), or to standard output followed by a line break when it\n"
     "does not end with one; then \"result -> N\" with the integer it set",
     RunResult, kPlugin, true},
    {"show", "file=NAME",
     "prints \"show NAME -> N bytes\" and the bytes of that file of the folder\n"
     "(a line break added when they do not end with one), or\n"
     "\"show NAME -> missing\", or \"show NAME -> unreadable: REASON\" (a folder\n"
     "or anything else that is no regular file)",
     RunShow, kPlugin},
    {"setting", "key= value=",
     "writes the key in section Settings of Plugins\\QVT.ini (prints nothing)", RunSetting,
     kPlugin},
    {"host-version", "value=",
     "writes the host's own settings file (Kelvo2.ini, a \"Kelvo=VALUE\" line)\n"
     "into the folder; value=@null removes it (prints nothing)",
     RunHostVersion, kPlugin},
    {"unload", "",
     "frees the plug-in library if the host still holds it, then reports\n"
     "whether it is still mapped (the plug-in's windows may hold it until\n"
     "the operator closes them)   unload -> module unmapped\n"
     "(or -> module still mapped); a second unload only reports. No call\n"
     "of the plug-in may follow until \"load\"",
     RunUnload, kPlugin},
    {"load", "",
     "loads the library again and looks its entry points up again\n"
     "(the still-mapped library, its state included, if something held it)\n"
     "load -> loaded",
     RunLoad, kPlugin},

    {"host", "[freq=HZ] [call=TEXT] [fail=ID] | host log",
     "host freq/call/fail: what id 2 (freq, hertz, e.g. 14074000 or 3573000.5)\n"
     "and id 8 (call; call=@null answers a null string) answer from now on\n"
     "(defaults: 0 and an empty call); fail=2|8|16 makes the next call of that\n"
     "id fail (a dispatch exception; each fail= arms one call). Prints nothing\n"
     "host log: \"host-cycles: N\": the plug-in's update cycles since the last\n"
     "\"host log\" (each starts by asking id 8 for field 5), then one line\n"
     "\"host-command: TEXT\" for every command received through id 16 since\n"
     "then, in the order received",
     RunHost, kHostObject, false, true},
    {"wait", "ms=N | cycles=N [ms=D] | call=waiting [ms=D]",
     "wait ms=N: serves the host thread's messages for N milliseconds (the\n"
     "plug-in's windows live on meanwhile; off Windows it sleeps)\n"
     "wait cycles=N: serves them until N update cycles ran since the last\n"
     "\"host log\" and the host has gone unasked for a moment; fails the run\n"
     "when they have not within D ms (default 10000)\n"
     "wait call=waiting: serves them until a call of the plug-in into the\n"
     "object waits in the queue, and stops there: the call stays unanswered\n"
     "(its caller waits) until the next command, or the end of the run. Fails\n"
     "the run when none came within D ms (default 10000). Each prints nothing",
     RunWait, kHostObject},
    {"window", "title=TEXT",
     "how many top-level windows of this process (any thread) are visible\n"
     "whose title starts with TEXT: window \"TEXT\" -> N visible  (or -> none)",
     RunWindow, kHostObject},
    {"shot", "file=PATH",
     "saves the whole screen as a 24-bit BMP file, relative to the --dir\n"
     "folder (Windows; off Windows it does nothing). Prints nothing",
     RunShot, kHostObject},

    {"click", "title=TEXT id=ID", "clicks a button or check box (prints only \"... -> none\")",
     RunClick, kOperator},
    {"key", "title=TEXT key=esc|enter", "presses a key in the window (prints only \"... -> none\")",
     RunKey, kOperator},
    {"move", "title=TEXT x=X y=Y", "moves the window's top-left corner (negative values too)",
     RunMove, kOperator},
    {"hover", "title=TEXT", "the mouse passes over the window (it may save its place)", RunHover,
     kOperator},
    {"close", "title=TEXT",
     "presses the window's close box (Alt+F4); prints only \"... -> none\",\n"
     "or \"... -> disabled\" when the window greys its close box out",
     RunClose, kOperator},
    {"place", "title=TEXT",
     "every such window, topmost first in the stacking order:\n"
     "place \"TEXT\" -> X,Y WIDTHxHEIGHT [topmost] | ...   (or -> none)",
     RunPlace, kOperator},
    {"checked", "title=TEXT id=ID", "checked \"TEXT\" id=ID -> 0|1|2   (or -> none)", RunChecked,
     kOperator},
    {"toggle", "title=TEXT id=ID [ms=N]",
     "clicks a check box and waits (N ms, default the cycle limit) until\n"
     "it shows the click: toggle \"TEXT\" id=ID -> 0|1|2|unchanged|none",
     RunToggle, kOperator},
    {"shown", "title=TEXT id=ID", "shown \"TEXT\" id=ID -> shown|hidden   (or -> none)", RunShown,
     kOperator},
    {"pixel", "title=TEXT id=ID",
     "the colour of a control's face (the colour covering most of it) as\n"
     "the control draws it, whatever lies over it: pixel \"TEXT\" id=ID -> #RRGGBB",
     RunPixel, kOperator},
    {"answer", "title=TEXT",
     "a message box titled exactly TEXT: prints its text, presses OK\n"
     "answer \"TEXT\" -> \"the text\"   (or -> none)",
     RunAnswer, kOperator},
};

// Printed first. The plug-in group has no introduction of its own, so this text's closing blank
// line separates it from the first plug-in command.
constexpr const char* kRunIntroduction = R"HELP(usage: qvt-host [OPTIONS] run SCRIPT...

Runs host calls from SCRIPT files, in order, against one loaded plug-in. One call a line; "#"
starts a comment. Words are key=value; a value with blanks is written in double quotes (quoted
text is taken literally); key= passes an empty text; key=@null passes a null pointer. Date-times
are YYYY-MM-DDTHH:MM[:SS] (UTC), or @invalid / @null for a date-time with that status
(@nullptr passes no date-time object at all). Each call prints one line "NAME -> ANSWER".

)HELP";

// The leading line break leaves a blank line between the last plug-in command and this
// introduction; the operator introduction and the closing text start the same way.
constexpr const char* kHostObjectIntroduction = R"HELP(
The host's automation object "Kelvo2.Application" (offered on Windows unless --no-host-object;
the plug-in calls it from its setup thread: id 2 frequency, id 8 field 5 = the call being typed,
id 16 a command text). Between commands the host's thread serves its messages, so those calls
are answered while a script runs. Off Windows these commands are accepted; there is no object
and no window.
)HELP";

constexpr const char* kOperatorIntroduction = R"HELP(
What an operator does to the plug-in's windows (Windows; off Windows each answers "-> none").
TEXT is the beginning of a visible window's title (the topmost such window; a control is
looked for in each such window in turn), ID a control id inside it:
)HELP";

constexpr const char* kRunEnd = R"HELP(
A file a command writes (result out=, setting, host-version, shot) is replaced whole; when it
cannot be written, the old file stays, one line on standard error says why and the run stops
with exit status 1.
)HELP";

// The help's column of descriptions.
constexpr std::size_t kHelpColumn = 25;

// Writes two blanks, the name and the synopsis, then each '\n'-separated help line starting at
// column 25. When the synopsis reaches column 24, the description moves to a line of its own,
// which keeps at least two blanks of gap. For example, "  html" is 6 wide and gets 19 blanks of
// padding, while the long synopsis of reset gets a line break and then 25 blanks.
void AppendCommandHelp(std::string& help, const ScriptCommand& command) {
  const std::size_t start = help.size();
  help.append("  ").append(command.name);
  if (!command.arguments.empty()) help.append(" ").append(command.arguments);
  // Measured from this entry's own start, not from the start of the whole help text.
  std::size_t column = help.size() - start;
  if (column + 1 >= kHelpColumn) {
    help += '\n';
    column = 0;
  }
  std::string_view text = command.help;
  while (!text.empty()) {
    // On the last line find gives npos; clamping it to the size takes the rest of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    // After the first line column is 0, so every further line is padded by the full 25 blanks.
    help.append(kHelpColumn - column, ' ');
    help.append(text.substr(0, end));
    help += '\n';
    column = 0;
    // The clamp keeps remove_prefix in range when the last line has no '\n'. A help text ending in
    // '\n' empties here and adds no blank line.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

}  // namespace

// A view of the static table, valid for the whole program and in help order.
std::span<const ScriptCommand> ScriptCommands() { return kCommands; }

// A case-sensitive exact match over a linear scan; the first entry with that name wins. The
// pointer points into the static table, so callers may keep it.
const ScriptCommand* FindScriptCommand(std::string_view name) {
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const ScriptCommand& c) { return c.name == name; });
  return found == std::end(kCommands) ? nullptr : found;
}

// Introduction, then every command grouped as in the table, then the closing text about written
// files.
std::string RunHelp() {
  std::string help = kRunIntroduction;
  for (const ScriptCommand& command : kCommands) {
    // A command starts its group when it is the table's first entry or its predecessor's group
    // differs. The begin check keeps &command - 1 from pointing before the table.
    const bool first = &command == std::begin(kCommands) || command.group != (&command - 1)->group;
    if (first && command.group == kHostObject) help += kHostObjectIntroduction;
    if (first && command.group == kOperator) help += kOperatorIntroduction;
    AppendCommandHelp(help, command);
  }
  return help + kRunEnd;
}

}  // namespace qvt::host
