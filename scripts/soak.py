#!/usr/bin/env python3
"""A soak of the plug-in: random host calls and operator actions, judged chunk by chunk.

  soak.py generate --seed S --chunk K [--unload]
      The `qvt-host run` script of chunk K of seed S (reproducible: the same seed and chunk
      give the same script).

  soak.py run --seed S [--minutes N | --chunk K] [--unload] [--keep DIR]
      Runs chunks of the seed's stream through qvt-host.exe and QVT.dll under Wine (the caller
      sets up Wine and the display: scripts/soak.sh) and judges each one:
        - freeze: the run did not end within the chunk's time limit (it is killed);
        - crash: a non-zero exit code, or Wine's report of an unhandled exception;
        - mismatch: the answers of the host calls, the last result texts, the bad-QSO file
          and the Cabrillo log differ from the same host calls (window and operator commands
          left out) replayed through libqvt.so natively.
      A failed chunk keeps its scripts, outputs and host folders under DIR and prints the
      command that replays it alone. The last line sums up the run.

A chunk behaves as a host and its operator do: it logs QSOs (dupes, rejects, odd arguments,
every band and mode), removes some, checks calls while they are typed letter by letter, asks
for results (plain, then HTML once the host has announced itself), resets (plain, and Cabrillo
exports whose header dialog the operator confirms or cancels), moves the host's frequency and
typed call, lets host calls fail, and meanwhile the operator clicks the setup window's buttons
and boxes, closes, moves and hovers over the windows and answers error boxes. With --unload the
host also frees the library and loads it again; after a load, as after every reset, it reports
its whole log again.
"""

from __future__ import annotations

import argparse
import datetime as dt
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import host_script  # noqa: E402  (the shared call-sign and script-line helpers)

ROOT = Path(__file__).resolve().parent.parent

# --- the stream of host calls and operator actions ---------------------------------------------

# Contest bands and modes, and some the contest rejects.
CONTEST_BANDS = [("80m", 3580000), ("40m", 7040000), ("20m", 14080000), ("15m", 21080000),
                 ("10m", 28080000)]
OTHER_BANDS = [("160m", 1840000), ("60m", 5357000), ("30m", 10140000), ("17m", 18100000),
               ("12m", 24920000)]
MODES = ["RTTY", "BPSK63"]
OTHER_MODES = ["bpsk63", "rtty", "BPSK31", "CW", "SSB", ""]

OWN_STATIONS = [("QQ1A", "QQ"), ("S58P", "S5"), ("DL0XX/P", "DL"), ("K1ABC", "K"),
                ("JA1ZZ", "JA"), ("UA3AA", "UA"), ("LZ2QVT", "LZ")]
SPECIAL_CALLS = ["DL1ABC/P", "K1ABC/MM", "KH6/K1ZZ", "3Y0J", "E51WL", "HK0/DL1AB", "VP8/G4XX",
                 "ua9aaa", "JA1XYZ/1", "VE3AA/QRP", "R1FJ", "FO/DL2AA", "9A/OK1AB"]
HOST_VERSIONS = ["2.21", "2.21", "2.21", "2.20", "2.19", "2.18", "@null"]

# The operator's windows, by the beginning of their titles.
SETUP = "Setup QVT"
PREFIX_OR_DXCC = "QVT-"
AREAS = "Area on"
WINDOWS = [SETUP, PREFIX_OR_DXCC, AREAS]
ID_RTTY, ID_BPSK, ID_PREFIX, ID_ON_TOP, ID_MEMBER = 1003, 1004, 1014, 1017, 1018

# The script commands that are host calls into the plug-in (their answers are judged, but for
# unload and load, whose answers depend on the windows left open). The host's own settings and
# the automation object's values go into the native replay as well.
HOST_CALLS = ("reset", "add", "remove", "check", "exchange", "exchcount", "html", "sets",
              "result", "unload", "load")
# What only the operator (or the host's look at the windows) does: left out natively.
OPERATOR = ("click", "key", "move", "hover", "answer", "window", "checked", "pixel", "place",
            "close", "toggle")
