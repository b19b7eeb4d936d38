#!/usr/bin/env python3
"""Writes the seed corpora: fuzz/corpus/ in the input layout of host_calls_fuzz.cpp (each seed a
small contest session) and fuzz/corpus-log-readers/ for log_readers_fuzz.cpp (a reader byte,
then a small file). The fuzzers mutate from there. Run from anywhere:
    python3 fuzz/make_seeds.py
"""
import os
import struct

WORDS = ["", "20m", "40m", "80m", "15m", "10m", "160m", "20M", "RTTY", "rtty", "BPSK63",
         "bpsk63", "BPSK31", "QQ1A", "QQ1B", "QQ1", "QQ2", "599", "001", "0599", "12/M", "/M",
         "DL", "K", "VE", "JA", "VK", "K3", "VE3", "2.18", "2.19", "2.20", "UA9", "Kelvo", "DUPE",
         "UBN", " 0935 ", "%s%n%s%p", "\xff\xfe", "\xc3\x84", "QSO:  ", "Invalid DateTime",
         "a\tb\r\nc"]
OPS = {"add": 0, "remove": 2, "check": 3, "result": 4, "reset": 5, "exchange": 6,
       "version": 7, "names": 8, "spoil": 9}
# Foreign content in a plug-in file (op "spoil"): which file, then what lands there.
SPOIL_FILES = {"bad-qso": 0, "settings": 1}
SPOIL_KINDS = {"raw": 0, "header-and-raw": 1, "empty": 2, "cut": 3, "cr-only": 4, "lf-only": 5,
               "unended-line": 6, "deleted": 7, "pipe": 8, "folder": 9}


def null():
    return bytes([0])


def empty():
    return bytes([1])


def word(w):
    """A text from the fuzzer's word list, or raw bytes for any other text."""
    return bytes([2, WORDS.index(w)]) if w in WORDS else raw(w)


def raw(text):
    data = text.encode("latin-1") if isinstance(text, str) else text
    return bytes([5, len(data)]) + data


def long(kib, fill):
    return bytes([4, kib - 1, ord(fill)])


def contest_time(hundredths_of_day, minutes, status=0):
    return bytes([3, hundredths_of_day, minutes, status])


def special_time(index, status=0):
    return bytes([1, index, status])


def raw_time(value, status):
    return bytes([2]) + struct.pack(">d", value) + bytes([status])


def u32(v):
    return struct.pack(">I", v & 0xFFFFFFFF)


def reset(own="QQ1B", country="DL", cabrillo=False, start=None, end=None, prefix=None):
    return ((prefix or empty()) + bytes([0 if cabrillo else 1]) + word(own)
            + (start or contest_time(0, 0)) + (end or contest_time(99, 0)) + word(country)
            + empty())


def qso(call="QQ1A", band="20m", mode="RTTY", time=None, sent="001", rcvd="0599",
        prefix="QQ1", country="K", hz=14080500):
    def text(t):
        return t if isinstance(t, bytes) else word(t)

    return (word("QQ1B") + text(call) + (time or contest_time(40, 10)) + u32(hz) + text(mode)
            + word("599") + word("599") + text(sent) + text(rcvd) + text(prefix)
            + text(country) + text(band) + empty())


def op(name):
    return bytes([OPS[name]])


def check(call="QQ1A", prefix="QQ1", band="20m", band2="20m", mode="RTTY"):
    def text(t):
        return t if isinstance(t, bytes) else word(t)

    return (op("check") + text(call) + text(mode) + text(prefix) + word("K") + text(band)
            + text(band2) + empty() + u32(0) + u32(0))


def spoil(file, kind, data=b""):
    """Foreign content: raw bytes for "raw", "header-and-raw" and "unended-line", the kept
    fraction (of 256) for "cut"."""
    tail = b""
    if kind in ("raw", "header-and-raw", "unended-line"):
        tail = bytes([len(data)]) + data
    elif kind == "cut":
        tail = bytes([data[0] if data else 128])
    return op("spoil") + bytes([SPOIL_FILES[file], SPOIL_KINDS[kind]]) + tail


