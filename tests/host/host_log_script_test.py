#!/usr/bin/env python3
"""`qvt-host script` and `qvt-host calls`, through the executable: the script of a log, run,
calls the plug-in as the replay of the log does (the result text and every file the plug-in
writes byte for byte); `calls` answers a table of calls line by line, each answer flushed at
once; odd logs and input, and bad usage.

  host_log_script_test.py QVT_HOST PLUGIN WORK --prefix=[Z:] [EMULATOR...]   (host_under_test.py)
"""

import select
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import host_under_test as host  # noqa: E402
from host_under_test import path as host_path  # noqa: E402

REPO = Path(__file__).resolve().parents[2]

# What a replay must survive: seconds in TIME_ON, a QSO logged by another own call, texts with
# blanks, '#', a leading '@' (a bare @null would pass a null pointer) and a lowercase call, a
# record the readers skip.
ODD_ADIF = (
    "odd texts\r\n<EOH>\r\n"
    "<CALL:6>DL1ABC <QSO_DATE:8>20210313 <TIME_ON:6>180012 <FREQ:7>3.58012 <MODE:4>RTTY "
    "<STX_STRING:3>001 <SRX_STRING:5>12 /M <STATION_CALLSIGN:4>S50A <EOR>\r\n"
    "<CALL:5>s51xy <QSO_DATE:8>20210313 <TIME_ON:4>1802 <FREQ:6>3.5815 <MODE:5>PSK63 "
    "<STX:1>2 <SRX:5>@null <STATION_CALLSIGN:4>S50B <EOR>\r\n"
    "<CALL:6>K1ABC# <QSO_DATE:8>20210313 <TIME_ON:4>1805 <BAND:3>40M <MODE:4>RTTY "
    "<STX:1>3 <SRX:2>#9 <RST_RCVD:3>579 <STATION_CALLSIGN:4>S50A <EOR>\r\n"
    "<QSO_DATE:8>20210313 <TIME_ON:4>1811 <FREQ:6>7.0460 <MODE:4>RTTY <EOR>\r\n")


def run_host(*args, stdin=None):
    return host.run(*args, stdin=stdin, timeout=240)


def folder_files(folder: Path) -> dict[str, bytes]:
    return {p.relative_to(folder).as_posix(): p.read_bytes()
            for p in sorted(folder.rglob("*")) if p.is_file()}


