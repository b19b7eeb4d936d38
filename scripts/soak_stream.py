#!/usr/bin/env python3
"""The soak's stream (scripts/soak.py): chunk by chunk, the `qvt-host run` script of a host and
its operator, reproducible from a seed and the chunk's number.

A chunk behaves as a host and its operator do: it logs QSOs (dupes, rejects, odd arguments,
every band and mode), removes some, checks calls while they are typed letter by letter, asks
for results (plain, then HTML once the host has announced itself), resets (plain, and Cabrillo
exports whose header dialog the operator confirms or cancels), moves the host's frequency and
typed call, lets host calls fail, and meanwhile the operator clicks the setup window's buttons
and boxes, closes, moves and hovers over the windows and answers error boxes. With unload the
host also frees the library and loads it again; after a load, as after every reset, it reports
its whole log again. The prefix and country of each call come from the native qvt-host.
"""

from __future__ import annotations

import datetime as dt
import random
import sys
from dataclasses import dataclass, field
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import host_script  # noqa: E402  (the script-line helpers and the call look-up)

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

    def __init__(self, rng: random.Random, lookup: host_script.CallLookup, calls: list[str],
                 unload: bool):
        self.rng = rng
        self.lookup = lookup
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
        self.emit(host_script.add_line(qso, self.lookup))
        self.log.append(qso)

    def report_log(self) -> None:
        """A host after a reset or a load: the whole log again."""
        for qso in self.log:
            self.emit(host_script.add_line(qso, self.lookup))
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
            prefix = self.lookup.prefix(typed) if n > 2 else typed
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
        self.emit(host_script.remove_line(q))

    def remove_unknown(self) -> None:
        q = self.new_qso()
        self.emit(host_script.remove_line(q))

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


def write_chunk(seed: str, number: int, unload: bool, lookup: host_script.CallLookup,
                calls: list[str]) -> Chunk:
    rng = chunk_rng(seed, number)
    chunk = StreamWriter(rng, lookup, calls, unload).write(steps=rng.randrange(80, 160))
    chunk.lines.insert(0, f"# soak seed {seed}, chunk {number}; the operator answers the "
                          f"Cabrillo header with {chunk.operator_answer.upper()}")
    return chunk
