#!/usr/bin/env python3
"""Checks the contest page of breaks-and-rejects.log: the clock hours and the QSOs in each, the
score line at the hour boundaries, the breaks, the operating time, the order of the
multipliers and the dupe and bad-QSO tables, and that the result table holds the figures of
the plug-in's result text that the page carries.

usage: check_fixture_report.py PAGE.html
The log (times UTC, 2021-03-13): 20m at 12:10, 12:50, 13:19 and a dupe at 14:05; 40m at 12:30
(listed after 12:50), 12:59 (the last minute of an hour), 17:00 (on an hour boundary) and
17:20; a 160m QSO at 14:10 (rejected). A result taken a minute early or late puts the 12:59 or
the 17:00 QSO into the wrong hour.
"""
import html
import json
import re
import sys

HOUR0 = 1615636800  # 2021-03-13 12:00 UTC


def chart_data(page):
    """The figures the page's script gets: one `key: value,` line each."""
    block = page[page.index("const QVT_REPORT = {"):]
    block = block[:block.index("\n};")]
    data = {}
    for line in block.splitlines()[1:]:
        m = re.match(r"^(\w+): (.*?),?$", line)
        if m and m.group(1) not in ("final", "hourQsos"):
            data[m.group(1)] = json.loads(m.group(2))
    data["hourQsos"] = [json.loads(l.rstrip(","))
                        for l in block.split("hourQsos: [\n")[1].split("\n],")[0].splitlines()]
    return data


def rows(page, table_start):
    table = page[page.index(table_start):]
    table = table[:table.index("</table>")]
    return [[html.unescape(c) for c in re.findall(r"<t[dh][^>]*>(.*?)</t[dh]>", r)]
            for r in table.split("<tr")[2:]]


def main():
    page = open(sys.argv[1], encoding="utf-8", newline="").read()
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r}, expected {want!r}")

    data = chart_data(page)
    # The clock hours with QSOs (14:00 has only a dupe and a rejected QSO: 0 that count).
    expect("clock hours", data["hours"], [HOUR0 + 3600 * h for h in (0, 1, 2, 5)])
    expect("bands", data["bands"], ["40m", "20m"])
    expect("QSOs per hour", data["hourQsos"], [[2, 0, 0, 2], [2, 1, 0, 0]])
    # The score at each hour boundary; flat over the quiet hours up to 17:00.
    expect("score line", list(zip(data["lineAt"], data["score"])),
           [(HOUR0, 0), (HOUR0 + 3600, 24), (HOUR0 + 7200, 40), (HOUR0 + 10800, 40),
            (HOUR0 + 18000, 40), (HOUR0 + 21600, 84)])
    expect("multiplier line", data["multipliers"], [0, 3, 4, 4, 4, 6])
    expect("hour table", [" ".join(r) for r in rows(page, 'id="hours"')],
           ["2021-03-13 12:00 2 2 4 24 3", "2021-03-13 13:00 0 1 1 40 4",
            "2021-03-13 14:00 0 0 0 40 4", "2021-03-13 15:00 no QSOs until 2021-03-13 17:00",
            "2021-03-13 17:00 2 0 2 84 6"])
    # 12:59 -> 13:19 is 20 minutes: no break; the rejected 14:10 QSO is not operating.
    expect("breaks", data["breaks"], [[HOUR0 + 79 * 60, HOUR0 + 125 * 60],
                                      [HOUR0 + 125 * 60, HOUR0 + 300 * 60]])
    operating = {r[0]: r[1:] for r in rows(page, 'id="operating"')}
    expect("on time", operating.get("On time"),
           ["1 h 29 min", "2021-03-13 12:10 to 2021-03-13 17:20"])
    expect("off time", operating.get("Off time (breaks of 30 min or more)"),
           ["3 h 41 min", "2 breaks"])
    expect("best 60 minutes", operating.get("Best 60 minutes"), ["4 QSOs", "from 2021-03-13 12:10"])
    expect("best clock hour", operating.get("Best clock hour"), ["4 QSOs", "2021-03-13 12:00"])
    expect("band changes", operating.get("Band changes"), ["5", ""])
    # The rolling 60-minute rate at 17:00 holds the 17:00 QSO.
    at = data["rateAt"].index(HOUR0 + 5 * 3600)
    expect("rolling rate at 17:00", data["rate60"][at], 1)

    expect("40m multipliers", rows(page, 'data-band="40m"'),
           [["1", "2021-03-13 12:30", "OK1AA", "OK1"], ["2", "2021-03-13 12:59", "OH1AA", "OH1"],
            ["3", "2021-03-13 17:00", "SP1AA", "SP1"], ["4", "2021-03-13 17:20", "DL1AA", "DL1"]])
    expect("20m multipliers", rows(page, 'data-band="20m"'),
           [["1", "2021-03-13 12:10", "DL1AA", "DL1"], ["2", "2021-03-13 13:19", "G4AA", "G4"]])
    expect("dupes", [r[0] + " " + r[1] + " " + r[6] for r in rows(page, 'id="dupes"')],
           ["2021-03-13 14:05 DL1AA DUPE"])
    expect("bad QSOs", [r[0] + " " + r[1] + " " + r[6] for r in rows(page, 'id="bad-qsos"')],
           ["2021-03-13 14:10 OK2BB WRONG BAND !!!"])

    # The result table holds the figures of the plug-in's result text on the page.
    text = html.unescape(re.search(r'<pre id="result-text">(.*?)</pre>', page, re.S).group(1))
    text_rows = [[c.strip() for c in l.split("\t")] for l in text.split("\r\n")[3:] if "\t" in l]
    page_rows = [[c for c in r if c] for r in rows(page, 'id="result"')]
    expect("result table", page_rows, text_rows)
    expect("result rows", [r[0] for r in text_rows], ["40m", "20m", "Total", "Dupe", "Bad QSO"])
    score_line = [l for l in text.split("\r\n") if l.startswith("Score: ")][0]
    expect("result text score", score_line, "Score: 14*6 = 84")
    score = html.unescape(re.search(r'id="score">(.*?)</p>', page).group(1))
    expect("score", score, "Score: 14 points \u00d7 6 multipliers = 84")
    if failures:
        print("\n".join(failures))
        return 1
    print("page of the fixture log: as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