ANSWER_RE = re.compile(r"^(reset|add|remove|check|exchange|exchcount|html|sets|result) -> ")
MEMBER_CHECK_RE = re.compile(r'^toggle "Setup QVT" id=1018 -> (\S+)', re.M)


def remove_line(q: host_script.Qso) -> str:
    return " ".join(["remove", host_script.word("call", q.call),
                     host_script.word("time", host_script.stamp(q.time)),
                     host_script.word("mode", q.mode), host_script.word("band", q.band)])


@dataclass
class Chunk:
    lines: list[str] = field(default_factory=list)
    host_calls: int = 0
    operator_actions: int = 0
    planned_ms: int = 0
    slow_steps: int = 0  # steps that may each take seconds (a reset replacing a busy window)
    operator_answer: str = "ok"


class StreamWriter:
    """One chunk of the stream: a host with its log, and its operator."""

    def __init__(self, rng: random.Random, cty: host_script.CountryFile, calls: list[str],
                 unload: bool):
        self.rng = rng
        self.cty = cty
        self.unload = unload
        self.chunk = Chunk(operator_answer=rng.choice(["ok", "ok", "cancel"]))
        picked = rng.sample(calls, min(40, len(calls))) + rng.sample(SPECIAL_CALLS, 5)
        self.pool = picked
        self.log: list[host_script.Qso] = []
        self.loaded = True
        self.html = False
        self.serial = 0
        self.own, self.own_country = rng.choice(OWN_STATIONS)
        start = dt.datetime(rng.randrange(2019, 2027), rng.randrange(1, 13), rng.randrange(1, 28), 12, 0)
        self.start, self.end = start, start + dt.timedelta(hours=23, minutes=59)
        self.clock = start
        self.typed = ""

    # -- lines -----------------------------------------------------------------------------------

    def emit(self, line: str) -> None:
        self.chunk.lines.append(line)
        command = line.split(" ", 1)[0]
        if command in HOST_CALLS:
            self.chunk.host_calls += 1
        elif command in OPERATOR and command not in ("window", "place", "pixel"):
            self.chunk.operator_actions += 1

    def wait(self, low: int = 0, high: int = 300) -> None:
        ms = self.rng.randint(low, high)
        self.chunk.planned_ms += ms
        self.emit(f"wait ms={ms}")

    def maybe_wait(self, chance: float = 0.5) -> None:
        if self.rng.random() < chance:
            self.wait()

    def reset_line(self, cabrillo: bool = False) -> str:
        words = ["reset", host_script.word("call", self.own), host_script.word("country", self.own_country),
                 host_script.word("start", host_script.stamp(self.start)),
                 host_script.word("end", host_script.stamp(self.end))]
        if cabrillo:
            words.append("cabrillo=1")
        return " ".join(words)

    # -- the host ------------------------------------------------------------------------------

    def band_and_hz(self) -> tuple[str, int]:
        band, hz = self.rng.choice(CONTEST_BANDS if self.rng.random() < 0.85 else OTHER_BANDS)
        return band, hz + self.rng.randrange(0, 20000)

    def next_time(self) -> dt.datetime:
        self.clock += dt.timedelta(seconds=self.rng.randrange(10, 400))
        roll = self.rng.random()
        if roll < 0.03:
            return self.start - dt.timedelta(minutes=self.rng.randrange(1, 600))
        if roll < 0.06:
            return self.end + dt.timedelta(minutes=self.rng.randrange(1, 600))
        return self.clock

    def new_qso(self, call: str | None = None) -> host_script.Qso:
        call = call or self.rng.choice(self.pool)
        band, hz = self.band_and_hz()
        mode = self.rng.choice(MODES) if self.rng.random() < 0.92 else self.rng.choice(OTHER_MODES)
        if self.rng.random() < 0.05:
            band = band.upper()
        self.serial += 1
        roll = self.rng.random()
        if roll < 0.05:
            rcvd = ""
        elif roll < 0.08:
            rcvd = self.rng.choice(["599", "ABC", "0", "12/M/M", "/M12"])
        elif roll < 0.2:
            rcvd = f"{self.rng.randrange(1, 500)}/M"
        else:
            rcvd = f"{self.rng.randrange(1, 999):03d}"
        sent = f"{self.serial:03d}" if self.rng.random() > 0.02 else ""
        return host_script.Qso(call=call, time=self.next_time(), hz=hz, mode=mode, band=band,
                               sent=sent, rcvd=rcvd)

    def add(self, qso: host_script.Qso) -> None:
        self.emit(host_script.add_line(qso, self.cty))
        self.log.append(qso)

    def report_log(self) -> None:
        """A host after a reset or a load: the whole log again."""
        for qso in self.log:
            self.emit(host_script.add_line(qso, self.cty))
            if self.rng.random() < 0.1:
                self.maybe_wait(1.0)

    def set_frequency(self) -> None:
        roll = self.rng.random()
        if roll < 0.1:
            hz = self.rng.choice([0, 29500000, 50100000])
        else:
            hz = self.band_and_hz()[1]
        self.emit(f"host freq={hz}")

    def type_call(self) -> None:
        if self.log and self.rng.random() < 0.6:
            q = self.rng.choice(self.log)
            call, band, mode = q.call, q.band, q.mode
        else:
            call = self.rng.choice(self.pool)
            band, mode = self.rng.choice(CONTEST_BANDS)[0], self.rng.choice(MODES)
        for n in range(1, len(call) + 1):
            typed = call[:n]
            self.emit(f"host {host_script.word('call', typed)}")
            self.typed = typed
            prefix = host_script.wpx_prefix(typed) if n > 2 else typed
            self.emit(" ".join(["check", host_script.word("call", typed), host_script.word("mode", mode),
                                host_script.word("band", band), host_script.word("prefix", prefix)]))
            if self.rng.random() < 0.4:
                self.wait(0, 80)
        if self.rng.random() < 0.6:
            self.add(self.new_qso(call))
        if self.rng.random() < 0.7:
            self.emit("host call=")
            self.typed = ""

    def result(self) -> None:
        self.emit(f"result out={self.rng.choice(['result.txt', 'result-2.txt'])}")

    def plain_or_cabrillo_reset(self) -> None:
        cabrillo = self.rng.random() < 0.5
        if self.rng.random() < 0.25 and self.loaded:
            self.member_click()
        self.emit(self.reset_line(cabrillo))
        self.chunk.slow_steps += 1
        self.maybe_wait(0.5)
        if self.rng.random() < 0.1:
            # A new contest: the host starts an empty log.
            self.log = []
            self.serial = 0
        self.report_log()
        if cabrillo:
            self.result()  # writes the Cabrillo log and shows "Output"

    def member_click(self) -> None:
        """The club-member box, just before a reset: the state it leaves is read back, so the
        native replay can store the same setting before the same reset. `toggle` returns once
        the box shows the click: a read a fixed time after a posted click may come first while
        the setup thread is still busy (a mode change's host calls, say)."""
        self.emit(f'toggle title="{SETUP}" id={ID_MEMBER}')

    def fail(self) -> None:
        self.emit(f"host fail={self.rng.choice([2, 8, 8, 16])}")

    def odd_call(self) -> None:
        choice = self.rng.randrange(5)
        t = host_script.stamp(self.next_time())
        if choice == 0:
            self.emit(f"add call=@null time={t} freq=14080000 mode=RTTY band=20m sent=1 rcvd=2 "
                      "prefix=@null country=@null")
        elif choice == 1:
            self.emit("add call=QQ2D time=@invalid freq=4294967295 mode=RTTY band=40m sent=1 "
                      "rcvd=2 prefix=QQ2 country=QQ")
        elif choice == 2:
            self.emit("add call=QQ2F time=@nullptr freq=7040000 mode=RTTY band=40m sent=1 rcvd=2 "
                      "prefix=QQ2 country=QQ")
        elif choice == 3:
            self.emit("check call=@null mode=@null band=@null prefix=@null country=@null "
                      "band2=@null")
        else:
            self.emit(self.rng.choice(["exchange text=@null", "exchange text=599",
                                       "exchange text=12", "exchcount", "sets"]))

    def unload_and_load(self) -> None:
        self.emit("unload")
        self.chunk.slow_steps += 1
        self.loaded = False
        # The windows stay: often the operator closes them now (the last one to close lets the
        # library go), or goes on with them; the host may free it twice.
        if self.rng.random() < 0.5:
            if self.rng.random() < 0.3:
                self.emit("answer title=QVT")
            self.emit(f'key title="{SETUP}" key=esc')
            self.wait(0, 800)
        for _ in range(self.rng.randrange(0, 4)):
            self.operator_action()
            self.maybe_wait(0.7)
        if self.rng.random() < 0.2:
            self.emit("unload")
        # Else the next step loads it, or the chunk ends with the library freed.
        if self.rng.random() >= 0.15:
            self.load_again()

    def load_again(self) -> None:
        """A host loads the library, announces itself again, resets and reports its log."""
        self.emit("load")
        self.loaded = True
        if self.html:
            self.emit("html")
        self.emit(self.reset_line())
        self.chunk.slow_steps += 1
        self.report_log()

    # -- the operator --------------------------------------------------------------------------

    def operator_action(self) -> None:
        roll = self.rng.random()
        window = self.rng.choice(WINDOWS)
        if roll < 0.22:
            self.emit(f'click title="{SETUP}" id={self.rng.choice([ID_RTTY, ID_BPSK])}')
        elif roll < 0.32:
            self.emit(f'click title="{SETUP}" id={ID_PREFIX}')
        elif roll < 0.40:
            self.emit(f'click title="{SETUP}" id={ID_ON_TOP}')
        elif roll < 0.50:
            self.emit(f'key title="{window}" key={self.rng.choice(["esc", "esc", "enter"])}')
        elif roll < 0.55:
            self.emit(f'close title="{window}"')
        elif roll < 0.70:
            self.emit(f'move title="{window}" x={self.rng.randrange(-1300, 900)} '
                      f'y={self.rng.randrange(0, 650)}')
            if self.rng.random() < 0.6:
                self.emit(f'hover title="{window}"')
        elif roll < 0.85:
            self.emit("answer title=QVT")
        elif roll < 0.90:
            self.emit(f'window title="{window}"')
        elif roll < 0.95:
            self.emit(f'place title="{window}"')
        else:
            self.emit(f'pixel title="{SETUP}" id={self.rng.choice([ID_RTTY, ID_BPSK])}')

    # -- the chunk -------------------------------------------------------------------------------

    def opening(self) -> None:
        version = self.rng.choice(HOST_VERSIONS)
        self.emit(f"host-version value={version}")
        for key in ("DXCC", "setup_view_dxcc_extended", "Call_Area"):
            self.emit(f"setting key={key} value={1 if self.rng.random() < 0.8 else 0}")
        for key, value in host_script.WINDOW_PLACES.items():
            self.emit(f"setting key={key} value={value}")
        self.emit(f"setting key=I_Member value={self.rng.randrange(2)}")
        self.emit(f"setting key=Start value={self.rng.randrange(2)}")
        band, hz = self.rng.choice(CONTEST_BANDS)
        self.emit(f"host freq={hz} call=")
        if self.rng.random() < 0.3:
            self.emit("html")
            self.html = True
        self.emit(self.reset_line(cabrillo=self.rng.random() < 0.15))
        self.chunk.slow_steps += 1
        self.wait(300, 1200)

    def step(self) -> None:
        if not self.loaded:
            self.load_again()
            return
        actions = [
            (24, lambda: self.add(self.new_qso())),
            (6, self.add_dupe),
            (2, self.odd_call),
            (6, self.remove_logged),
            (1, self.remove_unknown),
            (9, self.type_call),
            (8, self.result),
            (1, self.announce_html),
            (6, self.set_frequency),
            (3, self.fail),
            (3, self.plain_or_cabrillo_reset),
            (20, self.operator_action),
            (2 if self.unload else 0, self.unload_and_load),
        ]
        total = sum(w for w, _ in actions)
        roll = self.rng.uniform(0, total)
        for weight, action in actions:
            roll -= weight
            if roll <= 0:
                action()
                break
        self.maybe_wait(0.45)

    def add_dupe(self) -> None:
        if not self.log:
            return self.add(self.new_qso())
        q = self.rng.choice(self.log)
        self.serial += 1
        dupe = host_script.Qso(call=q.call, time=self.next_time(), hz=q.hz + 100, mode=q.mode,
                               band=q.band, sent=f"{self.serial:03d}", rcvd=q.rcvd)
        self.add(dupe)

    def remove_logged(self) -> None:
        if not self.log:
            return self.remove_unknown()
        q = self.log.pop(self.rng.randrange(len(self.log)))
        self.emit(remove_line(q))

    def remove_unknown(self) -> None:
        q = self.new_qso()
        self.emit(remove_line(q))

    def announce_html(self) -> None:
        self.emit("html")
        self.html = True

    def write(self, steps: int) -> Chunk:
        self.opening()
        for _ in range(steps):
            self.step()
        # The host asks for its last results; the operator may leave the windows open.
        if self.loaded:
            self.result()
            self.wait(200, 600)
            self.emit("result out=result.txt")
            self.emit("result out=result-2.txt")
        if self.rng.random() < 0.5:
            self.emit("answer title=QVT")
            self.emit(f'key title="{SETUP}" key=esc')
            self.wait(500, 800)
        return self.chunk


