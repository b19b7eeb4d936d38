#!/usr/bin/env python3
"""Writes the made logs of the browser tier's cases (Cabrillo) into a folder:
one-qso.log, no-qsos.log, every-other-hour.log (48 h, QSOs only in even hours, each from hh:00
to hh:59), ten-days.log (10 days) and years-off.log (four hours and one QSO dated 2009).

usage: make_page_logs.py FOLDER
"""
import datetime
import sys
from pathlib import Path

BANDS = [("80m", 3580), ("40m", 7040), ("20m", 14080), ("15m", 21080), ("10m", 28080)]
PREFIXES = ["DL", "OK", "SP", "G", "F", "I", "OH", "SM", "LY", "YL", "ES", "HA", "OE", "HB9", "ON",
            "PA", "EA", "CT", "UR", "YO", "LZ", "SV", "9A", "S5", "E7", "OM", "OZ", "LA", "K", "JA"]
HEADER = "START-OF-LOG: 3.0\nCONTEST: QVT\nCALLSIGN: S58P\n"


def call(n):
    prefix = PREFIXES[n % len(PREFIXES)]
    digit = (n // len(PREFIXES)) % 10
    tail = chr(65 + (n // 300) % 26) + chr(65 + (n // 7) % 26)
    return f"{prefix}{digit}{tail}"


def line(n, when, band):
    name, khz = band
    return (f"QSO: {khz:5d} RY {when:%Y-%m-%d %H%M} S58P          599 {n + 1:03d}   "
            f"{call(n):<13} 599 {(n * 7) % 900 + 1}\n")


def write(folder, name, times, band_of=lambda n, t: BANDS[n % len(BANDS)]):
    text = HEADER + "".join(line(n, t, band_of(n, t)) for n, t in enumerate(times))
    (folder / name).write_text(text + "END-OF-LOG:\n", newline="\r\n")


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    start = datetime.datetime(2021, 3, 13, 0, 0)
    minute = datetime.timedelta(minutes=1)
    write(folder, "one-qso.log", [start + 12 * 60 * minute])
    write(folder, "no-qsos.log", [])
    write(folder, "every-other-hour.log",
          [start + (h * 60 + m) * minute for h in range(0, 48, 2) for m in (0, 10, 25, 40, 59)],
          lambda n, t: BANDS[(t.hour // 2) % len(BANDS)])
    write(folder, "ten-days.log",
          [start + (d * 1440 + h * 60 + m) * minute
           for d in range(10) for h in range(6, 22) for m in (0, 20, 40, 59)],
          lambda n, t: BANDS[(t.hour // 3) % len(BANDS)])
    write(folder, "years-off.log",
          [datetime.datetime(2009, 1, 1, 8, 30)] +
          [start + (12 * 60 + 5 * n) * minute for n in range(48)])


if __name__ == "__main__":
    main()
