#!/usr/bin/env python3
"""Writes `qvt-host run` scripts that drive the plug-in's windows.

  host_script.py show LOG [--every N] [--wait MS] [--cty FILE]
      A contest log (Cabrillo "QSO:" lines or ADIF) QSO by QSO, as an operator logs it: the
      windows switched on with no place stored (each opens at its first place), the setup
      window opened by the reset, then per QSO the host's frequency and the call being typed, a call
      check, the QSO, the typed call cleared and a statistics request; a screenshot
      "shot-NNNN.bmp" every N QSOs, and at the end "final.bmp" with the call worked on most
      bands typed (the prefix window then shows its worked-before table).

  host_script.py cycle-bench [--qsos N] [--rounds R] [--wait MS] [--no-windows] [--calls F]
                             [--cty F]
      A script that times the update cycle: the windows switched on, N QSOs (calls from the
      call list, bands and modes mixed), a worked call typed on 20 m, then R rounds of a call
      check (which posts an update cycle when none is waiting) and "wait ms=MS" (0), with the
      host's frequency moving 400 Hz a round (14.0 to 14.8 MHz and over again) so that each
      cycle that runs sends one "<SP1>".
      The times of cycle-start.txt and cycle-end.txt frame the rounds; the "host log" after
      the line 'window "cycle-bench-end"' counts the cycles.

The multiplier prefix is the WPX prefix and the country the primary prefix of the call's DXCC
entity in cty.dat, worked out as qvt-host's replay does.
"""

from __future__ import annotations

import argparse
import datetime as dt
import random
import re
import sys
from dataclasses import dataclass

DEFAULT_CTY = "/usr/share/hamradio-files/cty.dat"
DEFAULT_CALLS = "/usr/share/hamradio-files/MASTER.SCP"

# Window places on a 1024x768 screen (top-left corners), none overlapping another.
WINDOW_PLACES = {
    "Setup_x": 8, "Setup_y": 8,
    "dxcc_x": 8, "dxcc_y": 140,
    "dxcc_extended_x": 8, "dxcc_extended_y": 420,
    "area_x": 432, "area_y": 140,
}

BANDS_KHZ = [(1800, 2000, "160m"), (3500, 4000, "80m"), (5250, 5450, "60m"),
             (7000, 7300, "40m"), (10100, 10150, "30m"), (14000, 14350, "20m"),
             (18068, 18168, "17m"), (21000, 21450, "15m"), (24890, 24990, "12m"),
             (28000, 29700, "10m")]
CABRILLO_MODES = {"RY": "RTTY", "PM": "BPSK63"}
ADIF_MODES = {"RTTY": "RTTY", "PSK63": "BPSK63", "BPSK63": "BPSK63"}


def band_of_khz(khz: float) -> str:
    for low, high, name in BANDS_KHZ:
        if low <= khz <= high:
            return name
    return ""


# --- call signs ------------------------------------------------------------------------------

LOCATION_FREE = {"P", "M", "QRP"}
MARITIME = {"MM", "AM"}


@dataclass
class CallParts:
    base: str = ""
    designator: str = ""
    area: str = ""
    maritime: bool = False


def split_call(call: str) -> CallParts:
    parts = CallParts()
    kept = []
    for part in (p for p in call.strip().upper().split("/") if p):
        if part in LOCATION_FREE:
            continue
        if part in MARITIME:
            parts.maritime = True
            continue
        if len(part) == 1 and part.isdigit() and kept:
            parts.area = part
            continue
        kept.append(part)
    if not kept:
        return parts
    if len(kept) == 1:
        parts.base = kept[0]
        return parts
    base = max(range(len(kept)), key=lambda i: (len(kept[i]), -i))
    others = [i for i in range(len(kept)) if i != base]
    designator = min(others, key=lambda i: (len(kept[i]), i))
    # Equal lengths: the first written part is the designator ("PA/OH2A" style).
    if len(kept[designator]) == len(kept[base]) and base < designator:
        base, designator = designator, base
    parts.base, parts.designator = kept[base], kept[designator]
    return parts