def chunk_rng(seed: str, chunk: int) -> random.Random:
    return random.Random(f"qvt-soak:{seed}:{chunk}")


def load_calls(path: str) -> list[str]:
    with open(path, encoding="latin-1") as f:
        return [c.strip().upper() for c in f if c.strip() and not c.startswith("#")]


def write_chunk(seed: str, number: int, unload: bool, cty: host_script.CountryFile,
                calls: list[str]) -> Chunk:
    rng = chunk_rng(seed, number)
    chunk = StreamWriter(rng, cty, calls, unload).write(steps=rng.randrange(80, 160))
    chunk.lines.insert(0, f"# soak seed {seed}, chunk {number}; the operator answers the "
                          f"Cabrillo header with {chunk.operator_answer.upper()}")
    return chunk


# --- the native replay ------------------------------------------------------------------------

def native_script(chunk: Chunk, wine_stdout: str) -> list[str]:
    """The chunk's host calls without the window and operator commands. A club-member click
    takes effect as the setting it left (read back on Windows) before the reset that follows;
    a Cabrillo reset that the operator cancels is a plain one."""
    member_states = MEMBER_CHECK_RE.findall(wine_stdout)
    sites = 0
    lines = []
    for line in chunk.lines:
        command = line.split(" ", 1)[0]
        if command == "toggle" and f"id={ID_MEMBER}" in line:
            state = member_states[sites] if sites < len(member_states) else "none"
            sites += 1
            if state in ("0", "1"):
                lines.append(f"setting key=I_Member value={state}")
            continue
        if command.startswith("#") or command == "wait" or command in OPERATOR:
            continue
        if command == "host" and line.strip() == "host log":
            continue
        if command == "reset" and chunk.operator_answer == "cancel":
            line = line.replace(" cabrillo=1", "")
        lines.append(line)
    return lines


