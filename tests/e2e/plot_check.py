#!/usr/bin/env python3
"""Checks a plot of `velmora plot` against the figures it draws.

    plot_check.py PLOT.svg PLOT.png EXPORT.json BOARD

Reads the picture's elements (the axis ticks, the day labels, the bars, the
budget step line, the on-line total's points), checks that each stands
where the axis puts the board's figures of the JSON export, and then looks
at the picture as rsvg-convert rendered it: the colour at each figure's
place is the PC colour it is drawn in. Prints what it checked; exits 1 at
the first mismatch.
"""

import json
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SVG = "{http://www.w3.org/2000/svg}"
CYAN, LIGHT_GREEN, LIGHT_RED, BLACK, YELLOW = (0, 0xAA, 0xAA), (0x55, 0xFF, 0x55), (0xFF, 0x55, 0x55), (0, 0, 0), (0xFF, 0xFF, 0x55)
NEAR = 0.02


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "an unexpected PNG form"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = 0 if dx == dy == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return ((px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2) ** 0.5


def main():
    svg_path, png_path, export_path, board_name = sys.argv[1:5]
    root = ET.parse(svg_path).getroot()
    board = next(b for b in json.load(open(export_path))["boards"] if b["board"] == board_name)
    minutes = lambda seconds: seconds / 60.0
    days = board["days"]

    ticks = [e for e in root.iter(SVG + "line") if e.get("class") == "tick"]
    (m0, y0), (m1, y1) = [(float(t.get("data-minutes")), float(t.get("y1"))) for t in (ticks[0], ticks[-1])]
    Y = lambda m: y0 + (m - m0) * (y1 - y0) / (m1 - m0)
    x_axis = next(g for g in root.iter(SVG + "g") if g.get("class") == "x-axis")
    day_x = [float(t.get("x")) for t in x_axis.iter(SVG + "text")]
    if len(day_x) != len(days):
        fail("%d day labels for %d days" % (len(day_x), len(days)))
    slot = day_x[1] - day_x[0]

    # The geometry: the figures, to the hundredth of a pixel.
    bars = {int(r.get("data-day")): r for r in root.iter(SVG + "rect") if r.get("class") == "online"}
    logged = {d["day"] for d in days if d["online_seconds"] != 0}
    if set(bars) != logged:
        fail("bars on days %s, calls on days %s" % (sorted(bars), sorted(logged)))
    for day, bar in bars.items():
        top, height = float(bar.get("y")), float(bar.get("height"))
        want = Y(minutes(days[day - 1]["online_seconds"]))
        if abs(top - want) > NEAR + 0.01 or abs(top + height - Y(0)) > NEAR:
            fail("bar of day %d from %.2f to %.2f, figures say %.2f to %.2f" % (day, top, top + height, want, Y(0)))
        if abs(float(bar.get("x")) + float(bar.get("width")) / 2 - day_x[day - 1]) > NEAR:
            fail("bar of day %d is not under its label" % day)
    points = {int(c.get("data-day")): (float(c.get("cx")), float(c.get("cy")))
              for c in root.iter(SVG + "circle") if c.get("class") == "total-point"}
    for day, (cx, cy) in points.items():
        if abs(cy - Y(minutes(days[day - 1]["online_total_seconds"]))) > NEAR + 0.01 or abs(cx - day_x[day - 1]) > NEAR:
            fail("the total of day %d stands at %.2f,%.2f" % (day, cx, cy))
    budget = next(p for p in root.iter(SVG + "path") if p.get("class") == "budget").get("d").split()
    steps = [float(v[1:]) for v in budget if v[0] == "V"]
    first_y = float(budget[1])
    for day, y in enumerate([first_y] + steps, start=1):
        if abs(y - Y(minutes(days[day - 1]["cumulative_budget_seconds"]))) > NEAR + 0.01:
            fail("the budget of day %d stands at %.2f" % (day, y))
    print("geometry: %d bars, %d total points, %d budget steps at the export's figures" % (len(bars), len(points), len(days)))

    # The picture: what a reader sees at each figure's place.
    width, height, rows = read_png(png_path)
    if (width, height) != (round(float(root.get("width"))), round(float(root.get("height")))):
        fail("rendered at %dx%d" % (width, height))
    colour = lambda x, y: rows[int(y)][int(x)]
    same = lambda a, b: all(abs(p - q) <= 2 for p, q in zip(a, b))
    line = sorted(points.values())
    near_total = lambda x, y: any(distance_to_segment(x, y, a, b) < 6 for a, b in zip(line, line[1:])) or \
        any(distance_to_segment(x, y, p, p) < 8 for p in line)
    budget_y = lambda day: Y(minutes(days[day - 1]["cumulative_budget_seconds"]))
    checked = 0
    for day, bar in bars.items():
        x, y = day_x[day - 1], float(bar.get("y")) + float(bar.get("height")) / 2
        if float(bar.get("height")) < 6 or abs(y - budget_y(day)) < 5 or near_total(x, y):
            continue
        if not same(colour(x, y), CYAN):
            fail("the bar of day %d shows %s at %d,%d" % (day, colour(x, y), x, y))
        checked += 1
    for day in range(1, len(days) + 1):
        x, y = day_x[day - 1], budget_y(day)
        if near_total(x, y):
            continue
        if not same(colour(x, y), LIGHT_GREEN):
            fail("the budget of day %d shows %s at %d,%d" % (day, colour(x, y), x, y))
        checked += 1
    for day, (x, y) in points.items():
        if not same(colour(x, y), LIGHT_RED):
            fail("the total of day %d shows %s at %d,%d" % (day, colour(x, y), x, y))
        checked += 1
    # Between the lines, where no figure is drawn, the screen's black.
    blanks = 0
    for day in range(1, len(days) + 1):
        if day in bars:
            continue
        x = day_x[day - 1]
        for y in (Y(0) - 3, (Y(0) + budget_y(day)) / 2):
            if abs(y - budget_y(day)) > 6 and not near_total(x, y) and all(abs(y - float(t.get("y1"))) > 3 for t in ticks):
                if not same(colour(x, y), BLACK):
                    fail("an empty place of day %d shows %s at %d,%d" % (day, colour(x, y), x, y))
                blanks += 1
    title = [colour(x, y) for y in range(12, 42) for x in range(60, 300)]
    if not any(same(c, YELLOW) for c in title):
        fail("no yellow in the title")
    if checked < len(days):
        fail("only %d places could be checked" % checked)
    print("picture: %dx%d, %d figure colours and %d empty places checked, the board's name in yellow" % (width, height, checked, blanks))


if __name__ == "__main__":
    main()
