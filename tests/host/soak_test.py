#!/usr/bin/env python3
"""The soak's stream and its judging (scripts/soak.py), without Wine.

  soak_test.py QVT_HOST LIBQVT   (the native host and plug-in: the scripts must run there)
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import host_script  # noqa: E402
import soak  # noqa: E402

HOST = PLUGIN = ""
LOOKUP: host_script.CallLookup | None = None  # the calls' prefixes and countries, from HOST
CALLS = soak.load_calls(host_script.DEFAULT_CALLS)
CHUNKS = range(6)


def chunk(number, seed="test", unload=True):
    return soak.write_chunk(seed, number, unload, LOOKUP, CALLS)


def run_natively(lines, folder):
    script = Path(folder) / "script.txt"
    script.write_text("\n".join(lines) + "\n", encoding="latin-1")
    return subprocess.run([HOST, "--plugin", PLUGIN, "--dir", str(Path(folder) / "host"), "run",
                           str(script)], capture_output=True, text=True, encoding="latin-1",
                          timeout=120, check=False)


def command(line):
    return line.split(" ", 1)[0]


class Stream(unittest.TestCase):
    def test_a_seed_and_chunk_always_give_the_same_script(self):
        self.assertEqual(chunk(3).lines, chunk(3).lines)
        self.assertNotEqual(chunk(3).lines, chunk(4).lines)
        self.assertNotEqual(chunk(3).lines, chunk(3, seed="other").lines)

    def test_every_script_runs_through_the_host(self):
        # Off Windows the window and operator commands answer "-> none": the whole script, as
        # it goes to Wine, must be valid for qvt-host (its waits cut short).
        for number in CHUNKS:
            with self.subTest(chunk=number), tempfile.TemporaryDirectory() as folder:
                (Path(folder) / "host").mkdir()
                lines = ["wait ms=0" if command(l) == "wait" else l for l in chunk(number).lines]
                done = run_natively(lines, folder)
                self.assertEqual(done.returncode, 0, done.stderr[-2000:])

    def test_the_stream_mixes_every_kind_of_step(self):
        seen = set()
        for number in CHUNKS:
            for line in chunk(number).lines:
                seen.add(command(line))
                if line.startswith("host "):
                    seen.add(line.split(" ", 1)[1].split("=", 1)[0])
        for kind in ("add", "remove", "check", "result", "reset", "html", "unload", "load",
                     "click", "key", "move", "hover", "close", "answer", "fail", "freq", "call"):
            self.assertIn(kind, seen)
        resets = [l for n in CHUNKS for l in chunk(n).lines if l.startswith("reset ")]
        self.assertTrue(any("cabrillo=1" in l for l in resets))
        self.assertTrue(any("cabrillo=1" not in l for l in resets))

    def test_the_host_calls_nothing_while_the_library_is_freed_and_reports_its_log_after_a_load(self):
        for number in CHUNKS:
            calls = [l for l in chunk(number).lines if command(l) in soak.HOST_CALLS]
            freed = False
            for n, line in enumerate(calls):
                if command(line) == "unload":
                    freed = True
                elif command(line) == "load":
                    freed = False
                    rest = [command(l) for l in calls[n + 1:n + 3] if command(l) != "load"]
                    self.assertIn(rest[0] if rest[0] != "html" else rest[1], ("reset",), line)
                else:
                    self.assertFalse(freed, f"chunk {number}: '{line}' after an unload")

    def test_without_unload_the_host_keeps_the_library(self):
        for number in CHUNKS:
            commands = {command(l) for l in chunk(number, unload=False).lines}
            self.assertFalse(commands & {"unload", "load"})


class NativeReplay(unittest.TestCase):
    def test_the_operator_and_the_waits_are_left_out(self):
        c = chunk(0)
        native = soak.native_script(c, "")
        for line in native:
            self.assertNotIn(command(line), soak.OPERATOR + ("wait",))
        host_calls = [l for l in c.lines if command(l) in soak.HOST_CALLS]
        self.assertEqual(host_calls, [l for l in native if command(l) in soak.HOST_CALLS])

    def test_the_club_member_state_read_on_windows_is_stored_before_the_same_reset(self):
        reset = "reset call=QQ1A country=QQ start=2021-03-13T12:00 end=2021-03-14T11:59"
        toggle = 'toggle title="Setup QVT" id=1018'
        c = soak.Chunk(lines=[toggle, reset, toggle, reset, toggle, reset, toggle, reset])
        # A click the box never showed leaves the setting as it was.
        windows = ('toggle "Setup QVT" id=1018 -> 1\nreset -> 1\n'
                   'toggle "Setup QVT" id=1018 -> none\nreset -> 1\n'
                   'toggle "Setup QVT" id=1018 -> unchanged\nreset -> 1\n'
                   'toggle "Setup QVT" id=1018 -> 0\nreset -> 1\n')
        native = soak.native_script(c, windows)
        self.assertEqual([l.split(" ", 1)[0] if l.startswith("reset") else l for l in native],
                         ["setting key=I_Member value=1", "reset", "reset", "reset",
                          "setting key=I_Member value=0", "reset"])

    def test_a_cancelled_cabrillo_header_makes_a_plain_reset(self):
        line = "reset call=QQ1A country=QQ start=2021-03-13T12:00 end=2021-03-14T11:59"
        for answer, expected in (("ok", line + " cabrillo=1"), ("cancel", line)):
            with self.subTest(answer=answer):
                c = soak.Chunk(lines=[line + " cabrillo=1"], operator_answer=answer)
                self.assertEqual(soak.native_script(c, ""), [expected])


class Judging(unittest.TestCase):
    def folders(self, root, wine_files, native_files):
        for side, files in (("wine", wine_files), ("native", native_files)):
            for name, data in files.items():
                path = Path(root) / side / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(data)
        return Path(root)

    def test_results_bad_qso_file_and_cabrillo_log_must_be_byte_identical(self):
        same = {"result.txt": b"a\tb\r\n", "BadQSO_StatsKMNQ_14_03_2021.txt": b"x\r\n",
                "QQ1A.log": b"QSO\r\n"}
        cases = [
            ("identical", {}, {}, ""),
            ("the settings file is the operator's", {"Plugins/QVT.ini": b"DXCC=1"},
             {"Plugins/QVT.ini": b"DXCC=0"}, ""),
            ("one byte", {"result.txt": b"a\tb\n"}, {}, "result.txt: differs"),
            ("a file only on Windows", {"QQ1A_P.log": b""}, {}, "QQ1A_P.log: only on Windows"),
            ("a file only natively", {}, {"result-2.txt": b""}, "result-2.txt: only natively"),
        ]
        for name, wine_extra, native_extra, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                work = self.folders(root, {**same, **wine_extra}, {**same, **native_extra})
                self.assertEqual(soak.judge(work, "reset -> 1\n", "reset -> 1\n"), expected)

    def test_every_file_it_judges_is_judged_alone(self):
        # Each of the files a chunk leaves behind, differing on its own while every other file
        # and every answer agree, must be named: a judge that passes over any one of them fails
        # here. One byte changed, one line more, the file missing on either side.
        same = {"result.txt": b"\t   QVT Contest 13.03-14.03.2021 \r\nTotal\t 3\t 5\t 2\r\n",
                "result-2.txt": b"<html>3 * 2 = 6</html>",
                "BadQSO_StatsKMNQ_14_03_2021.txt":
                    b"QVT Contest UBN file\r\nQSO:  14080  RTTY  2021-03-14 0935  QQ1A"
                    b"  599  001  QQ2B  599  005   WRONG BAND !!!\r\n",
                "QQ1A.log": b"START-OF-LOG: 2.0\r\nQSO: 14080 RY 2021-03-14 0935 QQ1A\r\n"
                            b"END-OF-LOG:\r\n",
                "QQ1A_P.log": b"START-OF-LOG: 2.0\r\nEND-OF-LOG:\r\n"}
        changes = [
            ("one byte", lambda data: data[:-3] + bytes([data[-3] ^ 1]) + data[-2:]),
            ("one line more", lambda data: data + data[-14:]),
            ("emptied", lambda data: b""),
        ]
        for name in same:
            for change, alter in changes:
                with self.subTest(file=name, change=change), tempfile.TemporaryDirectory() as root:
                    work = self.folders(root, same, {**same, name: alter(same[name])})
                    self.assertEqual(soak.judge(work, "result -> -1\n", "result -> -1\n"),
                                     f"{name}: differs")
            for side, expected in (("wine", "only natively"), ("native", "only on Windows")):
                with self.subTest(file=name, missing=side), tempfile.TemporaryDirectory() as root:
                    rest = {k: v for k, v in same.items() if k != name}
                    work = self.folders(root, rest if side == "wine" else same,
                                        rest if side == "native" else same)
                    self.assertEqual(soak.judge(work, "result -> -1\n", "result -> -1\n"),
                                     f"{name}: {expected}")

    def test_the_answers_of_the_host_calls_must_agree(self):
        with tempfile.TemporaryDirectory() as root:
            work = self.folders(root, {}, {})
            windows = 'reset -> 1\nwindow "Setup QVT" -> visible\nadd -> 1\nunload -> module still mapped\ncheck -> 0\n'
            native = "reset -> 1\nadd -> 1\nunload -> module unmapped\ncheck -> 0\n"
            self.assertEqual(soak.judge(work, windows, native), "")
            self.assertEqual(soak.judge(work, windows, native.replace("check -> 0", "check -> 2")),
                             "answer 3: Windows 'check -> 0', native 'check -> 2'")
            self.assertEqual(soak.judge(work, windows, "reset -> 1\nadd -> 1\n"),
                             "answer 3: Windows 'check -> 0', native '(none)'")


if __name__ == "__main__":
    HOST, PLUGIN = sys.argv[1], sys.argv[2]
    LOOKUP = host_script.CallLookup(host_script.DEFAULT_CTY, HOST)
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