def leading_prefix(call: str) -> str:
    match = re.match(r"^.[^0-9]*[0-9]+", call)
    return match.group(0) if match else ""


def wpx_prefix(call: str) -> str:
    parts = split_call(call)
    prefix = ""
    if parts.designator:
        prefix = leading_prefix(parts.designator) or parts.designator + "0"
    elif parts.base:
        prefix = leading_prefix(parts.base) or parts.base[:2] + "0"
    if parts.area and prefix:
        prefix = prefix.rstrip("0123456789") or prefix[:1]
        prefix += parts.area
    return prefix


class CountryFile:
    """The primary prefix of a call's DXCC entity ("" when none applies)."""

    def __init__(self, path: str):
        self.exact: dict[str, str] = {}
        self.prefixes: dict[str, str] = {}
        with open(path, encoding="latin-1") as f:
            text = f.read()
        primary, wae_only, aliases = "", False, []
        for line in text.splitlines():
            if not line.strip():
                continue
            if not line[0].isspace():
                fields = line.split(":")
                if len(fields) < 9:
                    primary = ""
                    continue
                primary = fields[7].strip()
                wae_only = primary.startswith("*")
                primary = primary.lstrip("*")
                aliases = []
                continue
            if not primary:
                continue
            aliases.append(line.split(";")[0])
            if ";" in line:
                if not wae_only:
                    self._enter(",".join(aliases), primary)
                primary = ""

    def _enter(self, aliases: str, primary: str) -> None:
        for entry in (e.strip() for e in aliases.split(",")):
            if not entry:
                continue
            exact = entry.startswith("=")
            key = re.split(r"[(\[<{~]", entry.lstrip("="))[0].strip().upper()
            if key:
                (self.exact if exact else self.prefixes).setdefault(key, primary)

    def _longest(self, text: str) -> str:
        for length in range(len(text), 0, -1):
            if text[:length] in self.prefixes:
                return self.prefixes[text[:length]]
        return ""

    def primary_prefix(self, call: str) -> str:
        whole = call.strip().upper()
        if not whole:
            return ""
        if whole in self.exact:
            return self.exact[whole]
        stripped = "/".join(p for p in whole.split("/")
                            if p and p not in LOCATION_FREE and p not in MARITIME)
        if stripped in self.exact:
            return self.exact[stripped]
        parts = split_call(whole)
        if parts.maritime:
            return ""
        if parts.designator:
            found = self._longest(parts.designator)
            if found:
                return found
        if not parts.base:
            return ""
        if parts.area:
            m = re.match(r"^(.[^0-9]*)[0-9]+(.*)$", parts.base)
            home = m.group(1) + parts.area + m.group(2) if m else parts.base
            return self._longest(home)
        if not parts.designator and parts.base in self.exact:
            return self.exact[parts.base]
        return self._longest(parts.base)


# --- logs ------------------------------------------------------------------------------------

@dataclass
class Qso:
    call: str
    time: dt.datetime
    hz: int
    mode: str
    band: str
    sent: str = ""
    rcvd: str = ""
    rst_sent: str = ""
    rst_rcvd: str = ""
    prefix: str = ""


def read_cabrillo(text: str) -> tuple[str, list[Qso]]:
    own, qsos = "", []
    for line in text.splitlines():
        line = line.strip()
        if line.upper().startswith("CALLSIGN:"):
            own = line.split(":", 1)[1].strip().upper()
        if not line.upper().startswith("QSO:"):
            continue
        f = line[4:].split()
        if len(f) < 6 or not f[0].isdigit():
            continue
        when = dt.datetime.strptime(f[2] + f[3], "%Y-%m-%d%H%M")
        i = 5
        while i < len(f) and f[i].isdigit():
            i += 1
        if i >= len(f):
            continue
        sent, after = f[5:i], f[i + 1:]
        khz = int(f[0])
        qsos.append(Qso(call=f[i].upper(), time=when, hz=khz * 1000,
                        mode=CABRILLO_MODES.get(f[1].upper(), f[1]), band=band_of_khz(khz),
                        rst_sent=sent[0] if sent else "", sent=sent[1] if len(sent) > 1 else "",
                        rst_rcvd=after[0] if after else "",
                        rcvd=after[1] if len(after) > 1 else ""))
        own = own or f[4].upper()
    return own, qsos


