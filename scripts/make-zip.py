#!/usr/bin/env python3
"""Packs a folder into a zip that is the same bytes whenever and wherever it is made: entries
in sorted order under one top folder, each dated SOURCE_DATE_EPOCH (UTC; the zip format starts
in 1980), with the same permissions (0644) and compression, and no extra fields.

usage: make-zip.py OUT.zip TOP-FOLDER-NAME FOLDER
"""
import os
import sys
import time
import zipfile
from pathlib import Path


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    out, top, folder = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # 1980-01-01 at the earliest
    files = sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file())
    if not files:
        sys.exit(f"make-zip: nothing in {folder}")
    partial = out.with_name(out.name + ".partial")
    with zipfile.ZipFile(partial, "w") as archive:
        for name in files:
            entry = zipfile.ZipInfo(f"{top}/{name}", date_time=stamp)
            entry.create_system = 3  # Unix, so that the permissions below are read
            entry.external_attr = 0o100644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, (folder / name).read_bytes(), compresslevel=9)
    partial.replace(out)


if __name__ == "__main__":
    main()