class ScriptOfALog(host.FolderCase):
    def round_trip(self, name: str, log: Path, options: list[str]):
        """The replay of `log` and the run of its script leave the same files, byte for byte."""
        replayed, ran = self.folder / name / "replayed", self.folder / name / "ran"
        script = self.folder / name / "script.txt"
        plugin = ["--plugin", host_path(host.PLUGIN), "--operator", "ok", "--no-host-object"]
        rc, _, err = run_host(*plugin, "--dir", host_path(replayed), "replay", host_path(log),
                              *options, "--out", host_path(replayed / "result.txt"))
        self.assertEqual(rc, 0, err)
        rc, out, err = run_host("script", host_path(log), *options)
        self.assertEqual(rc, 0, err)
        script.write_bytes(out.encode("latin-1") + b"result out=result.txt\n")
        rc, answers, err = run_host(*plugin, "--dir", host_path(ran), "run", host_path(script))
        self.assertEqual(rc, 0, err)
        self.assertEqual(answers.count("add -> "), out.count("\nadd "))
        replay_files, run_files = folder_files(replayed), folder_files(ran)
        self.assertIn("result.txt", run_files)
        self.assertEqual(sorted(replay_files), sorted(run_files))
        for file in replay_files:
            self.assertEqual(replay_files[file], run_files[file], f"{name}: {file}")
        return out

    def test_the_script_of_a_log_runs_as_its_replay(self):
        odd = self.file("odd.adi", ODD_ADIF.encode("latin-1"))
        cases = [
            ("sample", REPO / "examples/sample-contest.log", ["--host-version", "2.18"]),
            ("real", REPO / "tests/data/real-logs/wpxrtty-2024-ab2e.log",
             ["--host-version", "2.18", "--cabrillo"]),
            ("adif", REPO / "tests/scenarios/replay-adif/log.adi", ["--host-version", "2.18"]),
            ("options", REPO / "tests/scenarios/replay-cabrillo-options/log.cbr",
             ["--html", "--country", "DL", "--start", "2021-03-13T12:00", "--end",
              "2021-03-14T11:59", "--host-version", "2.18", "--call", "s50x"]),
            ("odd", odd, ["--host-version", "2.18", "--cabrillo"]),
        ]
        for name, log, options in cases:
            with self.subTest(name):
                self.round_trip(name, log, options)

    def test_odd_texts_are_written_as_the_plug_in_gets_them(self):
        odd = self.file("odd.adi", ODD_ADIF.encode("latin-1"))
        rc, out, err = run_host("script", host_path(odd), "--host-version", "2.18")
        self.assertEqual(rc, 0, err)
        self.assertRegex(err, r"odd.adi:6: record without CALL \(skipped\)\n$")
        lines = out.split("\n")
        self.assertEqual(lines[:2], ["host-version value=2.18",
                                     "reset call=S50A country=S5 start=2021-03-13T18:00:12 "
                                     "end=2021-03-13T18:05"])
        self.assertIn(' rcvd="12 /M" ', lines[2])
        self.assertIn(" time=2021-03-13T18:00:12 ", lines[2])
        self.assertIn(' rcvd="@null" ', lines[3])
        self.assertTrue(lines[3].endswith(" own=S50B"), lines[3])
        self.assertIn(' call="K1ABC#" ', lines[4])
        self.assertIn(" rst_rcvd=579", lines[4])
        self.assertNotIn("own=", lines[4])
        self.assertEqual(lines[5:], [""])

    def test_a_log_no_script_can_carry_or_without_a_qso_stops_the_command(self):
        cases = [
            ("line-break.adi", b"<CALL:7>DL1\nABC <QSO_DATE:8>20210313 <TIME_ON:4>1200 <EOR>\n",
             r"line-break.adi:1: call= cannot be written"),
            ("quote.adi", b"<CALL:6>DL1ABC <QSO_DATE:8>20210313 <TIME_ON:4>1200 "
                          b'<SRX_STRING:5>"1 2" <EOR>\n', r"quote.adi:1: rcvd= cannot be written"),
            ("empty.log", b"", r"no QSO in log '.*empty.log': the file is empty"),
            ("header.log", b"START-OF-LOG: 3.0\nCALLSIGN: S50A\nEND-OF-LOG:\n",
             r"no QSO in log '.*header.log': no \"QSO:\" line"),
        ]
        for name, data, message in cases:
            with self.subTest(name):
                rc, out, err = run_host("script", host_path(self.file(name, data)))
                self.assertEqual(rc, 1, err)
                self.assertEqual(out, "")
                self.assertRegex(err, "^qvt-host: .*" + message)
                self.assertEqual(len(err.splitlines()), 1, err)

    def test_out_writes_the_script_to_a_file(self):
        log = REPO / "tests/scenarios/replay-adif/log.adi"
        rc, out, _ = run_host("script", host_path(log))
        self.assertEqual(rc, 0)
        rc, written, err = run_host("script", host_path(log), "--out",
                                    host_path(self.folder / "script.txt"))
        self.assertEqual((rc, written), (0, ""), err)
        self.assertEqual((self.folder / "script.txt").read_bytes(), out.encode("latin-1"))


CALLS = [
    # call as typed, the answer
    ("DL1ABC", "call=DL1ABC prefix=DL1 country=DL"),
    ("dl1abc/p", "call=dl1abc/p prefix=DL1 country=DL"),
    ("VE3AA/QRP", "call=VE3AA/QRP prefix=VE3 country=VE"),
    ("K1ABC/MM", "call=K1ABC/MM prefix=K1 country="),
    ("G4XYZ/AM", "call=G4XYZ/AM prefix=G4 country="),
    ("PA/OH2A", "call=PA/OH2A prefix=PA0 country=PA"),
    ("OH2A/PA", "call=OH2A/PA prefix=PA0 country=PA"),
    ("KH6/K1ZZ", "call=KH6/K1ZZ prefix=KH6 country=KH6"),
    ("HK0/DL1AB", "call=HK0/DL1AB prefix=HK0 country=HK0/a"),
    ("W1AW/4", "call=W1AW/4 prefix=W4 country=K"),
    ("UA1ABC/9", "call=UA1ABC/9 prefix=UA9 country=UA9"),
    ("RAEM", "call=RAEM prefix=RA0 country=UA9"),
    ("1A0KM", "call=1A0KM prefix=1A0 country=1A0"),
    ("IT9ABC", "call=IT9ABC prefix=IT9 country=I"),
    ("LY1000A", "call=LY1000A prefix=LY1000 country=LY"),
    ("K1ABC\r", "call=K1ABC prefix=K1 country=K"),
    ("", "call= prefix= country="),
    ("  dl1abc ", 'call="  dl1abc " prefix=DL1 country=DL'),
    ("@null", 'call="@null" prefix="@N0" country='),
    ("#", 'call="#" prefix="#0" country='),
    ("K1\0ABC", "call=K1 prefix=K1 country=K"),  # a host passes C strings
    ("???", "call=??? prefix=??0 country="),
    ("/", "call=/ prefix= country="),
    ('"A B', 'error="call= cannot be written: '),
    ("A\rB", 'error="call= cannot be written: '),
]