def read_adif(text: str) -> tuple[str, list[Qso]]:
    eoh = re.search(r"<eoh>", text, re.I)
    body = text[eoh.end():] if eoh else text
    own, qsos = "", []
    for record in re.split(r"<eor>", body, flags=re.I):
        fields = {}
        for m in re.finditer(r"<(\w+):(\d+)(?::\w)?>", record):
            fields[m.group(1).upper()] = record[m.end():m.end() + int(m.group(2))]
        if "CALL" not in fields or "QSO_DATE" not in fields:
            continue
        when = dt.datetime.strptime(fields["QSO_DATE"] + fields.get("TIME_ON", "0000")[:4],
                                    "%Y%m%d%H%M")
        hz = int(round(float(fields.get("FREQ", "0") or 0) * 1e6))
        mode = fields.get("SUBMODE") or fields.get("MODE", "")
        qsos.append(Qso(call=fields["CALL"].upper(), time=when, hz=hz,
                        mode=ADIF_MODES.get(mode.upper(), mode),
                        band=(fields.get("BAND") or band_of_khz(hz / 1000)).lower(),
                        sent=fields.get("STX_STRING", fields.get("STX", "")),
                        rcvd=fields.get("SRX_STRING", fields.get("SRX", "")),
                        rst_sent=fields.get("RST_SENT", ""), rst_rcvd=fields.get("RST_RCVD", ""),
                        prefix=fields.get("PFX", "").upper()))
        own = own or fields.get("STATION_CALLSIGN", fields.get("OPERATOR", "")).upper()
    return own, qsos


def read_log(path: str) -> tuple[str, list[Qso]]:
    with open(path, encoding="latin-1") as f:
        text = f.read()
    if path.lower().endswith((".adi", ".adif")):
        return read_adif(text)
    return read_cabrillo(text)


# --- script lines ----------------------------------------------------------------------------

def word(key: str, value: str) -> str:
    if value == "":
        return f"{key}="
    if any(c.isspace() for c in value) or '"' in value:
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


def reset_line(own: str, cty: CountryFile, qsos: list[Qso]) -> str:
    start = min(q.time for q in qsos)
    end = max(q.time for q in qsos)
    return " ".join(["reset", word("call", own), word("country", cty.primary_prefix(own)),
                     word("start", stamp(start)), word("end", stamp(end))])


def add_line(q: Qso, cty: CountryFile) -> str:
    return " ".join(["add", word("call", q.call), word("time", stamp(q.time)),
                     word("freq", str(q.hz)), word("mode", q.mode), word("band", q.band),
                     word("sent", q.sent), word("rcvd", q.rcvd),
                     word("prefix", q.prefix or wpx_prefix(q.call)),
                     word("country", cty.primary_prefix(q.call)),
                     word("rst_sent", q.rst_sent or "599"),
                     word("rst_rcvd", q.rst_rcvd or "599")])


def check_line(q: Qso) -> str:
    return " ".join(["check", word("call", q.call), word("mode", q.mode), word("band", q.band),
                     word("prefix", q.prefix or wpx_prefix(q.call))])


def settle_lines() -> list[str]:
    # A request posts a cycle only when none is waiting or running: let the last one end,
    # post a fresh one that sees the log and the host as they are now, and let it paint.
    return ["wait ms=250", "result out=result.txt", "wait ms=400"]


