#!/usr/bin/env python3
"""Writes `qvt-host run` scripts that drive the plug-in's windows.

  host_script.py show LOG [--every N] [--wait MS] [--cty FILE] [--host PATH]
      A contest log (Cabrillo "QSO:" lines or ADIF) QSO by QSO, as an operator logs it: the
      windows switched on with no place stored (each opens at its first place), the setup
      window opened by the reset, then per QSO the host's frequency and the call being typed, a call
      check, the QSO, the typed call cleared and a statistics request; a screenshot
      "shot-NNNN.bmp" every N QSOs, and at the end "final.bmp" with the call worked on most
      bands typed (the prefix window then shows its worked-before table).

  host_script.py cycle-bench [--qsos N] [--rounds R] [--wait MS] [--no-windows] [--calls F]
                             [--cty F] [--host PATH]
      A script that times the update cycle: the windows switched on, N QSOs (calls from the
      call list, bands and modes mixed), a worked call typed on 20 m, then R rounds of a call
      check (which posts an update cycle when none is waiting) and "wait ms=MS" (0), with the
      host's frequency moving 400 Hz a round (14.0 to 14.8 MHz and over again) so that each
      cycle that runs sends one "<SP1>".
      The times of cycle-start.txt and cycle-end.txt frame the rounds; the "host log" after
      the line 'window "cycle-bench-end"' counts the cycles.

This file only chooses the lines. A log's reset and QSOs, and the multiplier prefix and country
of a call, come from the native qvt-host, which works them out as its replay does (`qvt-host
script LOG`, `qvt-host calls`): --host PATH, else $QVT_HOST, else build/native/bin/qvt-host.
"""

from __future__ import annotations

import argparse
import datetime as dt
import os
import random
import re
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_CTY = "/usr/share/hamradio-files/cty.dat"
DEFAULT_CALLS = "/usr/share/hamradio-files/MASTER.SCP"

# Window places on a 1024x768 screen (top-left corners), none overlapping another.
WINDOW_PLACES = {
    "Setup_x": 8, "Setup_y": 8,
    "dxcc_x": 8, "dxcc_y": 140,
    "dxcc_extended_x": 8, "dxcc_extended_y": 420,
    "area_x": 432, "area_y": 140,
}


# --- the native qvt-host ---------------------------------------------------------------------

def native_host(path: str | None = None) -> str:
    """The native qvt-host that works out QSOs, prefixes and countries."""
    path = path or os.environ.get("QVT_HOST") or str(ROOT / "build/native/bin/qvt-host")
    if not (os.path.isfile(path) and os.access(path, os.X_OK)):
        raise SystemExit(f"host_script: no native qvt-host at {path}: build it (cmake --preset "
                         "native && cmake --build --preset native --target qvt-host) or name one "
                         "with --host PATH or QVT_HOST=PATH")
    return path


WORD_RE = re.compile(r'([^\s=#"]+)=(?:"([^"]*)"|([^\s#]*))')


def script_words(line: str) -> dict[str, tuple[str, str]]:
    """The key=value words of a script line qvt-host wrote: key -> (value, the word as written)."""
    return {m.group(1): (m.group(2) if m.group(2) is not None else m.group(3), m.group(0))
            for m in WORD_RE.finditer(line)}


def log_script(log: str, cty: str, host: str) -> list[str]:
    """The reset and the QSOs of a log as qvt-host's replay makes them: `qvt-host script`."""
    done = subprocess.run([host, "script", log, "--cty", cty], stdout=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, check=False)
    if done.returncode != 0:
        raise SystemExit(f"host_script: qvt-host script {log} failed (exit status "
                         f"{done.returncode})")
    return done.stdout.decode("latin-1").split("\n")[:-1]


