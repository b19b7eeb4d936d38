#!/usr/bin/env python3
"""Makes the operator's guide GUIDE.html from docs/guide.html: one self-contained file, the
screenshots inlined as data URIs, the version filled in. Parts between <!--qvt-report--> and
<!--/qvt-report--> describe qvt-report.exe and the page the plug-in writes with it: kept with
--with-report, left out otherwise.

usage: make-guide.py [--with-report] VERSION OUT.html [TEMPLATE]
"""
import argparse
import base64
import re
import sys
from pathlib import Path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--with-report", action="store_true")
    parser.add_argument("version")
    parser.add_argument("out")
    parser.add_argument("template", nargs="?",
                        default=str(Path(__file__).resolve().parent.parent / "docs/guide.html"))
    args = parser.parse_args()
    template = Path(args.template)
    text = template.read_text(encoding="utf-8")
    if args.with_report:
        text = re.sub(r"<!--/?qvt-report-->", "", text)
    else:
        text = re.sub(r"<!--qvt-report-->.*?<!--/qvt-report-->\n?", "", text, flags=re.S)
    text = text.replace("@VERSION@", args.version)

    def inline(match):
        picture = template.parent / match.group(1)
        if not picture.is_file():
            sys.exit(f"make-guide: {template}: no picture {picture}")
        data = base64.b64encode(picture.read_bytes()).decode("ascii")
        return f'src="data:image/png;base64,{data}"'

    text = re.sub(r'src="([^":]+\.png)"', inline, text)
    if "@VERSION@" in text or re.search(r'src="(?!data:)', text):
        sys.exit("make-guide: something was left unfilled")
    out = Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    partial = out.with_name(out.name + ".partial")
    partial.write_bytes(text.encode("utf-8"))
    partial.replace(out)


if __name__ == "__main__":
    main()
