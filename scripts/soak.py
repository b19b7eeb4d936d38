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

The stream itself is scripts/soak_stream.py's; the multiplier prefix and country of its calls
come from the native qvt-host (`qvt-host calls`; --native-host, else $QVT_HOST, else
build/native/bin/qvt-host).
"""

from __future__ import annotations

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import host_script  # noqa: E402  (the call look-up)
from soak_stream import (HOST_CALLS, ID_MEMBER, OPERATOR, Chunk, load_calls,  # noqa: E402,F401
                         write_chunk)

ROOT = Path(__file__).resolve().parent.parent

# What the judge reads in the answers of a run.
ANSWER_RE = re.compile(r"^(reset|add|remove|check|exchange|exchcount|html|sets|result) -> ")
MEMBER_CHECK_RE = re.compile(r'^toggle "Setup QVT" id=1018 -> (\S+)', re.M)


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


def run_chunk(number: int, args, lookup, calls) -> tuple[Chunk, Verdict]:
    chunk = write_chunk(args.seed, number, args.unload, lookup, calls)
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
    lookup = host_script.CallLookup(args.cty, args.native_host)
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
        chunk, verdict = run_chunk(number, args, lookup, calls)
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
    lookup.close()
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
        p.add_argument("--native-host", help="the native qvt-host: the calls' prefixes and "
                       "countries, and the native replay (default: $QVT_HOST, else "
                       "build/native/bin/qvt-host)")
    run_parser = sub.choices["run"]
    run_parser.add_argument("--minutes", type=float, default=2.0)
    run_parser.add_argument("--keep", default=str(ROOT / "build/win32/artifacts/soak"))
    run_parser.add_argument("--verbose", action="store_true", help="a line per chunk")
    run_parser.add_argument("--keep-all", action="store_true",
                            help="keep the evidence of chunks that passed too")
    build = ROOT / "build"
    run_parser.add_argument("--wine-host", type=Path, default=build / "win32/bin/qvt-host.exe")
    run_parser.add_argument("--wine-plugin", type=Path, default=build / "win32/bin/QVT.dll")
    run_parser.add_argument("--native-plugin", type=Path, default=build / "native/bin/libqvt.so")
    args = parser.parse_args()
    args.native_host = host_script.native_host(args.native_host)
    if args.command == "generate":
        lookup = host_script.CallLookup(args.cty, args.native_host)
        chunk = write_chunk(args.seed, args.chunk or 0, args.unload, lookup, load_calls(args.calls))
        lookup.close()
        sys.stdout.write("\n".join(chunk.lines) + "\n")
        return 0
    args.keep = str(Path(args.keep) / args.seed)
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