def show_script(log: str, every: int, wait_ms: int, cty: CountryFile) -> list[str]:
    own, qsos = read_log(log)
    if not qsos:
        raise SystemExit(f"host_script: no QSOs in {log}")
    lines = [f"# {log} QSO by QSO with the plug-in's windows open where they first open."]
    lines += setting_lines(places=False)
    lines.append(reset_line(own, cty, qsos))
    lines.append("wait ms=1000")
    for n, q in enumerate(qsos, 1):
        lines.append(f"# QSO {n}")
        lines.append(" ".join(["host", word("freq", str(q.hz)), word("call", q.call)]))
        lines.append(check_line(q))
        lines.append(f"wait ms={wait_ms}")
        lines.append(add_line(q, cty))
        lines.append("host call=")
        lines.append("result out=result.txt")
        lines.append(f"wait ms={wait_ms}")
        if every > 0 and n % every == 0:
            lines += settle_lines() + [f"shot file=shot-{n:04d}.bmp"]
    # The call worked on most bands, typed on the band it was worked on last.
    bands: dict[str, set[str]] = {}
    for q in qsos:
        bands.setdefault(q.call, set()).add(q.band)
    order = [q.call for q in qsos]
    best = max(bands, key=lambda c: (len(bands[c]), order.count(c), -order.index(c)))
    last = [q for q in qsos if q.call == best][-1]
    lines.append(f"# {best} worked on {len(bands[best])} band(s), typed again.")
    lines.append(" ".join(["host", word("freq", str(last.hz)), word("call", best)]))
    lines.append(check_line(last))
    lines += settle_lines() + ["shot file=final.bmp", "window title=Setup"]
    return lines


def cycle_bench_script(qsos_wanted: int, rounds: int, calls_path: str, cty: CountryFile,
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
    lines.append(reset_line("S58P", cty, qsos))
    lines.append("wait ms=1000")
    lines += [add_line(q, cty) for q in qsos]
    # A call worked on 20 m, typed on 20 m: every cycle fills the worked-before table.
    typed = next(q for q in reversed(qsos) if q.band == "20m")
    lines.append(" ".join(["host", word("freq", "14000000"), word("call", typed.call)]))
    lines += ["result", "wait ms=2000", "host log"]
    # The frequency moves 400 Hz a round, so every cycle sends one "<SP1>": the host log
    # after the rounds counts the cycles that ran. The two result files' times frame them.
    lines.append("result out=cycle-start.txt")
    # It runs 14.000 to 14.800 MHz and over again: two cycles less than 2000 rounds apart
    # always read different frequencies.
    for n in range(rounds):
        lines.append(f"host freq={14000000 + 400 * ((n + 1) % 2000)}")
        lines += [check_line(typed), f"wait ms={wait_ms}"]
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
    show.add_argument("--cty", default=DEFAULT_CTY)
    bench = sub.add_parser("cycle-bench", help="scripts that time the update cycle")
    bench.add_argument("--qsos", type=int, default=10000)
    bench.add_argument("--rounds", type=int, default=20000)
    bench.add_argument("--calls", default=DEFAULT_CALLS)
    bench.add_argument("--cty", default=DEFAULT_CTY)
    bench.add_argument("--wait", type=int, default=0, help="milliseconds after each check")
    bench.add_argument("--no-windows", action="store_true",
                       help="the multiplier windows off (only the setup window)")
    args = parser.parse_args()
    cty = CountryFile(args.cty)
    if args.command == "show":
        every = args.every
        if every <= 0:
            _, qsos = read_log(args.log)
            every = max(1, (len(qsos) + 4) // 5)
        sys.stdout.write("\n".join(show_script(args.log, every, args.wait, cty)) + "\n")
    else:
        lines = cycle_bench_script(args.qsos, args.rounds, args.calls, cty,
                                   windows=not args.no_windows, wait_ms=args.wait)
        sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
