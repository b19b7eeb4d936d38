#!/usr/bin/env python3
"""Opens report pages of `qvt-host replay --report` in headless Chromium, as an operator would,
and checks each: no script error, no request leaves the file, every chart has drawn (a canvas
of some size with pixels that are not background), the tables hold the figures of the result
text qvt-host printed beside it, and the tables are there without scripts too. Saves a PNG of
each page.

usage: browser_check.py [--browser PATH] [--shot-height PX] REPORT.html=RESULT.txt=SHOT.png...

Drives the browser through its DevTools protocol with the standard library only (a minimal
WebSocket client), so it needs nothing but Python and the distribution's chromium.
"""
import argparse
import base64
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
from pathlib import Path

MIN_INK = 0.01  # at least this share of a chart's pixels drawn
MIN_COLOUR = 0.005  # and, when it has figures, this share of its plot in colour (bars, lines)


class DevTools:
    """One page target over a WebSocket: commands with ids, events kept in order."""

    def __init__(self, url):
        m = re.match(r"ws://([^:/]+):(\d+)(/.*)", url)
        self.sock = socket.create_connection((m.group(1), int(m.group(2))), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {m.group(3)} HTTP/1.1\r\nHost: {m.group(1)}:{m.group(2)}\r\n"
                           "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
                           ).encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise RuntimeError("the browser closed the DevTools connection")
            head += chunk
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise RuntimeError("no WebSocket: " + head.decode(errors="replace"))
        self.next_id = 0
        self.events = []

    def _read(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise RuntimeError("the browser closed the DevTools connection")
            data += chunk
        return data

    def _send_frame(self, opcode, payload):
        header = bytes([0x80 | opcode])
        n = len(payload)
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def _receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            n = second & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            opcode = first & 0x0F
            if opcode == 9:  # ping
                self._send_frame(10, payload)
                continue
            if opcode == 8:
                raise RuntimeError("the browser closed the DevTools connection")
            message += payload
            if first & 0x80:
                return json.loads(message)

    def call(self, method, **params):
        self.next_id += 1
        self._send_frame(1, json.dumps({"id": self.next_id, "method": method,
                                        "params": params}).encode())
        while True:
            message = self._receive()
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def wait_for(self, method, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            for i, event in enumerate(self.events):
                if event.get("method") == method:
                    return self.events.pop(i)
            self.events.append(self._receive())
        raise RuntimeError(f"no {method} within {timeout} s")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("evaluation failed: " + json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")


# What the page shows, read in the page itself.
PAGE_FIGURES = r"""
(async () => {
  // Two frames: whatever the charts draw after the load event is on the canvas then.
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
  const cells = tr => [...tr.children].map(c => c.textContent.trim());
  // Pixels of a canvas region: drawn (not transparent, not white) and in colour (axes, grid
  // and labels are grey; bars and lines have colour).
  const count = (c, x, y, w, h) => {
    let drawn = 0, colour = 0;
    if (w < 1 || h < 1) return {drawn, colour, pixels: 0};
    const data = c.getContext('2d').getImageData(x, y, w, h).data;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i + 3] === 0) continue;
      const hi = Math.max(data[i], data[i + 1], data[i + 2]);
      const lo = Math.min(data[i], data[i + 1], data[i + 2]);
      if (lo < 250) drawn++;
      if (hi - lo > 60) colour++;
    }
    return {drawn, colour, pixels: w * h};
  };
  const charts = [...document.querySelectorAll('canvas')].map(c => {
    const box = c.getBoundingClientRect();
    const whole = count(c, 0, 0, c.width, c.height);
    const chart = typeof Chart !== 'undefined' ? Chart.getChart(c) : undefined;
    // The plot area alone: the legend's colour swatches do not count there.
    const a = chart ? chart.chartArea : {left: 0, top: 0, right: 0, bottom: 0};
    const plot = count(c, Math.round(a.left), Math.round(a.top), Math.round(a.right - a.left),
                       Math.round(a.bottom - a.top));
    return { id: c.id, width: box.width, height: box.height, pixels: whole.pixels,
             ink: whole.drawn, plotPixels: plot.pixels, colour: plot.colour,
             chart: !!chart,
             figures: !!chart && chart.data.datasets.some(d => d.data.some(p => p.y !== null)) };
  });
  const rows = sel => [...document.querySelectorAll(sel + ' tr')].slice(1).map(cells);
  return {
    charts: charts,
    result: rows('#result'),
    score: (document.getElementById('score') || {}).textContent || null,
    rates: (document.getElementById('rates') || {}).textContent || null,
    multipliers: [...document.querySelectorAll('table.multipliers')].map(
        t => [t.dataset.band, t.querySelectorAll('tr').length - 1]),
    dupes: rows('#dupes').length,
    bad: rows('#bad-qsos').length,
    height: document.documentElement.scrollHeight
  };
})()
"""


# Where to point at a chart: the middle of its plot area, in the viewport (it is scrolled there);
# and where the chart is on the page, for a picture.
CHART_MIDDLE = r"""
(id => {
  const canvas = document.getElementById(id);
  canvas.scrollIntoView({block: 'center'});
  const box = canvas.getBoundingClientRect();
  const area = Chart.getChart(canvas).chartArea;
  return {x: box.left + (area.left + area.right) / 2, y: box.top + (area.top + area.bottom) / 2,
          left: box.left + scrollX, top: box.top + scrollY, width: box.width, height: box.height};
})
"""

# What the chart's tooltip shows now.
TOOLTIP = r"""
(id => {
  const tip = Chart.getChart(document.getElementById(id)).tooltip;
  return {active: tip.getActiveElements().length,
          lines: [].concat(tip.title || [], ...(tip.body || []).map(b => b.lines), tip.footer || [])};
})
"""


def hover(tools, chart_id, shot):
    """Points the mouse at a chart as an operator would; answers what its tooltip says."""
    spot = tools.evaluate(f"{CHART_MIDDLE}({json.dumps(chart_id)})")
    tools.call("Input.dispatchMouseEvent", type="mouseMoved", x=spot["x"], y=spot["y"])
    tools.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
    tip = tools.evaluate(f"{TOOLTIP}({json.dumps(chart_id)})")
    if shot:
        picture = tools.call("Page.captureScreenshot", format="png", clip={
            "x": spot["left"], "y": spot["top"], "width": spot["width"],
            "height": spot["height"], "scale": 1})
        Path(shot).write_bytes(base64.b64decode(picture["data"]))
    return tip


def result_figures(path):
    """The plain result text's rows, score line and rate lines, as the plug-in wrote them."""
    lines = Path(path).read_bytes().decode("latin-1").split("\r\n")
    rows = [[c.strip() for c in l.split("\t")] for l in lines[3:] if "\t" in l]
    score = next(l for l in lines if l.startswith("Score: "))
    rates = [l for l in lines if l.startswith(("Last QSO points:", "QSO rate:", "Points rate:"))]
    return rows, score, rates


def check_page(tools, report, result, shot, shot_height):
    problems = []
    tools.events.clear()
    tools.call("Emulation.setScriptExecutionDisabled", value=False)
    tools.call("Page.navigate", url=Path(report).resolve().as_uri())
    tools.wait_for("Page.loadEventFired")
    seen = tools.evaluate(PAGE_FIGURES)
    for event in tools.events:
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.exceptionThrown":
            problems.append("script error: " + json.dumps(params["exceptionDetails"])[:400])
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            problems.append("console error: " + json.dumps(params.get("args"))[:400])
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            problems.append("browser error: " + params["entry"].get("text", "")[:400])
        elif method == "Network.requestWillBeSent":
            url = params["request"]["url"]
            if not url.startswith(("file:", "data:", "about:")):
                problems.append("the page asks the network for " + url)

    if len(seen["charts"]) != 3:
        problems.append(f"{len(seen['charts'])} charts, expected 3")
    for chart in seen["charts"]:
        if not chart["chart"]:
            problems.append(f"{chart['id']}: no chart on the canvas")
        if chart["width"] < 200 or chart["height"] < 100:
            problems.append(f"{chart['id']}: {chart['width']}x{chart['height']} px")
        if chart["pixels"] == 0 or chart["ink"] < MIN_INK * chart["pixels"]:
            problems.append(f"{chart['id']}: nothing drawn ({chart['ink']} of "
                            f"{chart['pixels']} pixels)")
        if chart["figures"] and chart["colour"] < MIN_COLOUR * chart["plotPixels"]:
            problems.append(f"{chart['id']}: no bars or lines drawn ({chart['colour']} of "
                            f"{chart['plotPixels']} pixels of the plot in colour)")

    rows, score, rates = result_figures(result)
    shown = [[c for c in row if c] for row in seen["result"]]
    if shown != rows:
        problems.append(f"result table {shown} differs from the result text {rows}")
    if seen["score"] != score:
        problems.append(f"score {seen['score']!r}, the result text says {score!r}")
    if rates and seen["rates"] != "; ".join(rates):
        problems.append(f"rates {seen['rates']!r}, the result text says {rates!r}")
    by_band = {row[0]: row for row in rows}
    for band, count in seen["multipliers"]:
        if band not in by_band or str(count) != by_band[band][3]:
            problems.append(f"{count} multipliers listed on {band}, the result text says "
                            f"{by_band.get(band)}")
    if "Dupe" in by_band and str(seen["dupes"]) != by_band["Dupe"][1]:
        problems.append(f"{seen['dupes']} dupes listed, the result text says {by_band['Dupe']}")
    if "Bad QSO" in by_band and str(seen["bad"]) != by_band["Bad QSO"][1]:
        problems.append(f"{seen['bad']} bad QSOs listed, the result text says "
                        f"{by_band['Bad QSO']}")

    # Hovering shows the figures of the bars or points there (a picture of the first).
    for n, chart in enumerate(seen["charts"]):
        if not chart["figures"]:
            continue  # nothing to point at: a log without QSOs, say
        tip = hover(tools, chart["id"], shot.replace(".png", "-hover.png") if n == 0 else None)
        if not tip["active"] or not any(re.search(r"\d", line) for line in tip["lines"]):
            problems.append(f"{chart['id']}: hovering shows no figures ({tip})")
    tools.evaluate("window.scrollTo(0, 0)")

    height = min(seen["height"], shot_height)
    picture = tools.call("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                         clip={"x": 0, "y": 0, "width": 1200, "height": height, "scale": 1})
    Path(shot).parent.mkdir(parents=True, exist_ok=True)
    Path(shot).write_bytes(base64.b64decode(picture["data"]))

    # Without scripts the tables still tell everything.
    tools.call("Emulation.setScriptExecutionDisabled", value=True)
    tools.call("Page.navigate", url=Path(report).resolve().as_uri())
    tools.wait_for("Page.loadEventFired")
    plain_rows = tools.evaluate(
        "[...document.querySelectorAll('#result tr')].length - 1")
    if plain_rows != len(seen["result"]):
        problems.append(f"without scripts the result table has {plain_rows} rows")
    return problems


def start_browser(browser, profile):
    command = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
               "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--hide-scrollbars", "--remote-debugging-port=0",
               f"--user-data-dir={profile}", "--window-size=1200,900", "about:blank"]
    # A session of its own: the browser's helper processes end with it.
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               text=True, start_new_session=True)
    deadline = time.time() + 60
    while time.time() < deadline:
        line = process.stderr.readline()
        if not line and process.poll() is not None:
            break
        m = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
        if m:
            # Keep reading its messages so that a full pipe never stalls the browser.
            threading_drain(process.stderr)
            return process, int(m.group(1))
    stop_browser(process)
    raise RuntimeError("the browser did not start")


def stop_browser(process):
    """Ends the browser and every helper process it started (its session)."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def threading_drain(stream):
    import threading
    threading.Thread(target=lambda: [None for _ in stream], daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--browser", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--shot-height", type=int, default=5000)
    parser.add_argument("pages", nargs="+", help="REPORT.html=RESULT.txt=SHOT.png")
    args = parser.parse_args()

    failed = 0
    profile = tempfile.mkdtemp(prefix="qvt-browser-")
    process = None
    try:
        process, port = start_browser(args.browser, profile)
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        tools = DevTools(page["webSocketDebuggerUrl"])
        for domain in ("Page", "Runtime", "Log", "Network"):
            tools.call(domain + ".enable")
        tools.call("Emulation.setDeviceMetricsOverride", width=1200, height=900,
                   deviceScaleFactor=1, mobile=False)
        for entry in args.pages:
            report, result, shot = entry.split("=")
            problems = check_page(tools, report, result, shot, args.shot_height)
            status = "ok" if not problems else "FAILED"
            print(f"{status}: {report} (screenshot {shot})")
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
