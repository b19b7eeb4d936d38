#!/usr/bin/env python3
"""Opens contest pages in headless Chromium, as an operator would, case by case from a manifest
(JSON: a list of {"name", "page", "shot", and optional "result" (the plug-in's result text of
the same log through qvt-host), "width" (viewport), "expect": "page" | "empty" | "warning" |
"compare", "print" (print it to PDF too)}), and checks each: no script error, no request leaves
the file, every chart has drawn, no bar wider than its hour, every break's shading visible, no
point or label cut at the chart's edge, whole-number ticks on count axes, no overlapping time
labels, the page no wider than the viewport, every chart colour 3:1 or more on white, the tables
hold the figures of the plug-in's result text, no chart box without scripts, the folded
sections printed. Saves a PNG of each page (and the PDF where printed).

usage: browser_check.py [--browser PATH] [--shot-height PX] MANIFEST.json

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
import threading
import time
import urllib.request
import zlib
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


# What the page shows and how its charts are drawn, read in the page itself.
PAGE_FIGURES = r"""
(async () => {
  // Two frames: whatever the charts draw after the load event is on the canvas then.
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
  const cells = tr => [...tr.children].map(c => c.textContent.trim());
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
  const luminance = hex => {
    const m = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(hex);
    if (!m) return null;
    const f = c => { c /= 255; return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * f(parseInt(m[1], 16)) + 0.7152 * f(parseInt(m[2], 16)) + 0.0722 * f(parseInt(m[3], 16));
  };
  const problems = [];
  const charts = [...document.querySelectorAll('canvas')].map(c => {
    const box = c.getBoundingClientRect();
    const whole = count(c, 0, 0, c.width, c.height);
    const chart = typeof Chart !== 'undefined' ? Chart.getChart(c) : undefined;
    const a = chart ? chart.chartArea : {left: 0, top: 0, right: 0, bottom: 0};
    const plot = count(c, Math.round(a.left), Math.round(a.top), Math.round(a.right - a.left),
                       Math.round(a.bottom - a.top));
    const info = { id: c.id, width: box.width, height: box.height, pixels: whole.pixels,
                   ink: whole.drawn, plotPixels: plot.pixels, colour: plot.colour, chart: !!chart,
                   figures: !!chart && chart.data.datasets.some(d => d.data.some(p => p.y !== null)),
                   points: chart ? chart.data.datasets.reduce((n, d) => n + d.data.length, 0) : 0 };
    if (!chart) return info;
    const x = chart.scales.x;
    // Bars: none wider than the hour it stands for.
    if (chart.config.type === 'bar') {
      const hour = Math.abs(x.getPixelForValue(x.min + 3600) - x.getPixelForValue(x.min));
      chart.data.datasets.forEach((d, i) => chart.getDatasetMeta(i).data.forEach(bar => {
        if (bar.width > hour + 0.5) problems.push(`${c.id}: a bar ${bar.width.toFixed(1)} px wide on ${hour.toFixed(1)} px hours`);
      }));
    }
    // Breaks: each has its shading, at least 2 px wide, inside the plot.
    if (typeof QVT_REPORT !== 'undefined' && QVT_REPORT && c.id.startsWith('chart-') && !c.id.startsWith('chart-compare')) {
      const marks = chart.$qvtBreaks || [];
      if (marks.length !== QVT_REPORT.breaks.length)
        problems.push(`${c.id}: ${marks.length} breaks shaded of ${QVT_REPORT.breaks.length}`);
      for (const m of marks) {
        if (m.right - m.left < 2 || m.left < a.left - 1 || m.right > a.right + 1)
          problems.push(`${c.id}: a break shaded ${m.left.toFixed(1)}..${m.right.toFixed(1)} px`);
      }
    }
    // Points: none cut at the canvas edge.
    chart.data.datasets.forEach((d, i) => chart.getDatasetMeta(i).data.forEach(p => {
      if (chart.config.type === 'line' && p.y !== null && !p.skip) {
        const r = (p.options && p.options.radius) || 0;
        if (p.x + r > box.width + 0.5 || p.x - r < -0.5) problems.push(`${c.id}: a point cut at x=${p.x.toFixed(1)}`);
      }
    }));
    // Count axes: whole-number ticks only.
    for (const id of Object.keys(chart.scales)) {
      if (id === 'x') continue;
      for (const t of chart.scales[id].ticks) {
        if (!Number.isInteger(t.value)) problems.push(`${c.id}: tick ${t.value} on ${id}`);
      }
    }
    // Time labels: none overlapping another.
    const ctx = c.getContext('2d');
    ctx.save();
    const font = x.options.ticks.font || {};
    ctx.font = `${font.size || 12}px ${font.family || 'system-ui, sans-serif'}`;
    const spans = x.getLabelItems().map(item => {
      const lines = [].concat(item.label);
      const w = Math.max(...lines.map(l => ctx.measureText(l).width));
      return [item.options.translation[0] - w / 2, item.options.translation[0] + w / 2];
    }).sort((p, q) => p[0] - q[0]);
    ctx.restore();
    for (let i = 1; i < spans.length; i++) {
      if (spans[i][0] < spans[i - 1][1]) problems.push(`${c.id}: time labels overlap`);
    }
    // Nothing starts hidden (a hidden line's legend entry looks struck out).
    chart.data.datasets.forEach((d, i) => {
      if (!chart.isDatasetVisible(i)) problems.push(`${c.id}: ${d.label} starts hidden`);
    });
    // The time axis spans the contest, not a QSO dated years off.
    if (!c.id.startsWith('chart-compare') && x.max - x.min > 40 * 86400)
      problems.push(`${c.id}: the time axis spans ${((x.max - x.min) / 86400).toFixed(0)} days`);
    // The rates are rolling ones over the QSOs, not one sample an hour.
    if (c.id === 'chart-rates' && QVT_REPORT.hours.length &&
        chart.data.datasets[0].data.length < 6 * (QVT_REPORT.hours.length))
      problems.push(`chart-rates: ${chart.data.datasets[0].data.length} points for ${QVT_REPORT.hours.length} hours`);
    // Colours: every line or bar colour 3:1 or more on the white page.
    chart.data.datasets.forEach(d => {
      const l = luminance(String(d.borderColor));
      if (l === null) problems.push(`${c.id}: colour ${d.borderColor} not checked`);
      else if (1.05 / (l + 0.05) < 3) problems.push(`${c.id}: ${d.label} ${d.borderColor} is ${(1.05 / (l + 0.05)).toFixed(2)}:1 on white`);
    });
    return info;
  });
  // Every table offers itself as CSV.
  const tables = document.querySelectorAll('table').length;
  const links = document.querySelectorAll('a.csv[download$=".csv"]').length;
  if (tables !== links) problems.push(`${tables} tables, ${links} CSV links`);
  const rows = sel => [...document.querySelectorAll(sel + ' tbody tr')].map(cells);
  const text = document.body.innerText;
  const nav = performance.getEntriesByType('navigation')[0];
  return {
    charts, problems,
    result: rows('#result'),
    continents: rows('#continents'),
    resultText: (document.getElementById('result-text') || {}).textContent || null,
    multipliers: [...document.querySelectorAll('table.multipliers')].map(
        t => [t.dataset.band, t.querySelectorAll('tbody tr').length]),
    dupes: rows('#dupes').length,
    bad: rows('#bad-qsos').length,
    empty: !!document.getElementById('no-qsos'),
    warnings: !!document.getElementById('warnings'),
    compare: document.querySelectorAll('#compare thead th').length - 1,
    title: document.title + ' ' + (document.querySelector('h1') || {}).textContent,
    singular: (text.match(/\b1 (QSOs|clock hours|lines|breaks|points|multipliers)\b/g) || []),
    oldTimes: (text.match(/\d{4}-\d\d-\d\d \d{4}\b/g) || []).length,
    scrollWidth: document.documentElement.scrollWidth,
    viewport: window.innerWidth,
    loadMs: nav ? nav.loadEventStart : null,
    height: document.documentElement.scrollHeight
  };
})()
"""

CHART_MIDDLE = r"""
(id => {
  const canvas = document.getElementById(id);
  canvas.scrollIntoView({block: 'center'});
  const box = canvas.getBoundingClientRect();
  const chart = Chart.getChart(canvas);
  const area = chart.chartArea;
  // Where the figures are: the bar or point with the largest value.
  let best = null;
  chart.data.datasets.forEach((d, i) => chart.getDatasetMeta(i).data.forEach((e, n) => {
    const y = d.data[n].y;
    if (y !== null && (best === null || y > best.y)) best = {x: e.x, y: y};
  }));
  const x = best ? best.x : (area.left + area.right) / 2;
  return {x: box.left + x, y: box.top + (area.top + area.bottom) / 2,
          left: box.left + scrollX, top: box.top + scrollY, width: box.width, height: box.height};
})
"""

TOOLTIP = r"""
(id => {
  const tip = Chart.getChart(document.getElementById(id)).tooltip;
  return {active: tip.getActiveElements().length,
          lines: [].concat(tip.title || [], ...(tip.body || []).map(b => b.lines), tip.footer || [])};
})
"""

PRINT_STYLE = r"""
(() => ({
  thead: getComputedStyle(document.querySelector('thead')).display,
  h2: getComputedStyle(document.querySelector('h2')).breakAfter,
  hiddenRows: [...document.querySelectorAll('details:not([open]) tr')].filter(r => r.getClientRects().length === 0).length
}))()
"""

# Without scripts: no chart box stands empty on the page.
NO_SCRIPT = r"""
(() => ({
  rows: document.querySelectorAll('#result tbody tr').length,
  boxes: [...document.querySelectorAll('.chart, canvas')].filter(e => e.getClientRects().length > 0).length
}))()
"""


def hover(tools, chart_id, shot):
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


def result_figures(text):
    """The plain result text's rows (band rows, totals, dupes, bad QSOs) and score line."""
    lines = text.replace("\r\n", "\n").split("\n")
    rows = [[c.strip() for c in l.split("\t")] for l in lines[3:] if "\t" in l]
    score = next((l for l in lines if l.startswith("Score: ")), None)
    return rows, score


def pdf_text(data):
    """The text of a PDF that Chromium printed: its content streams' strings through the fonts'
    ToUnicode maps (Chromium writes glyph numbers, each font with a map of its own)."""
    objects = {}
    for m in re.finditer(rb"(\d+) 0 obj(.*?)endobj", data, re.S):
        objects[int(m.group(1))] = m.group(2)

    def stream(body):
        m = re.search(rb"stream\r?\n(.*?)\r?\nendstream", body, re.S)
        if not m:
            return b""
        raw = m.group(1)
        return zlib.decompress(raw) if b"/FlateDecode" in body else raw

    def cmap(number):
        table = {}
        text = stream(objects.get(number, b""))
        for block in re.findall(rb"beginbfchar(.*?)endbfchar", text, re.S):
            for src, dst in re.findall(rb"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>", block):
                table[int(src, 16)] = bytes.fromhex(dst.decode()).decode("utf-16-be", "replace")
        for block in re.findall(rb"beginbfrange(.*?)endbfrange", text, re.S):
            for lo, hi, dst in re.findall(rb"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>", block):
                start = int(dst, 16)
                for i, code in enumerate(range(int(lo, 16), int(hi, 16) + 1)):
                    table[code] = chr(start + i)
        return table

    fonts = {}  # font object -> its map
    for number, body in objects.items():
        m = re.search(rb"/ToUnicode (\d+) 0 R", body)
        if m:
            fonts[number] = cmap(int(m.group(1)))
    out = []
    for number, body in objects.items():
        if b"/Type /Page" not in body or b"/Contents" not in body:
            continue
        names = {}
        font_dict = re.search(rb"/Font\s*<<(.*?)>>", body, re.S)
        if font_dict:
            for name, ref in re.findall(rb"/(\w+) (\d+) 0 R", font_dict.group(1)):
                names[name] = fonts.get(int(ref), {})
        for ref in re.findall(rb"(\d+) 0 R", re.search(rb"/Contents\s*(\[[^\]]*\]|\d+ 0 R)", body).group(1)):
            content = stream(objects.get(int(ref), b""))
            table = {}
            for m in re.finditer(rb"/(\w+) [\d.]+ Tf|\[(.*?)\]\s*TJ|<([0-9A-Fa-f]*)>\s*Tj|(ET)", content, re.S):
                if m.group(1):
                    table = names.get(m.group(1), {})
                elif m.group(4):
                    out.append("\n")
                else:
                    chunk = m.group(2) if m.group(2) is not None else b"<" + m.group(3) + b">"
                    for h in re.findall(rb"<([0-9A-Fa-f]*)>", chunk):
                        for i in range(0, len(h), 4):
                            out.append(table.get(int(h[i:i + 4], 16), "?"))
    return "".join(out)


def check_page(tools, case, shot_height):
    problems = []
    report, shot = case["page"], case["shot"]
    expect = case.get("expect", "page")
    width = case.get("width", 1200)
    tools.call("Emulation.setDeviceMetricsOverride", width=width, height=900,
               deviceScaleFactor=1, mobile=False)
    tools.events.clear()
    tools.call("Emulation.setScriptExecutionDisabled", value=False)
    tools.call("Page.navigate", url=Path(report).resolve().as_uri())
    tools.wait_for("Page.loadEventFired")
    seen = tools.evaluate(PAGE_FIGURES)
    problems += seen["problems"]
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
            if not url.startswith(("file:", "data:", "about:", "blob:")):
                problems.append("the page asks the network for " + url)

    if seen["scrollWidth"] > seen["viewport"]:
        problems.append(f"the page is {seen['scrollWidth']} px wide in a {seen['viewport']} px viewport")
    if "1899" in seen["title"] or "Invalid" in seen["title"]:
        problems.append(f"title {seen['title']!r}")
    if seen["singular"]:
        problems.append(f"plural after 1: {seen['singular']}")
    if seen["oldTimes"]:
        problems.append(f"{seen['oldTimes']} times written HHMM instead of HH:MM")
    charts = {c["id"]: c for c in seen["charts"]}
    if expect == "empty":
        if not seen["empty"] or charts:
            problems.append(f"an empty log: 'no QSOs' shown {seen['empty']}, {len(charts)} charts")
    else:
        want = {"chart-hours", "chart-score", "chart-rates"}
        if expect == "compare":
            want |= {"chart-compare", "chart-compare-counts", "chart-compare-rate"}
            if seen["compare"] < 2:
                problems.append(f"{seen['compare']} logs compared")
        if set(charts) != want:
            problems.append(f"charts {sorted(charts)}, expected {sorted(want)}")
        if (expect == "warning") != seen["warnings"]:
            problems.append(f"a warning shown: {seen['warnings']}, expected {expect == 'warning'}")
    for chart in seen["charts"]:
        if not chart["chart"]:
            problems.append(f"{chart['id']}: no chart on the canvas")
        if chart["width"] < 200 or chart["height"] < 100:
            problems.append(f"{chart['id']}: {chart['width']}x{chart['height']} px")
        if chart["pixels"] == 0 or chart["ink"] < MIN_INK * chart["pixels"]:
            problems.append(f"{chart['id']}: nothing drawn ({chart['ink']} of {chart['pixels']} pixels)")
        if chart["figures"] and chart["colour"] < MIN_COLOUR * chart["plotPixels"]:
            problems.append(f"{chart['id']}: no bars or lines drawn ({chart['colour']} of "
                            f"{chart['plotPixels']} pixels of the plot in colour)")

    # The result table holds the plug-in's result text on the page, and the result text of the
    # same log replayed by the host through the plug-in library where there is one.
    if seen["resultText"] is not None:
        rows, score = result_figures(seen["resultText"])
        shown = [[c.replace(",", "") for c in row if c] for row in seen["result"]]
        if shown != rows:
            problems.append(f"result table {shown} differs from the page's result text {rows}")
        by_band = {row[0]: row for row in rows}
        for band, count in seen["multipliers"]:
            if band not in by_band or str(count) != by_band[band][3]:
                problems.append(f"{count} multipliers listed on {band}, the result says {by_band.get(band)}")
        if "Dupe" in by_band and str(seen["dupes"]) != by_band["Dupe"][1]:
            problems.append(f"{seen['dupes']} dupes listed, the result says {by_band['Dupe']}")
        if "Bad QSO" in by_band and str(seen["bad"]) != by_band["Bad QSO"][1]:
            problems.append(f"{seen['bad']} bad QSOs listed, the result says {by_band['Bad QSO']}")
        # The continents, where the page shows them, add up to the result's totals.
        if seen["continents"]:
            sums = [sum(int(r[-k].replace(",", "")) for r in seen["continents"]) for k in (3, 2, 1)]
            total = [int(c) for c in by_band["Total"][1:4]]
            if sums != total:
                problems.append(f"the continents add up to {sums}, the result's total is {total}")
        if case.get("result"):
            host_rows, host_score = result_figures(
                Path(case["result"]).read_bytes().decode("latin-1"))
            if (rows, score) != (host_rows, host_score):
                problems.append(f"the page's result {rows} {score} differs from the plug-in's "
                                f"replay through the host {host_rows} {host_score}")

    # Hovering shows the figures of the bars or points there (a picture of the first).
    for n, chart in enumerate(seen["charts"]):
        if not chart["figures"]:
            continue
        tip = hover(tools, chart["id"], shot.replace(".png", "-hover.png") if n == 0 else None)
        if not tip["active"] or not any(re.search(r"\d", line) for line in tip["lines"]):
            problems.append(f"{chart['id']}: hovering shows no figures ({tip})")
        if chart["id"] == "chart-hours" and not any(re.search(r"\d+m: \d+ QSO", l) for l in tip["lines"]):
            problems.append(f"chart-hours: the tooltip names no band ({tip['lines']})")
    tools.evaluate("window.scrollTo(0, 0)")

    height = min(seen["height"], shot_height)
    picture = tools.call("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                         clip={"x": 0, "y": 0, "width": width, "height": height, "scale": 1})
    Path(shot).parent.mkdir(parents=True, exist_ok=True)
    Path(shot).write_bytes(base64.b64decode(picture["data"]))

    if case.get("print"):
        # The print stylesheet: table headings repeat on each page, headings stay with what
        # follows them, folded sections show.
        tools.call("Emulation.setEmulatedMedia", media="print")
        printed = tools.evaluate(PRINT_STYLE)
        tools.call("Emulation.setEmulatedMedia", media="")
        if printed["thead"] != "table-header-group" or printed["h2"] != "avoid":
            problems.append(f"print style: {printed}")
        if printed["hiddenRows"]:
            problems.append(f"print: {printed['hiddenRows']} table rows in folded sections not shown")
        pdf = base64.b64decode(tools.call("Page.printToPDF", printBackground=True)["data"])
        Path(shot).with_suffix(".pdf").write_bytes(pdf)
        text = pdf_text(pdf)
        for needle in case["print"]:
            if needle not in text:
                problems.append(f"the printed page lacks {needle!r}")

    # Without scripts the tables still tell everything, and no empty chart box stands there.
    tools.call("Emulation.setScriptExecutionDisabled", value=True)
    tools.call("Page.navigate", url=Path(report).resolve().as_uri())
    tools.wait_for("Page.loadEventFired")
    plain = tools.evaluate(NO_SCRIPT)
    if plain["rows"] != len(seen["result"]):
        problems.append(f"without scripts the result table has {plain['rows']} rows")
    if plain["boxes"]:
        problems.append(f"without scripts {plain['boxes']} chart boxes stand empty")
    return problems, seen["loadMs"]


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
            threading.Thread(target=lambda: [None for _ in process.stderr], daemon=True).start()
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--browser", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--shot-height", type=int, default=5000)
    parser.add_argument("--load-times", type=int, default=0, metavar="N",
                        help="only time each page's load event N times (for scripts/bench.sh)")
    parser.add_argument("manifest")
    args = parser.parse_args()
    cases = json.loads(Path(args.manifest).read_text())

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
        if args.load_times:
            tools.call("Emulation.setDeviceMetricsOverride", width=1200, height=900,
                       deviceScaleFactor=1, mobile=False)
            for case in cases:
                times = []
                for _ in range(args.load_times):
                    tools.events.clear()
                    tools.call("Page.navigate", url=Path(case["page"]).resolve().as_uri())
                    tools.wait_for("Page.loadEventFired")
                    times.append(tools.evaluate(
                        "performance.getEntriesByType('navigation')[0].loadEventStart"))
                times.sort()
                print(f"load event of {case['name']}: {times[0]:.0f} ms min, "
                      f"{times[len(times) // 2]:.0f} ms median, {times[-1]:.0f} ms max")
            return 0
        for case in cases:
            problems, load_ms = check_page(tools, case, args.shot_height)
            status = "ok" if not problems else "FAILED"
            load = f", load event at {load_ms:.0f} ms" if load_ms is not None else ""
            print(f"{status}: {case['name']} ({case['page']}{load}; screenshot {case['shot']})")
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
