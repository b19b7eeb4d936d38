"""The qvt-host executable that a Python test runs, named on the test's command line:

  TEST.py QVT_HOST PLUGIN WORK --prefix=[Z:] [EMULATOR...]

The Windows build runs under the emulator, which reaches the Linux files through the prefix Z:.
Each test case works in a fresh folder of its own under WORK.
"""

import shutil
import subprocess
import sys
import unittest
from pathlib import Path

HOST = PLUGIN = ""
WORK = Path()
PREFIX = ""
EMULATOR: list[str] = []


def path(local) -> str:
    """A file's path as qvt-host sees it."""
    return PREFIX + str(local)


def run(*args, stdin: bytes | None = None, stdout=subprocess.PIPE, timeout: float = 60):
    """qvt-host ARGS: the exit status, standard output and standard error (its line ends LF)."""
    done = subprocess.run(EMULATOR + [HOST] + list(args), input=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=timeout, check=False)
    err = done.stderr.decode("latin-1").replace("\r\n", "\n")
    out = done.stdout.decode("latin-1") if done.stdout is not None else ""
    return done.returncode, out, err


class FolderCase(unittest.TestCase):
    def setUp(self):
        self.folder = WORK / self.id().rsplit(".", 1)[-1]
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)

    def file(self, name, data: bytes) -> Path:
        local = self.folder / name
        local.write_bytes(data)
        return local


def main() -> None:
    """Takes the command line and runs the calling module's tests."""
    global HOST, PLUGIN, WORK, PREFIX, EMULATOR
    HOST, PLUGIN, WORK = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    PREFIX = sys.argv[4].split("=", 1)[1]
    EMULATOR = sys.argv[5:]
    unittest.main(module="__main__", argv=sys.argv[:1])