class Calls(host.FolderCase):
    def test_a_table_of_calls(self):
        text = "".join(call + "\n" for call, _ in CALLS) + "W1AW"  # no line end at the end
        rc, out, err = run_host("calls", stdin=text.encode("latin-1"))
        self.assertEqual(rc, 0, err)
        answers = out.split("\n")
        self.assertEqual(len(answers), len(CALLS) + 2, out)
        for (call, expected), answer in zip(CALLS, answers):
            with self.subTest(call=call):
                if expected.startswith("error="):
                    self.assertTrue(answer.startswith(expected), answer)
                else:
                    self.assertEqual(answer, expected)
        self.assertEqual(answers[-2:], ["call=W1AW prefix=W1 country=K", ""])

    def test_a_long_line_and_no_input(self):
        long_call = "DL1" + "A" * 100000
        rc, out, err = run_host("calls", stdin=(long_call + "\n").encode())
        self.assertEqual((rc, out), (0, f"call={long_call} prefix=DL1 country=DL\n"), err)
        self.assertEqual(run_host("calls", stdin=b"")[:2], (0, ""))

    def test_each_answer_comes_before_the_next_call(self):
        process = subprocess.Popen(host.EMULATOR + [host.HOST, "calls"], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            for call, expected in CALLS[:3]:
                process.stdin.write(call.encode() + b"\n")
                process.stdin.flush()
                ready, _, _ = select.select([process.stdout], [], [], 60)
                self.assertTrue(ready, f"no answer to {call} while the input stays open")
                self.assertEqual(process.stdout.readline().decode().rstrip("\r\n"), expected)
        finally:
            process.stdin.close()
            process.wait(timeout=60)
            process.stdout.close()
            process.stderr.close()
        self.assertEqual(process.returncode, 0)


class Usage(host.FolderCase):
    def test_bad_usage_and_help(self):
        log = host_path(REPO / "tests/scenarios/replay-adif/log.adi")
        cases = [
            (["script"], 2, "script needs a log"),
            (["script", log, log], 2, "script takes one log"),
            (["script", log, "--start", "2021-03-13"], 2, "--start takes YYYY-MM-DDTHH:MM"),
            (["script", log, "--cty"], 2, "--cty needs a value"),
            (["script", log, "--plugin", "x"], 2, "script has no option '--plugin'"),
            (["calls", "extra"], 2, "calls has no argument 'extra'"),
            (["calls", "--cty"], 2, "--cty needs a value"),
            (["calls", "--cty", host_path(self.folder / "missing.dat")], 1,
             "cannot read the country file"),
            (["script", log, "--cty", host_path(self.folder / "missing.dat")], 1,
             "cannot read the country file"),
            (["script", host_path(self.folder / "missing.log")], 1, "cannot read log"),
        ]
        for args, status, message in cases:
            with self.subTest(args=args[:1] + args[2:]):
                rc, out, err = run_host(*args, stdin=b"K1ABC\n")
                self.assertEqual(rc, status, err)
                self.assertEqual(out, "")
                self.assertIn(message, err)
        for args, text in ((["script", "--help"], "usage: qvt-host script LOG"),
                           (["calls", "--help"], "usage: qvt-host calls"),
                           (["--help"], "script LOG"), (["--help"], "  calls ")):
            rc, out, _ = run_host(*args)
            self.assertEqual(rc, 0)
            self.assertIn(text, out)


if __name__ == "__main__":
    host.main()