# --- running and judging ----------------------------------------------------------------------

CRASH_MARKS = ("Unhandled exception", "Unhandled page fault", "unhandled exception",
               "Backtrace:", "terminate called", "Assertion failed", "stack overflow")
IGNORED_FILES = {"Kelvo2.ini", "Plugins/QVT.ini", "script.txt"}


@dataclass
class Verdict:
    freeze: bool = False
    crash: str = ""
    mismatch: str = ""
    seconds: float = 0.0

    def failed(self) -> bool:
        return self.freeze or bool(self.crash) or bool(self.mismatch)


def time_limit(chunk: Chunk) -> float:
    # Generous against CPU contention, far below "for good": a replaced setup window whose
    # thread holds an error box may cost 5 s per reset.
    return 60.0 + 3.0 * chunk.planned_ms / 1000.0 + 6.0 * chunk.slow_steps + 0.05 * len(chunk.lines)


def files_of(folder: Path) -> dict[str, bytes]:
    found = {}
    for path in sorted(folder.rglob("*")):
        if path.is_file():
            rel = path.relative_to(folder).as_posix()
            if rel not in IGNORED_FILES:
                found[rel] = path.read_bytes()
    return found


def answers(stdout: str) -> list[str]:
    return [line for line in stdout.splitlines() if ANSWER_RE.match(line)]


