#!/usr/bin/env python3
"""qvt-host never reports success when it failed: a log that yields no QSO, a country file that
cannot serve, an output it cannot write. Each stops the command with a non-zero exit status
and one line on standard error, before the plug-in writes anything; a log with CR-only line
ends is read like any other.

  host_failures_test.py QVT_HOST PLUGIN WORK --prefix=[Z:] [EMULATOR...]   (host_under_test.py)
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import host_under_test as host  # noqa: E402
from host_under_test import path as host_path  # noqa: E402

CABRILLO = (
    "START-OF-LOG: 3.0\r\n"
    "CALLSIGN: QQ1A\r\n"
    "QSO: 14080 RY 2021-03-13 1200 QQ1A 599 001 DL1ABC 599 005\r\n"
    "QSO: 7040 RY 2021-03-13 1300 QQ1A 599 002 K1AB 599 017\r\n"
    "QSO: 1840 RY 2021-03-13 1310 QQ1A 599 003 K1AC 599 018\r\n"
    "END-OF-LOG:\r\n")


def run_host(*args, stdout=subprocess.PIPE):
    return host.run("--plugin", host_path(host.PLUGIN), *args, stdout=stdout)


class Case(host.FolderCase):
    def setUp(self):
        super().setUp()
        self.dir = self.folder / "host"

    def folder_files(self):
        if not self.dir.exists():
            return []
        return sorted(p.relative_to(self.dir).as_posix() for p in self.dir.rglob("*")
                      if p.is_file())

    def assert_fails(self, rc, err, message):
        self.assertEqual(rc, 1, err)
        self.assertEqual(len(err.splitlines()), 1, err)
        self.assertRegex(err, message)


class Logs(Case):
    def test_a_log_that_yields_no_qso_stops_before_the_plug_in_writes(self):
        adif_without_eor = b"<CALL:6>DL1ABC <QSO_DATE:8>20210313 <TIME_ON:4>1200\r\n"
        cases = [
            ("empty.log", b"", "the file is empty"),
            ("garbage.log", bytes(range(256)) * 8, "it is not a text file"),
            ("utf16.log", CABRILLO.encode("utf-16"), "it is UTF-16 text"),
            ("utf16-no-mark.log", CABRILLO.encode("utf-16-le"), "it is UTF-16 text"),
            ("no-eor.adi", adif_without_eor,
             re.escape("no ADIF record ended by <EOR> (line 1: record without <EOR>")),
            ("header-only.log", b"START-OF-LOG: 3.0\r\nCALLSIGN: QQ1A\r\nEND-OF-LOG:\r\n",
             'no "QSO:" line'),
            ("unreadable.log", b"QSO: 14080 RY 2021-02-30 1200 QQ1A 599 1 DL1ABC 599 5\r\n"
                               b"QSO: 14080 RY\r\n",
             re.escape("none of its 2 QSO lines can be read (line 1: unreadable date")),
        ]
        for name, data, why in cases:
            with self.subTest(name):
                log = self.file(name, data)
                rc, out, err = run_host("--dir", host_path(self.dir), "replay", host_path(log))
                self.assert_fails(rc, err, r"^qvt-host: no QSO in log '.*" + re.escape(name)
                                  + "': " + why)
                self.assertEqual(out, "")
                # No reset: no bad-QSO file named from a contest end that does not exist.
                self.assertEqual(self.folder_files(), [])

    def test_a_log_that_cannot_be_read_is_named(self):
        (self.folder / "a-folder.log").mkdir()
        for name in ("missing.log", "a-folder.log"):
            with self.subTest(name):
                rc, _, err = run_host("--dir", host_path(self.dir), "replay",
                                      host_path(self.folder / name))
                self.assert_fails(rc, err, r"^qvt-host: cannot read log '.*" + re.escape(name)
                                  + "': .+")

    def test_every_line_end_replays_the_same(self):
        results = {}
        for name, end in (("crlf", "\r\n"), ("lf", "\n"), ("cr", "\r")):
            log = self.file(name + ".log", CABRILLO.replace("\r\n", end).encode("ascii"))
            rc, out, err = run_host("--dir", host_path(self.folder / name), "replay",
                                    host_path(log), "--host-version", "2.18")
            self.assertEqual(rc, 0, err)
            self.assertIn("3 QSO lines (0 unreadable", err)
            results[name] = out
        self.assertIn("Total\t 2\t", results["crlf"])
        self.assertEqual(results["lf"], results["crlf"])
        self.assertEqual(results["cr"], results["crlf"])


class CountryFile(Case):
    def test_a_country_file_that_cannot_serve_stops_the_replay(self):
        log = self.file("log.log", CABRILLO.encode("ascii"))
        (self.folder / "a-folder.dat").mkdir()
        cases = [
            ("missing.dat", None, "cannot read the country file '.*missing.dat': .+"),
            ("a-folder.dat", None, "cannot read the country file '.*a-folder.dat': .+"),
            ("empty.dat", b"", "the country file '.*empty.dat' holds no country "
                                + re.escape("(it is empty)")),
            ("garbage.dat", bytes(range(1, 256)) * 4,
             "the country file '.*garbage.dat' holds no country"),
            ("adif.dat", b"<CALL:4>K1AB <EOR>\r\n", "the country file '.*adif.dat' holds no country"),
        ]
        for name, data, message in cases:
            with self.subTest(name):
                cty = self.folder / name if data is None else self.file(name, data)
                rc, out, err = run_host("--dir", host_path(self.dir), "replay", host_path(log),
                                        "--cty", host_path(cty))
                self.assert_fails(rc, err, "^qvt-host: " + message)
                self.assertEqual(out, "")
                self.assertEqual(self.folder_files(), [])


class Outputs(Case):
    def test_a_result_that_cannot_be_written_fails_the_replay(self):
        log = self.file("log.log", CABRILLO.encode("ascii"))
        (self.folder / "taken").mkdir()
        for name, out in (("a folder in the way", self.folder / "taken"),
                          ("a missing folder", self.folder / "missing" / "result.txt")):
            with self.subTest(name):
                rc, _, err = run_host("--dir", host_path(self.dir), "replay", host_path(log),
                                      "--host-version", "2.18", "--out", host_path(out))
                self.assert_fails(rc, err, r"^qvt-host: cannot write the result text '.*': .+")
        self.assertTrue((self.folder / "taken").is_dir())
        # No temporary file is left beside the result.
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()),
                         ["host", "log.log", "taken"])

    def test_the_host_settings_file_that_cannot_be_written_stops_before_the_reset(self):
        log = self.file("log.log", CABRILLO.encode("ascii"))
        (self.dir / "Kelvo2.ini").mkdir(parents=True)
        rc, _, err = run_host("--dir", host_path(self.dir), "replay", host_path(log),
                              "--host-version", "2.18")
        self.assert_fails(rc, err, r"^qvt-host: cannot write the host's settings file "
                                   r"'Kelvo2.ini': .+")
        self.assertFalse(any(name.startswith("BadQSO") for name in self.folder_files()))

    def test_standard_output_that_cannot_be_written_fails(self):
        if not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full")
        log = self.file("log.log", CABRILLO.encode("ascii"))
        script = self.file("script.txt", b"exchcount\n")
        for command, what in ((["replay", host_path(log), "--host-version", "2.18"],
                               "the result text"),
                              (["run", host_path(script)], "the answers")):
            with self.subTest(command[0]), open("/dev/full", "wb") as full:
                rc, _, err = run_host("--dir", host_path(self.dir), *command, stdout=full)
                self.assertEqual(rc, 1, err)
                self.assertRegex(err, "qvt-host: cannot write " + what + " to standard output\n$")

    def test_script_outputs_that_cannot_be_written_stop_the_run(self):
        cases = [
            ("result out=", "result out=taken\n", "result: cannot write 'taken': .+"),
            ("host-version", "host-version value=2.18\n",
             "host-version: cannot write 'Kelvo2.ini': .+"),
        ]
        for name, line, message in cases:
            with self.subTest(name):
                shutil.rmtree(self.dir, ignore_errors=True)
                (self.dir / "taken").mkdir(parents=True)
                (self.dir / "Kelvo2.ini").mkdir()
                script = self.file("script.txt", ("exchcount\n" + line + "exchcount\n").encode())
                rc, out, err = run_host("--dir", host_path(self.dir), "run", host_path(script))
                self.assert_fails(rc, err, r"^.*script.txt:2: " + message)
                self.assertEqual(out.replace("\r\n", "\n"), "exchcount -> 1\n")
                self.assertTrue((self.dir / "taken").is_dir())

    def test_show_names_what_it_cannot_read(self):
        script = self.file("script.txt", b"show file=Plugins\nshow file=none.txt\n")
        rc, out, err = run_host("--dir", host_path(self.dir), "run", host_path(script))
        self.assertEqual(rc, 0, err)
        self.assertRegex(out.replace("\r\n", "\n"),
                         r"^show Plugins -> unreadable: .+\nshow none.txt -> missing\n$")


if __name__ == "__main__":
    host.main()
