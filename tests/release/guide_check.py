#!/usr/bin/env python3
"""Opens the operator's guide (GUIDE.html from scripts/make-guide.py) in headless Chromium and
checks that it shows every screenshot: each picture loaded (naturalWidth > 0) from inside the
file, none asked of the network, no script or browser error. Saves a PNG of the whole guide.

usage: guide_check.py [--browser PATH] GUIDE.html=SHOT.png...
"""
import argparse
import base64
import json
import shutil
import sys
import tempfile
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "report"))
from browser_check import DevTools, start_browser, stop_browser  # noqa: E402

PICTURES = r"""
(async () => {
  await Promise.all([...document.images].map(i => i.decode().catch(() => null)));
  return {
    pictures: [...document.images].map(i => ({
      alt: i.alt, inline: i.src.startsWith('data:image/png;base64,'), complete: i.complete,
      natural: [i.naturalWidth, i.naturalHeight],
      shown: [i.getBoundingClientRect().width, i.getBoundingClientRect().height]})),
    title: document.title,
    height: document.documentElement.scrollHeight
  };
})()
"""


def check_guide(tools, guide, shot):
    problems = []
    tools.events.clear()
    tools.call("Page.navigate", url=Path(guide).resolve().as_uri())
    tools.wait_for("Page.loadEventFired")
    seen = tools.evaluate(PICTURES)
    for event in tools.events:
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.exceptionThrown":
            problems.append("script error: " + json.dumps(params["exceptionDetails"])[:400])
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            problems.append("browser error: " + params["entry"].get("text", "")[:400])
        elif method == "Network.requestWillBeSent":
            url = params["request"]["url"]
            if not url.startswith(("file:", "data:", "about:")):
                problems.append("the guide asks the network for " + url)
    if len(seen["pictures"]) < 5:
        problems.append(f"{len(seen['pictures'])} pictures, expected the 5 screenshots")
    for picture in seen["pictures"]:
        if not picture["inline"]:
            problems.append(f"{picture['alt']!r}: not inside the file")
        if not picture["complete"] or picture["natural"][0] == 0:
            problems.append(f"{picture['alt']!r}: not loaded ({picture['natural']})")
        if picture["shown"][0] < 100 or picture["shown"][1] < 50:
            problems.append(f"{picture['alt']!r}: shown at {picture['shown']} px")
    picture = tools.call("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                         clip={"x": 0, "y": 0, "width": 1000,
                               "height": min(seen["height"], 12000), "scale": 1})
    Path(shot).parent.mkdir(parents=True, exist_ok=True)
    Path(shot).write_bytes(base64.b64decode(picture["data"]))
    return problems, seen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--browser", default=shutil.which("chromium") or "chromium")
    parser.add_argument("guides", nargs="+", help="GUIDE.html=SHOT.png")
    args = parser.parse_args()
    failed = 0
    profile = tempfile.mkdtemp(prefix="qvt-guide-")
    process = None
    try:
        process, port = start_browser(args.browser, profile)
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        tools = DevTools(page["webSocketDebuggerUrl"])
        for domain in ("Page", "Runtime", "Log", "Network"):
            tools.call(domain + ".enable")
        tools.call("Emulation.setDeviceMetricsOverride", width=1000, height=900,
                   deviceScaleFactor=1, mobile=False)
        for entry in args.guides:
            guide, shot = entry.split("=")
            problems, seen = check_guide(tools, guide, shot)
            print(f"{'ok' if not problems else 'FAILED'}: {guide}: {seen['title']!r}, "
                  f"{len(seen['pictures'])} pictures shown (screenshot {shot})")
            for problem in problems:
                print("  " + problem)
            failed += bool(problems)
    finally:
        if process is not None:
            stop_browser(process)
        shutil.rmtree(profile, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