SEEDS = {
    "session": reset() + op("add") + qso() + op("add") + qso(time=contest_time(40, 20))
    + op("add") + qso(call="QQ1B", band="40m") + check() + check(call="QQ2A", prefix="QQ2")
    + op("result") + op("remove") + bytes([0]) + op("result"),
    "rejects": reset() + op("add") + qso(band="160m") + op("add") + qso(mode="BPSK31")
    + op("add") + qso(sent="") + op("add") + qso(rcvd=null()) + op("result")
    + op("remove") + bytes([1]) + qso(band="160m") + op("result"),
    "cabrillo-html": op("version") + empty() + reset(cabrillo=True) + op("version") + null()
    + op("add") + qso(rcvd="12/M", mode="bpsk63") + op("add") + qso(band="20M") + op("result"),
    "odd-times": reset(start=special_time(11), end=raw_time(1e300, 1)) + op("add")
    + qso(time=special_time(9)) + op("add") + qso(time=special_time(10, 2), call="QQ2A")
    + op("add") + qso(time=raw_time(-1e300, 0), call="QQ3A") + op("add")
    + qso(time=null(), call="QQ4A") + op("result") + op("remove") + bytes([2]) + op("result"),
    "long-and-raw-texts": reset(own="QQ1A") + op("add")
    + qso(call=long(64, "W"), prefix=long(8, "P")) + check(call=long(64, "W"), prefix=raw("\x00Q"))
    + op("add") + qso(call=raw("\xe4\xf6\xfc"), country=raw(b"%n%n"), band=raw("20m\x0040m"))
    + op("exchange") + raw("5\xff") + op("exchange") + null() + op("names") + u32(0xFFFFFFFF)
    + empty() + op("result"),
    "resets": reset(country="UA9") + op("add") + qso() + op("reset") + reset(own="K3")
    + op("add") + qso() + check(band="160m", band2=null()) + check(band="20m", band2="20M")
    + op("result"),
    "foreign-files": reset() + op("add") + qso(band="160m") + spoil("bad-qso", "cr-only")
    + op("add") + qso(band="160m", call="QQ2A") + spoil("bad-qso", "unended-line", b"QSO: half")
    + op("add") + qso(mode="BPSK31") + op("remove") + bytes([1]) + qso(band="160m")
    + spoil("settings", "raw", b"[Settings]\rI_Member=1\rClaimed=\x00") + op("result")
    + spoil("bad-qso", "deleted") + op("add") + qso() + op("add") + qso()
    + spoil("bad-qso", "cut", b"\x60") + op("remove") + bytes([0])
    + spoil("bad-qso", "header-and-raw", b"QSO: x\r\n\n\rQQ1A 0935 \r\n") + op("remove")
    + bytes([1]) + qso(call="QQ1A") + spoil("bad-qso", "folder") + op("add") + qso(band="160m")
    + spoil("settings", "pipe") + op("result") + spoil("bad-qso", "pipe") + op("add")
    + qso(band="160m") + op("remove") + bytes([1]) + qso() + op("reset") + reset(),
}


READER = {"adif": b"\x00", "cabrillo": b"\x01", "cty": b"\x02"}
CABRILLO = (b"START-OF-LOG: 3.0\r\nCALLSIGN: QQ1A\r\n"
            b"QSO: 14080 RY 2021-03-13 1200 QQ1A 599 001 DL1ABC 599 005\r\n"
            b"X-QSO: 7040 RY 2021-03-13 1300 QQ1A 599 002 K1AB 599 017\r\n"
            b"QSO: 3580 PM 2021-03-13 1310 QQ1A 599 0003 K1AC/P 599 12/M 1\r\n"
            b"QSO: 144 RY 2021-02-30 1310 QQ1A 599 4 K1AD\r\n"
            b"END-OF-LOG:\r\n")
ADIF = (b"Exported\n<ADIF_VER:5>3.1.0 <EOH>\n"
        b"<CALL:6>dl1abc <QSO_DATE:8:D>20210313 <TIME_ON:6>120030 <FREQ:7>14.0805\n"
        b"<MODE:4>RTTY <STX:1>7 <SRX_STRING:4>12/M <STATION_CALLSIGN:4>QQ1A <EOR>\n"
        b"<CALL:5>JA1XY <QSO_DATE:8>20210313 <TIME_ON:4>1210 <BAND:3>40M <MODE:3>PSK\n"
        b"<SUBMODE:5>PSK63 <PFX:3>JA1 <FREQ:4>7,04 <eor>\n"
        b"<CALL:4>K1AF <QSO_DATE:8>20210313 <TIME_ON:4>1214\n")
CTY = (b"United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
       b"    AA,AB,K,N,W,=KG4ABC(5)[8];\n"
       b"Guantanamo Bay:           08:  11:  NA:   20.00:    75.00:     5.0:  KG4:\n"
       b"    KG4,=W1AW/KG4;\n"
       b"Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
       b"    DA,DB,DC,\n    DJ,DK,DL,DM;\n"
       b"Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
       b"    IT9,=IT9XX;\n"
       b"Rotuma Island:            32:  56:  OC:  -12.48:  -177.08:   -12.0:  3D2/r:\n"
       b"    =3D2AG/P,=3D2RI;\n")
LOG_READER_SEEDS = {
    "cabrillo-crlf": READER["cabrillo"] + CABRILLO,
    "cabrillo-cr": READER["cabrillo"] + CABRILLO.replace(b"\r\n", b"\r"),
    "adif": READER["adif"] + ADIF,
    "adif-cr": READER["adif"] + ADIF.replace(b"\n", b"\r"),
    "cty": READER["cty"] + CTY,
    "cty-crlf": READER["cty"] + CTY.replace(b"\n", b"\r\n"),
}


def write(folder_name, seeds):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), folder_name)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main():
    write("corpus", SEEDS)
    write("corpus-log-readers", LOG_READER_SEEDS)


if __name__ == "__main__":
    main()
