// The commands on the windows: what the host's thread sees of them (`window`, `place`, `shot`)
// and what an operator does to them, each by the beginning of a window's title.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "script_arguments.h"
#include "script_handlers.h"

namespace qvt::host {
namespace {

// A command on one window and nothing else: the beginning of its title.
std::string TitleOf(const ScriptLine& line) {
  // Any key besides title is rejected, and title is required and may not be @null.
  CheckKeys(line, {"title"}, {});
  return PlainTextOf(line, "title");
}

// A command on one control of a window: `what` names it in the answer.
struct ControlOf {
  std::string title;
  int id;
  std::string what;
};

// Arguments are checked before Serve runs, so a bad line throws before any message is served. The
// what text, e.g. click "Setup" id=5, prefixes each answer.
ControlOf ControlArguments(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {"title", "id"}, {});
  ControlOf control;
  control.title = PlainTextOf(line, "title");
  // The id is read as unsigned and used as an int.
  control.id = static_cast<int>(UnsignedOf(line, "id"));
  context.thread.Serve();
  control.what = line.command + " \"" + control.title + "\" id=" + std::to_string(control.id);
  return control;
}

}  // namespace

AfterCommand RunWindow(ScriptContext& context, const ScriptLine& line) {
  const std::string title = TitleOf(line);
  // Serving first lets pending messages run before the windows are counted.
  context.thread.Serve();
  const int count = context.thread.VisibleWindows(title);
  context.out << "window \"" << title << "\" -> ";
  // A count of 0 prints "none" instead of "0 visible".
  if (count == 0) {
    context.out << "none\n";
  } else {
    context.out << count << " visible\n";
  }
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunShot(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {"file"}, {});
  const std::string path = PlainTextOf(line, "file");
  // An empty name is refused as a script error. A failure to save the screen is an OutputError, so
  // the run stops as a failed output.
  if (path.empty()) throw ScriptError(line.number, "shot needs a file name");
  context.thread.Serve();
  const std::string problem = context.thread.SaveScreen(path);
  if (!problem.empty()) throw OutputError(line.number, "shot: " + problem);
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunClick(ScriptContext& context, const ScriptLine& line) {
  const ControlOf control = ControlArguments(context, line);
  // Prints only when no such control was found; a successful click prints nothing.
  if (!context.thread.Click(control.title, control.id)) context.out << control.what << " -> none\n";
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunChecked(ScriptContext& context, const ScriptLine& line) {
  const ControlOf control = ControlArguments(context, line);
  const auto state = context.thread.Checked(control.title, control.id);
  // An empty optional means no window or control was found; otherwise the state is printed as a
  // number.
  context.out << control.what << " -> " << (state ? std::to_string(*state) : "none") << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunShown(ScriptContext& context, const ScriptLine& line) {
  const ControlOf control = ControlArguments(context, line);
  const auto shown = context.thread.Shown(control.title, control.id);
  context.out << control.what << " -> " << (shown ? (*shown ? "shown" : "hidden") : "none")
              << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunPixel(ScriptContext& context, const ScriptLine& line) {
  const ControlOf control = ControlArguments(context, line);
  const auto color = context.thread.Pixel(control.title, control.id);
  char hex[16] = "none";
  // Formats the colour as six upper-case hex digits after '#'; when there is no colour, "none"
  // stays in the buffer.
  if (color) std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(*color));
  context.out << control.what << " -> " << hex << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunToggle(ScriptContext& context, const ScriptLine& line) {
  // A click on a check box that returns once the box shows the click: the click is posted
  // and waits behind whatever the window's thread is busy with, while a read of the state is
  // sent and answered first, so a read a fixed time after the click may still see the old
  // state.
  CheckKeys(line, {"title", "id"}, {"ms"});
  const std::string title = PlainTextOf(line, "title");
  const int id = static_cast<int>(UnsignedOf(line, "id"));
  const auto limit = MillisecondsOf(line, "ms");
  HostThread& thread = context.thread;
  thread.Serve();
  context.out << "toggle \"" << title << "\" id=" << id << " -> ";
  // Reads the state before clicking, so that a change can be recognised later. When the control is
  // missing or the click fails, the command returns kNothing and skips the flush and serve
  // afterwards.
  const auto before = thread.Checked(title, id);
  if (!before || !thread.Click(title, id)) {
    context.out << "none\n";
    return AfterCommand::kNothing;
  }
  // The loop polls at least once even with ms=0. With ms=500, it polls about every 20 ms for
  // roughly 25 rounds before printing "unchanged".
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    thread.Wait(std::chrono::milliseconds(20));
    const auto now = thread.Checked(title, id);
    if (!now) {
      context.out << "none\n";
      break;
    }
    // Any state that differs from the first read counts as the click having shown, e.g. 0 to 1 or
    // 0 to 2.
    if (*now != *before) {
      context.out << *now << '\n';
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      context.out << "unchanged\n";
      break;
    }
  }
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunKey(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {"title", "key"}, {});
  const std::string title = PlainTextOf(line, "title");
  const std::string key = PlainTextOf(line, "key");
  unsigned virtualKey = 0;
  // Only these two names map to a key code; anything else leaves 0 and is refused below.
  if (key == "esc") virtualKey = 0x1B;
  if (key == "enter") virtualKey = 0x0D;
  if (virtualKey == 0) throw ScriptError(line.number, "key takes key=esc or key=enter");
  context.thread.Serve();
  if (!context.thread.Key(title, virtualKey)) context.out << "key \"" << title << "\" -> none\n";
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunMove(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {"title", "x", "y"}, {});
  const std::string title = PlainTextOf(line, "title");
  // SignedOf allows negative values, so a window can be placed partly off the screen to the left
  // or top.
  const int x = SignedOf(line, "x");
  const int y = SignedOf(line, "y");
  context.thread.Serve();
  if (!context.thread.Move(title, x, y)) context.out << "move \"" << title << "\" -> none\n";
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunHover(ScriptContext& context, const ScriptLine& line) {
  const std::string title = TitleOf(line);
  context.thread.Serve();
  if (!context.thread.Hover(title)) context.out << "hover \"" << title << "\" -> none\n";
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunClose(ScriptContext& context, const ScriptLine& line) {
  const std::string title = TitleOf(line);
  context.thread.Serve();
  const HostThread::CloseBox box = context.thread.Close(title);
  // Only a missing window or a disabled close box prints a line; any other result prints nothing.
  if (box == HostThread::CloseBox::kNoWindow) context.out << "close \"" << title << "\" -> none\n";
  if (box == HostThread::CloseBox::kDisabled)
    context.out << "close \"" << title << "\" -> disabled\n";
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunPlace(ScriptContext& context, const ScriptLine& line) {
  const std::string title = TitleOf(line);
  context.thread.Serve();
  const auto places = context.thread.Places(title);
  context.out << "place \"" << title << "\" -> ";
  if (places.empty()) context.out << "none";
  for (std::size_t i = 0; i < places.size(); ++i) {
    const auto& r = places[i];
    // Each entry holds left, top, right, bottom and a topmost flag. For example, {10,20,310,220,1}
    // prints "10,20 300x200 topmost".
    context.out << (i == 0 ? "" : " | ") << r[0] << ',' << r[1] << ' ' << (r[2] - r[0]) << 'x'
                << (r[3] - r[1]) << (r[4] != 0 ? " topmost" : "");
  }
  context.out << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunAnswer(ScriptContext& context, const ScriptLine& line) {
  const std::string title = TitleOf(line);
  context.thread.Serve();
  const auto text = context.thread.Answer(title);
  context.out << "answer \"" << title << "\" -> "
              << (text ? "\"" + *text + "\"" : std::string("none")) << '\n';
  return AfterCommand::kFlushAndServe;
}

}  // namespace qvt::host