def screenshot(path: Path) -> None:
    if os.environ.get("DISPLAY"):
        subprocess.run(["import", "-window", "root", str(path)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30, check=False)


def run_wine(chunk: Chunk, work: Path, args) -> tuple[Verdict, str]:
    folder = work / "wine"
    folder.mkdir(parents=True)
    (work / "script.txt").write_text("\n".join(chunk.lines) + "\n", encoding="latin-1")
    command = ["wine", str(args.wine_host), "--operator", chunk.operator_answer,
               "--plugin", "Z:" + str(args.wine_plugin), "--dir", "Z:" + str(folder),
               "run", "Z:" + str(work / "script.txt")]
    verdict = Verdict()
    began = time.monotonic()
    with open(work / "wine-stdout.txt", "wb") as out, open(work / "wine-stderr.txt", "wb") as err:
        process = subprocess.Popen(command, stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        try:
            rc = process.wait(timeout=time_limit(chunk))
        except subprocess.TimeoutExpired:
            verdict.freeze = True
            screenshot(work / "freeze.png")
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            # Whatever of the frozen process the server still holds goes with it.
            # (The new server must not hold this program's output open.)
            quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, "check": False}
            subprocess.run(["wineserver", "-k"], **quiet)
            subprocess.run(["wineserver", "-p"], **quiet)
            rc = None
    verdict.seconds = time.monotonic() - began
    # The Windows program ends its lines with CR LF.
    stdout = (work / "wine-stdout.txt").read_text(encoding="latin-1").replace("\r\n", "\n")
    stderr = (work / "wine-stderr.txt").read_text(encoding="latin-1")
    if rc is not None and rc != 0:
        verdict.crash = f"exit code {rc}"
    for mark in CRASH_MARKS:
        if mark in stderr or mark in stdout:
            verdict.crash = (verdict.crash + "; " if verdict.crash else "") + f"Wine reports '{mark}'"
            break
    return verdict, stdout


def run_native(chunk: Chunk, work: Path, wine_stdout: str, args) -> tuple[str, str]:
    folder = work / "native"
    folder.mkdir(parents=True)
    script = work / "native-script.txt"
    script.write_text("\n".join(native_script(chunk, wine_stdout)) + "\n", encoding="latin-1")
    with open(work / "native-stdout.txt", "wb") as out, open(work / "native-stderr.txt", "wb") as err:
        rc = subprocess.run([str(args.native_host), "--plugin", str(args.native_plugin), "--dir",
                             str(folder), "run", str(script)], stdout=out, stderr=err,
                            stdin=subprocess.DEVNULL, timeout=300, check=False).returncode
    problem = f"the native replay failed (exit code {rc})" if rc != 0 else ""
    return (work / "native-stdout.txt").read_text(encoding="latin-1"), problem


def judge(work: Path, wine_stdout: str, native_stdout: str) -> str:
    problems = []
    wine_answers, native_answers = answers(wine_stdout), answers(native_stdout)
    if wine_answers != native_answers:
        for n, (w, l) in enumerate(zip(wine_answers + ["(none)"] * len(native_answers),
                                       native_answers + ["(none)"] * len(wine_answers))):
            if w != l:
                problems.append(f"answer {n + 1}: Windows '{w}', native '{l}'")
                break
    wine_files, native_files = files_of(work / "wine"), files_of(work / "native")
    for name in sorted(set(wine_files) | set(native_files)):
        if name not in wine_files:
            problems.append(f"{name}: only natively")
        elif name not in native_files:
            problems.append(f"{name}: only on Windows")
        elif wine_files[name] != native_files[name]:
            problems.append(f"{name}: differs")
    return "; ".join(problems)


def run_chunk(number: int, args, cty, calls) -> tuple[Chunk, Verdict]:
    chunk = write_chunk(args.seed, number, args.unload, cty, calls)
    work = Path(args.keep) / f"chunk-{number:04d}"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    verdict, wine_stdout = run_wine(chunk, work, args)
    if not verdict.freeze and not verdict.crash:
        native_stdout, problem = run_native(chunk, work, wine_stdout, args)
        verdict.mismatch = problem or judge(work, wine_stdout, native_stdout)
    if verdict.failed():
        kinds = [k for k, bad in (("FREEZE", verdict.freeze), ("CRASH " + verdict.crash, verdict.crash),
                                  ("MISMATCH " + verdict.mismatch, verdict.mismatch)) if bad]
        (work / "verdict.txt").write_text("\n".join(kinds) + "\n")
        replay = f"scripts/soak.sh --seed {args.seed} --chunk {number}" + \
                 ("" if args.unload else " --no-unload")
        print(f"soak: chunk {number} failed: {'; '.join(kinds)}\n"
              f"soak:   evidence in {work}\n"
              f"soak:   replay alone: {replay}", flush=True)
    elif not args.keep_all:
        shutil.rmtree(work, ignore_errors=True)
    return chunk, verdict


def run(args) -> int:
    cty = host_script.CountryFile(args.cty)
    calls = load_calls(args.calls)
    began = time.monotonic()
    totals = {"chunks": 0, "calls": 0, "actions": 0, "freezes": 0, "crashes": 0, "mismatches": 0}
    numbers = [args.chunk] if args.chunk is not None else None
    number = 0
    while True:
        if numbers is not None:
            if not numbers:
                break
            number = numbers.pop()
        elif time.monotonic() - began >= args.minutes * 60:
            break
        chunk, verdict = run_chunk(number, args, cty, calls)
        totals["chunks"] += 1
        totals["calls"] += chunk.host_calls
        totals["actions"] += chunk.operator_actions
        totals["freezes"] += verdict.freeze
        totals["crashes"] += bool(verdict.crash)
        totals["mismatches"] += bool(verdict.mismatch)
        if args.verbose:
            print(f"soak: chunk {number}: {len(chunk.lines)} lines, {verdict.seconds:.1f} s"
                  f"{' FAILED' if verdict.failed() else ''}", flush=True)
        number += 1
    minutes = (time.monotonic() - began) / 60
    print(f"soak summary: {minutes:.1f} minutes, {totals['chunks']} chunks, "
          f"{totals['calls']} host calls, {totals['actions']} operator actions, "
          f"{totals['freezes']} freezes, {totals['crashes']} crashes, "
          f"{totals['mismatches']} mismatches (seed {args.seed})", flush=True)
    return 0 if totals["freezes"] + totals["crashes"] + totals["mismatches"] == 0 else 1


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("generate", "run"):
        p = sub.add_parser(name)
        p.add_argument("--seed", required=True)
        p.add_argument("--chunk", type=int)
        p.add_argument("--unload", action="store_true", help="the host frees and loads the library")
        p.add_argument("--cty", default=host_script.DEFAULT_CTY)
        p.add_argument("--calls", default=host_script.DEFAULT_CALLS)
    run_parser = sub.choices["run"]
    run_parser.add_argument("--minutes", type=float, default=2.0)
    run_parser.add_argument("--keep", default=str(ROOT / "build/win32/artifacts/soak"))
    run_parser.add_argument("--verbose", action="store_true", help="a line per chunk")
    run_parser.add_argument("--keep-all", action="store_true",
                            help="keep the evidence of chunks that passed too")
    build = ROOT / "build"
    run_parser.add_argument("--wine-host", type=Path, default=build / "win32/bin/qvt-host.exe")
    run_parser.add_argument("--wine-plugin", type=Path, default=build / "win32/bin/QVT.dll")
    run_parser.add_argument("--native-host", type=Path, default=build / "native/bin/qvt-host")
    run_parser.add_argument("--native-plugin", type=Path, default=build / "native/bin/libqvt.so")
    args = parser.parse_args()
    if args.command == "generate":
        chunk = write_chunk(args.seed, args.chunk or 0, args.unload,
                            host_script.CountryFile(args.cty), load_calls(args.calls))
        sys.stdout.write("\n".join(chunk.lines) + "\n")
        return 0
    args.keep = str(Path(args.keep) / args.seed)
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
