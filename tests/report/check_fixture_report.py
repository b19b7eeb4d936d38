#!/usr/bin/env python3
"""Checks the report of breaks-and-rejects.log: the hours it was sampled at, the QSOs per hour,
the breaks, the order of the multipliers and the dupe and bad-QSO tables.

usage: check_fixture_report.py REPORT.html RESULT.txt
The log (times UTC, 2021-03-13): 20m at 12:10, 12:50, 13:19 and a dupe at 14:05; 40m at 12:30
(listed after 12:50), 17:00 (on an hour boundary) and 17:20; a 160m QSO at 14:10 (rejected).
"""
import json
import re
import sys

HOUR0 = 1615636800  # 2021-03-13 12:00 UTC


def chart_data(page):
    """The figures the page's script gets: one `key: value,` line each."""
    block = page[page.index("const QVT_REPORT = {"):]
    block = block[:block.index("\n};\n")]
    data = {}
    for line in block.splitlines()[1:]:
        m = re.match(r"^(\w+): (.*?),?$", line)
        if m and m.group(1) != "final":
            data[m.group(1)] = json.loads(m.group(2)) if m.group(2) != "[" else None
    data["hourQsos"] = [json.loads(l.rstrip(","))
                        for l in block.split("hourQsos: [\n")[1].split("\n],")[0].splitlines()]
    return data


def rows(page, table_start):
    table = page[page.index(table_start):]
    table = table[:table.index("</table>")]
    return [re.findall(r"<t[dh][^>]*>(.*?)</t[dh]>", r) for r in table.split("<tr")[2:]]


def main():
    page = open(sys.argv[1], encoding="utf-8").read()
    result = open(sys.argv[2], encoding="latin-1", newline="").read()
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r}, expected {want!r}")

    data = chart_data(page)
    # The clock hours with QSOs reported (14:00 has only a dupe and a rejected QSO: 0 that
    # count); the 17:00 QSO belongs to the 17:00 hour.
    expect("clock hours", data["hours"], [HOUR0 + 3600 * h for h in (0, 1, 2, 5)])
    expect("bands", data["bands"], ["40m", "20m"])
    expect("QSOs per hour", data["hourQsos"], [[1, 0, 0, 2], [2, 1, 0, 0]])
    # Result requests: before the first QSO, after each hour with QSOs (the empty hours
    # 15:00 and 16:00 would give the same text again), and at the end.
    expect("result requests", data["samples"],
           [HOUR0, HOUR0 + 3600, HOUR0 + 7200, HOUR0 + 10800, HOUR0 + 21600])
    expect("rate block missing before the first QSO", data["rate60"][0], None)
    # The score line stays flat over the quiet hours up to 17:00.
    expect("score line", list(zip(data["lineAt"], data["score"])),
           [(HOUR0, 0), (HOUR0 + 3600, 12), (HOUR0 + 7200, 24), (HOUR0 + 10800, 24),
            (HOUR0 + 18000, 24), (HOUR0 + 21600, 60)])
    expect("hour table", [r[0] + " " + " ".join(r[1:]) for r in rows(page, 'id="hours"')],
           ["2021-03-13 12:00 1 2 3 12 2", "2021-03-13 13:00 0 1 1 24 3",
            "2021-03-13 14:00 0 0 0 24 3", "2021-03-13 15:00 no QSOs until 2021-03-13 17:00",
            "2021-03-13 17:00 2 0 2 60 5"])
    # 12:50 -> 13:19 is 29 minutes: no break.
    expect("breaks", data["breaks"], [[HOUR0 + 79 * 60, HOUR0 + 125 * 60],
                                      [HOUR0 + 125 * 60, HOUR0 + 300 * 60]])

    expect("40m multipliers", rows(page, 'data-band="40m"'),
           [["1", "2021-03-13 12:30", "OK1AA", "OK1"], ["2", "2021-03-13 17:00", "SP1AA", "SP1"],
            ["3", "2021-03-13 17:20", "DL1AA", "DL1"]])
    expect("20m multipliers", rows(page, 'data-band="20m"'),
           [["1", "2021-03-13 12:10", "DL1AA", "DL1"], ["2", "2021-03-13 13:19", "G4AA", "G4"]])
    expect("dupes", [r[1] + " " + r[6] for r in rows(page, 'id="dupes"')], ["DL1AA DUPE !!!"])
    expect("bad QSOs", [r[1] + " " + r[6] for r in rows(page, 'id="bad-qsos"')],
           ["OK2BB WRONG BAND !!!"])

    # The result table holds the final result text's figures.
    text_rows = [l.split("\t") for l in result.split("\r\n")[3:] if "\t" in l]
    page_rows = rows(page, 'id="result"')
    expect("result table", [[c.strip() for c in r if c] for r in page_rows],
           [[c.strip() for c in r] for r in text_rows])
    score_line = [l for l in result.split("\r\n") if l.startswith("Score: ")][0]
    expect("score line", re.search(r'id="score">(.*?)</p>', page).group(1), score_line)
    if failures:
        print("\n".join(failures))
        return 1
    print("report of the fixture log: as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