class CallLookup:
    """`qvt-host calls` kept open: the WPX prefix and the country of a call, asked call by call."""

    def __init__(self, cty: str, host: str | None = None):
        self.process = subprocess.Popen([native_host(host), "calls", "--cty", cty],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.known: dict[str, dict[str, tuple[str, str]]] = {}

    def words(self, call: str) -> dict[str, tuple[str, str]]:
        if call not in self.known:
            if "\n" in call or "\r" in call:
                raise ValueError(f"a call with a line break: {call!r}")
            try:
                self.process.stdin.write(call.encode("latin-1") + b"\n")
                self.process.stdin.flush()
            except BrokenPipeError:
                pass
            answer = self.process.stdout.readline().decode("latin-1").rstrip("\n")
            if not answer:
                self.process.wait()
                why = self.process.stderr.read().decode("latin-1").strip()
                raise SystemExit(f"host_script: qvt-host calls ended: {why}")
            found = script_words(answer)
            if "error" in found:
                raise SystemExit(f"host_script: qvt-host calls {call!r}: {found['error'][0]}")
            self.known[call] = found
        return self.known[call]

    def prefix(self, call: str) -> str:
        return self.words(call)["prefix"][0]

    def country(self, call: str) -> str:
        return self.words(call)["country"][0]

    def close(self) -> None:
        self.process.stdin.close()
        self.process.wait()


# --- script lines ----------------------------------------------------------------------------

@dataclass
class Qso:
    """A QSO a script makes up (the soak, the cycle bench)."""
    call: str
    time: dt.datetime
    hz: int
    mode: str
    band: str
    sent: str = ""
    rcvd: str = ""
    rst_sent: str = ""
    rst_rcvd: str = ""


def word(key: str, value: str) -> str:
    if any(c in value for c in "\r\n\0"):
        raise ValueError(f"{key}={value!r}: no script word carries a line break")
    if any(c in value for c in " \t#") or value[:1] in ('"', "@"):
        if '"' in value:
            raise ValueError(f"{key}={value!r}: no script word carries this quote")
        return f'{key}="{value}"'
    return f"{key}={value}"


def stamp(when: dt.datetime) -> str:
    return when.strftime("%Y-%m-%dT%H:%M")


def setting_lines(places: bool = True, on: bool = True) -> list[str]:
    where = ", each in its own place" if places else ""
    lines = [f"# The three multiplier windows {'on' if on else 'off'}{where}."]
    for key in ("DXCC", "setup_view_dxcc_extended", "Call_Area"):
        lines.append(f"setting key={key} value={1 if on else 0}")
    if places:
        lines += [f"setting key={k} value={v}" for k, v in WINDOW_PLACES.items()]
    return lines


def reset_line(own: str, lookup: CallLookup, qsos: list[Qso]) -> str:
    start = min(q.time for q in qsos)
    end = max(q.time for q in qsos)
    return " ".join(["reset", word("call", own), word("country", lookup.country(own)),
                     word("start", stamp(start)), word("end", stamp(end))])


def add_line(q: Qso, lookup: CallLookup) -> str:
    return " ".join(["add", word("call", q.call), word("time", stamp(q.time)),
                     word("freq", str(q.hz)), word("mode", q.mode), word("band", q.band),
                     word("sent", q.sent), word("rcvd", q.rcvd),
                     word("prefix", lookup.prefix(q.call)),
                     word("country", lookup.country(q.call)),
                     word("rst_sent", q.rst_sent or "599"),
                     word("rst_rcvd", q.rst_rcvd or "599")])


def remove_line(q: Qso) -> str:
    return " ".join(["remove", word("call", q.call), word("time", stamp(q.time)),
                     word("mode", q.mode), word("band", q.band)])


def check_line(q: Qso, lookup: CallLookup) -> str:
    return " ".join(["check", word("call", q.call), word("mode", q.mode), word("band", q.band),
                     word("prefix", lookup.prefix(q.call))])


def settle_lines() -> list[str]:
    # A request posts a cycle only when none is waiting or running: let the last one end,
    # post a fresh one that sees the log and the host as they are now, and let it paint.
    return ["wait ms=250", "result out=result.txt", "wait ms=400"]


def show_script(log: str, every: int, wait_ms: int, cty: str, host: str) -> list[str]:
    """`every` 0: five screenshots over the log."""
    replay = log_script(log, cty, host)
    reset = next(line for line in replay if line.startswith("reset "))
    adds = [(line, script_words(line)) for line in replay if line.startswith("add ")]
    if every <= 0:
        every = max(1, (len(adds) + 4) // 5)
    lines = [f"# {log} QSO by QSO with the plug-in's windows open where they first open."]
    lines += setting_lines(places=False)
    lines.append(reset)
    lines.append("wait ms=1000")

    def typed(w: dict[str, tuple[str, str]]) -> list[str]:
        # The host tuned to the QSO's frequency with its call typed, and the call check.
        return [f"host {w['freq'][1]} {w['call'][1]}",
                " ".join(["check"] + [w[k][1] for k in ("call", "mode", "band", "prefix")])]

    for n, (add, w) in enumerate(adds, 1):
        lines.append(f"# QSO {n}")
        lines += typed(w)
        lines.append(f"wait ms={wait_ms}")
        lines.append(add)
        lines.append("host call=")
        lines.append("result out=result.txt")
        lines.append(f"wait ms={wait_ms}")
        if every > 0 and n % every == 0:
            lines += settle_lines() + [f"shot file=shot-{n:04d}.bmp"]
    # The call worked on most bands, typed on the band it was worked on last.
    bands: dict[str, set[str]] = {}
    for _, w in adds:
        bands.setdefault(w["call"][0], set()).add(w["band"][0])
    order = [w["call"][0] for _, w in adds]
    best = max(bands, key=lambda c: (len(bands[c]), order.count(c), -order.index(c)))
    last = [w for _, w in adds if w["call"][0] == best][-1]
    lines.append(f"# {best} worked on {len(bands[best])} band(s), typed again.")
    lines += typed(last)
    lines += settle_lines() + ["shot file=final.bmp", "window title=Setup"]
    return lines


def cycle_bench_script(qsos_wanted: int, rounds: int, calls_path: str, lookup: CallLookup,
                       windows: bool = True, wait_ms: int = 0) -> list[str]:
    with open(calls_path, encoding="latin-1") as f:
        calls = [c.strip().upper() for c in f
                 if c.strip() and not c.startswith("#") and "/" not in c]
    rng = random.Random(20210313)
    plan = [("80m", 3580000), ("40m", 7040000), ("20m", 14080000), ("15m", 21080000),
            ("10m", 28080000)]
    start = dt.datetime(2021, 3, 13, 12, 0)
    qsos = []
    for n in range(qsos_wanted):
        band, hz = plan[rng.randrange(len(plan))]
        qsos.append(Qso(call=rng.choice(calls), time=start + dt.timedelta(seconds=8 * n),
                        hz=hz + rng.randrange(0, 20000), band=band,
                        mode=rng.choice(("RTTY", "BPSK63")), sent=f"{n + 1:03d}",
                        rcvd=str(rng.randrange(1, 99))))
    lines = [f"# {qsos_wanted} QSOs, a worked call typed; then {rounds} call checks, each of "
             "which may post an update cycle."]
    lines += setting_lines(on=windows)
    lines.append(reset_line("S58P", lookup, qsos))
    lines.append("wait ms=1000")
    lines += [add_line(q, lookup) for q in qsos]
    # A call worked on 20 m, typed on 20 m: every cycle fills the worked-before table.
    typed = next(q for q in reversed(qsos) if q.band == "20m")
    lines.append(" ".join(["host", word("freq", "14000000"), word("call", typed.call)]))
    lines += ["result", "wait ms=2000", "host log"]
    # The frequency moves 400 Hz a round, so every cycle sends one "<SP1>": the host log
    # after the rounds counts the cycles that ran. The two result files' times frame them.
    lines.append("result out=cycle-start.txt")
    # It runs 14.000 to 14.800 MHz and over again: two cycles less than 2000 rounds apart
    # always read different frequencies.
    check = check_line(typed, lookup)
    for n in range(rounds):
        lines.append(f"host freq={14000000 + 400 * ((n + 1) % 2000)}")
        lines += [check, f"wait ms={wait_ms}"]
    lines += ["result out=cycle-end.txt", "window title=cycle-bench-end", "host log",
              "wait ms=500", "window title=Setup"]
    return lines


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    show = sub.add_parser("show", help="a log QSO by QSO with the windows open")
    show.add_argument("log")
    show.add_argument("--every", type=int, default=0,
                      help="a screenshot every N QSOs (default: five over the log)")
    show.add_argument("--wait", type=int, default=30, help="milliseconds after each step")
    bench = sub.add_parser("cycle-bench", help="scripts that time the update cycle")
    bench.add_argument("--qsos", type=int, default=10000)
    bench.add_argument("--rounds", type=int, default=20000)
    bench.add_argument("--calls", default=DEFAULT_CALLS)
    bench.add_argument("--wait", type=int, default=0, help="milliseconds after each check")
    bench.add_argument("--no-windows", action="store_true",
                       help="the multiplier windows off (only the setup window)")
    for p in (show, bench):
        p.add_argument("--cty", default=DEFAULT_CTY)
        p.add_argument("--host", help="the native qvt-host (default: $QVT_HOST, else "
                                      "build/native/bin/qvt-host)")
    args = parser.parse_args()
    host = native_host(args.host)
    if args.command == "show":
        lines = show_script(args.log, args.every, args.wait, args.cty, host)
    else:
        lookup = CallLookup(args.cty, host)
        lines = cycle_bench_script(args.qsos, args.rounds, args.calls, lookup,
                                   windows=not args.no_windows, wait_ms=args.wait)
        lookup.close()
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
