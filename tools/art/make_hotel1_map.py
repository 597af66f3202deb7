#!/usr/bin/env python3
"""Draws data/art/map/hotel1_map.svg, the Sunny Inn's map: a warm town hotel in a sunny street.

    tools/art/make_hotel1_map.py [out.svg]

The open places where the decorations stand (data/Map/Hotel-1-Map.json) are left as plain grass or
pavement; DECO_SPOTS below lists them so the two stay in step.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from mapkit import *  # noqa: E402,F401,F403

W, H = 2560, 1440
GROUND = 1110  # the front of the hotel and the garden's kerb
STREET_TOP, STREET_BOTTOM = 1196, 1364

FLOWERS = ["#E4572E", "#F2B134", "#FFFFFF", "#F28FB0"]


def sky(p):
    p.add(rect(0, 0, W, 760, "#6EC0EC", rx=0, stroke=None, paint=p.vgrad("#62B6E6", "#FFF1D6", "#BFE6F7")))
    p.add(sun(p, 2250, 150, 78))
    for x, y, s in ((300, 120, 1.3), (760, 210, 0.9), (1260, 90, 1.1), (1800, 190, 1.4), (2480, 330, 0.8), (120, 360, 0.8)):
        p.add(cloud(p, x, y, s))
    for x, y in ((1560, 180), (1600, 160), (1630, 190)):
        p.add(bird(x, y, 1.1))


def town(p):
    # distant rooftops behind the hills: the town the hotel stands in
    col = "#B9D7E6"
    out = []
    x = 0
    k = 0
    while x < W:
        k += 1
        w = 110 + (k * 37) % 90
        h = 90 + (k * 53) % 120
        y = 640 - h
        out.append(rect(x, y, w - 12, h + 40, col, rx=6, stroke="#9DC1D6", sw=3))
        out.append(poly([(x - 8, y + 4), (x + (w - 12) / 2, y - 36), (x + w - 4, y + 4)], "#A7CBDF", stroke="#9DC1D6", sw=3))
        for wy in range(int(y + 24), 630, 44):
            for wx in range(int(x + 16), int(x + w - 40), 34):
                out.append(rect(wx, wy, 16, 20, "#D8ECF5", rx=3, stroke=None))
        x += w + 20
    p.add(*out)
    p.add(hills(p, 660, W, "#A6DA8E", amp=40, seed=1, step=320))
    p.add(hills(p, 720, W, "#8FD07A", amp=26, seed=4, step=420))


def ground(p):
    p.add(rect(0, 720, W, GROUND - 720 + 10, "#8FD07A", rx=0, stroke=None, paint=p.vgrad("#8FD07A", "#7CC26A")))
    # pavement in front of everything, then the street and the far kerb
    p.add(rect(0, GROUND, W, STREET_TOP - GROUND, "#EBDDC3", rx=0, stroke=None, paint=p.vgrad("#F3E7D0", "#E5D4B6")))
    for x in range(0, W, 96):
        p.add(line(x, GROUND + 4, x - 18, STREET_TOP - 6, "#D6C19C", 2))
    p.add(line(0, GROUND + 44, W, GROUND + 44, "#D6C19C", 2))
    p.add(rect(-10, STREET_TOP - 14, W + 20, 16, "#D9C7A6", rx=4, stroke="#B9A27C", sw=3))
    p.add(rect(0, STREET_TOP, W, STREET_BOTTOM - STREET_TOP, "#6B6F78", rx=0, stroke=None, paint=p.vgrad("#747882", "#62666E")))
    mid = (STREET_TOP + STREET_BOTTOM) / 2
    for x in range(40, W, 160):
        if 1140 < x < 1360:
            continue  # the crossing
        p.add(rect(x, mid - 5, 80, 10, "#FFFFFF", rx=5, stroke=None, opacity=0.85))
    # a zebra crossing by the hotel door
    for i in range(6):
        p.add(rect(1222 + i * 0, STREET_TOP + 14 + i * 25, 120, 14, "#FFFFFF", rx=4, stroke=None, opacity=0.9))
    p.add(rect(-10, STREET_BOTTOM, W + 20, 16, "#D9C7A6", rx=4, stroke="#B9A27C", sw=3))
    p.add(rect(0, STREET_BOTTOM + 14, W, H - STREET_BOTTOM - 14, "#EBDDC3", rx=0, stroke=None))
    for x in range(40, W, 96):
        p.add(line(x, STREET_BOTTOM + 18, x - 10, H, "#D6C19C", 2))


def garden(p):
    # hedge along the back of the garden and a gravel path to the fountain
    p.add(rect(30, 730, 840, 56, "#4FA34A", rx=26, paint=p.vgrad("#6CC05A", "#4FA34A")))
    p.add(path("M440 1110 C440 1040 470 1010 520 990 L560 990 C610 1010 640 1040 640 1110 Z", "#EAD9B4", stroke="#CDB58A", sw=3))
    p.add(ellipse(540, 960, 250, 70, "#EAD9B4", stroke="#CDB58A", sw=3))
    # the fountain
    p.add(shadow(540, 980, 170, 30))
    p.add(ellipse(540, 948, 160, 44, "#D9DEE6", stroke="#8E99A8", sw=3))
    p.add(rect(380, 900, 320, 50, "#C8CFDA", rx=16, stroke="#8E99A8", sw=3, paint=p.vgrad("#E1E6EE", "#BFC7D3")))
    p.add(ellipse(540, 902, 160, 36, "#8CCBEA", stroke="#8E99A8", sw=3, paint=p.vgrad("#A6DBF2", "#6FB8E0")))
    p.add(rect(526, 820, 28, 84, "#C8CFDA", rx=8, stroke="#8E99A8", sw=3))
    p.add(ellipse(540, 822, 58, 16, "#C8CFDA", stroke="#8E99A8", sw=3))
    p.add(path("M540 810 Q500 760 470 890 M540 810 Q580 760 610 890 M540 810 Q540 740 540 770", "none", stroke="#BFE8FA", sw=6, cap="round"))
    p.add(path("M540 810 Q500 760 470 890 M540 810 Q580 760 610 890", "none", stroke="#FFFFFF", sw=2.5, cap="round"))
    for x, y in ((470, 892), (610, 892), (520, 906), (566, 900)):
        p.add(ellipse(x, y, 14, 5, "#FFFFFF", stroke=None, opacity=0.8))
    p.add(gloss(420, 910, 70, 4, 0.5))
    # trees behind the garden, a bench by the fountain; the grass on the left and in front of the
    # fountain stays open for the playground and the flower beds
    p.add(tree(p, 130, 800, 1.05))
    p.add(tree(p, 400, 770, 0.85, "#7CC75F"))
    p.add(tree(p, 820, 790, 0.95))
    p.add(bench(p, 790, 1000, 120))
    p.add(bush(p, 880, 1104, 0.8))
    p.add(bush(p, 30, 1104, 0.7))


def hotel(p):
    L, R = 920, 1660
    TL, TR = 1170, 1410
    top = 360
    p.add(shadow(1290, GROUND + 4, 420, 18, 0.2))
    # two wings
    for x0, x1 in ((L, TL), (TR, R)):
        p.add(rect(x0, top, x1 - x0, GROUND - top, "#F6E7C8", rx=6, stroke="#C7A77A", sw=3, paint=p.vgrad("#FAEFD8", "#F2E0BC")))
        p.add(poly([(x0 - 30, top + 4), (x0 + 20, top - 84), (x1 - 20, top - 84), (x1 + 30, top + 4)], "#2F6FA3", sw=3,
                   paint=p.vgrad("#3F82BB", "#2F6FA3")))
        for i in range(int((x1 - x0 - 40) / 48) + 1):
            cx = x0 + 14 + i * 48
            if cx < x1 - 10:
                p.add(path("M%d %d a22 16 0 0 0 44 0" % (cx - 10, top - 30), "none", stroke="#255B87", sw=2.5))
        p.add(rect(x0 - 34, top - 6, x1 - x0 + 68, 20, "#E9CFA3", rx=6, stroke="#B78F5C", sw=3))
        # a dormer in each roof
        dx = (x0 + x1) / 2 - 32
        p.add(rect(dx - 8, top - 110, 80, 86, "#F6E7C8", rx=8, stroke="#C7A77A", sw=3))
        p.add(path("M%d %d Q%d %d %d %d" % (dx - 16, top - 104, dx + 32, top - 150, dx + 80, top - 104), "none", stroke="#E4572E", sw=12, cap="round"))
        p.add(window(p, dx + 6, top - 96, 52, 62, shutters=None))
        for row, wy in enumerate((top + 50, top + 230, top + 410)):
            for wx in (x0 + 42, x0 + 144):
                p.add(window(p, wx, wy, 64, 118, box=FLOWERS if row == 1 else None))
        p.add(rect(x0 - 8, top + 196, x1 - x0 + 16, 16, "#E9CFA3", rx=5, stroke="#B78F5C", sw=2.5))
        p.add(rect(x0 - 8, top + 376, x1 - x0 + 16, 16, "#E9CFA3", rx=5, stroke="#B78F5C", sw=2.5))
        p.add(rect(x0 - 8, top + 556, x1 - x0 + 16, 16, "#E9CFA3", rx=5, stroke="#B78F5C", sw=2.5))
        # the ground floor: a wide lit window under a striped awning
        p.add(rect(x0 + 26, top + 640, x1 - x0 - 52, 96, "#FFC865", rx=8, stroke="#B78F5C", sw=3, paint=p.vgrad("#FFF1BF", "#FFC865")))
        p.add(line(x0 + (x1 - x0) / 2, top + 644, x0 + (x1 - x0) / 2, top + 732, "#FFFFFF", 4))
        p.add(line(x0 + 50, top + 720, x0 + 80, top + 660, "#FFFFFF", 4, 0.6))
        p.add(awning(p, x0 + 6, top + 592, x1 - x0 - 12, 36, "#2F6FA3", "#FFFFFF", 7))
        p.add(rect(x0 - 10, GROUND - 14, x1 - x0 + 20, 16, "#E9CFA3", rx=5, stroke="#B78F5C", sw=2.5))
    # the central tower with the dome and the sign
    p.add(rect(TL, top - 120, TR - TL, GROUND - top + 120, "#FFF6E4", rx=6, stroke="#C7A77A", sw=3, paint=p.vgrad("#FFF8EA", "#F7E9CC")))
    p.add(rect(TL - 14, top - 132, TR - TL + 28, 22, "#E9CFA3", rx=6, stroke="#B78F5C", sw=3))
    p.add(path("M%d %d A120 96 0 0 1 %d %d Z" % (TL + 4, top - 132, TR - 4, top - 132), "#E4572E", sw=3, paint=p.vgrad("#F27B55", "#D9481F")))
    for fx in (1230, 1290, 1350):
        p.add(path("M1290 %d Q%d %d %d %d" % (top - 226, fx + (fx - 1290) * 0.4, top - 190, fx + (fx - 1290) * 0.8, top - 134), "none", stroke="#B83A15", sw=2.5))
    p.add(line(1290, top - 226, 1290, top - 300, "#7A4E2D", 4))
    p.add(circle(1290, top - 232, 10, "#F2B134", sw=2.5))
    p.add(path("M1292 %d L1346 %d L1292 %d Z" % (top - 300, top - 286, top - 270), "#2F6FA3", sw=2.5))
    # the sign: a board with a smiling sun, the inn's emblem
    p.add(shadow(1290, top - 40, 120, 10, 0.12))
    p.add(rect(1180, top - 104, 220, 86, "#2F6FA3", rx=18, stroke="#1F4F78", sw=4, paint=p.vgrad("#3F82BB", "#2F6FA3")))
    p.add(rect(1190, top - 94, 200, 66, "#FFF1D6", rx=12, stroke="#F2B134", sw=3))
    for i in range(12):
        import math as _m
        a = i * _m.pi / 6
        p.add(line(1290 + _m.cos(a) * 24, top - 61 + _m.sin(a) * 24, 1290 + _m.cos(a) * 32, top - 61 + _m.sin(a) * 32, "#F2B134", 4))
    p.add(circle(1290, top - 61, 19, "#FFD866", stroke="#E39A1F", sw=3))
    p.add(path("M1282 %d Q1290 %d 1298 %d" % (top - 58, top - 50, top - 58), "none", stroke="#9A5F12", sw=2.5, cap="round"))
    p.add(circle(1283, top - 66, 2.4, "#9A5F12", stroke=None) + circle(1297, top - 66, 2.4, "#9A5F12", stroke=None))
    for x in (1222, 1358):
        p.add(star(x, top - 61, 11, "#F2B134"))
    # round window, balcony, the entrance under a coral awning
    p.add(circle(1290, top + 90, 52, "#FFFFFF", stroke="#B78F5C", sw=4))
    p.add(circle(1290, top + 90, 42, "#FFC865", stroke="#D99A3A", sw=3, paint=p.vgrad("#FFF1BF", "#FFC865")))
    p.add(line(1290, top + 50, 1290, top + 130, "#FFFFFF", 4) + line(1250, top + 90, 1330, top + 90, "#FFFFFF", 4))
    p.add(window(p, 1246, top + 230, 88, 132, shutters=None))
    p.add(rect(1222, top + 354, 136, 14, "#E9CFA3", rx=5, stroke="#B78F5C", sw=2.5))
    for x in range(1230, 1356, 18):
        p.add(rect(x, top + 368, 7, 34, "#FFFFFF", rx=3, stroke="#B78F5C", sw=2))
    p.add(rect(1222, top + 398, 136, 12, "#E9CFA3", rx=5, stroke="#B78F5C", sw=2.5))
    p.add(window(p, 1250, top + 440, 80, 112, shutters=None, box=FLOWERS))
    p.add(rect(TL - 6, top + 556, TR - TL + 12, 16, "#E9CFA3", rx=5, stroke="#B78F5C", sw=2.5))
    # the door
    p.add(path("M1224 %d L1224 %d A66 66 0 0 1 1356 %d L1356 %d Z" % (GROUND - 6, GROUND - 140, GROUND - 140, GROUND - 6), "#E9CFA3", stroke="#B78F5C", sw=3))
    p.add(path("M1238 %d L1238 %d A52 52 0 0 1 1342 %d L1342 %d Z" % (GROUND - 8, GROUND - 140, GROUND - 140, GROUND - 8), "#8CCBEA", stroke="#2F6FA3", sw=3,
               paint=p.vgrad("#CFEFFF", "#7FC2E6")))
    p.add(line(1290, GROUND - 190, 1290, GROUND - 8, "#2F6FA3", 4))
    p.add(line(1256, GROUND - 40, 1276, GROUND - 150, "#FFFFFF", 4, 0.6))
    p.add(rect(1270, GROUND - 90, 8, 28, "#F2B134", rx=3, sw=2) + rect(1302, GROUND - 90, 8, 28, "#F2B134", rx=3, sw=2))
    p.add(awning(p, 1196, GROUND - 246, 188, 44, "#E4572E", "#FFFFFF", 6))
    p.add(flowerpot(p, 1196, GROUND + 6, 1.1) + flowerpot(p, 1384, GROUND + 6, 1.1))
    # a red carpet down to the kerb
    p.add(poly([(1244, GROUND), (1336, GROUND), (1352, STREET_TOP - 12), (1228, STREET_TOP - 12)], "#E4572E", sw=3, paint=p.vgrad("#E4572E", "#C8431F")))
    p.add(poly([(1254, GROUND + 4), (1326, GROUND + 4), (1338, STREET_TOP - 18), (1242, STREET_TOP - 18)], "none", stroke="#F2B134", sw=3))


def shops(p):
    # the café, a flower shop and a bakery next door
    fronts = (
        (1760, 2120, 640, "#F7D9C4", "#E4572E", "#FFFFFF"),
        (2150, 2380, 700, "#D9ECD2", "#3CB44B", "#FFFFFF"),
        (2400, 2600, 600, "#F6E7C8", "#F2B134", "#FFFFFF"),
    )
    for x0, x1, top, wall, a, b in fronts:
        p.add(shadow((x0 + x1) / 2, GROUND + 4, (x1 - x0) / 2 + 20, 14, 0.18))
        p.add(rect(x0, top, x1 - x0, GROUND - top, wall, rx=6, stroke=dark(wall, 0.78), sw=3, paint=p.shade(wall)))
        p.add(rect(x0 - 16, top - 24, x1 - x0 + 32, 30, dark(wall, 0.88), rx=8, stroke=dark(wall, 0.7), sw=3))
        # upper floors
        for wy in range(top + 40, GROUND - 280, 170):
            cols = int((x1 - x0 - 40) / 110)
            for i in range(cols):
                wx = x0 + 30 + i * (x1 - x0 - 60) / cols + ((x1 - x0 - 60) / cols - 60) / 2
                p.add(window(p, wx, wy, 60, 96, shutters=None, arch=False, box=FLOWERS if wy == top + 40 else None))
        # the shop front
        p.add(rect(x0 + 20, GROUND - 190, x1 - x0 - 40, 180, "#FFFFFF", rx=8, stroke=dark(wall, 0.7), sw=3))
        p.add(rect(x0 + 34, GROUND - 176, (x1 - x0) * 0.52, 150, "#FFC865", rx=6, stroke=dark(a, 0.8), sw=3, paint=p.vgrad("#FFF1BF", "#FFC865")))
        dx = x0 + 34 + (x1 - x0) * 0.52 + 16
        p.add(rect(dx, GROUND - 176, x1 - 34 - dx, 168, "#8CCBEA", rx=6, stroke=dark(a, 0.8), sw=3, paint=p.vgrad("#CFEFFF", "#7FC2E6")))
        p.add(circle(dx + 12, GROUND - 90, 5, "#F2B134", sw=2))
        p.add(awning(p, x0 + 6, GROUND - 250, x1 - x0 - 12, 44, a, b, max(5, int((x1 - x0) / 50))))
        p.add(rect(x0 + 50, GROUND - 300, x1 - x0 - 100, 40, "#FFF8EC", rx=12, stroke="#7A4E2D", sw=3))
    # shop signs without words: a cup, a flower, a loaf
    p.add(path("M1916 776 L1964 776 L1958 806 Q1940 816 1922 806 Z", "#FFFFFF", stroke="#7A4E2D", sw=3))
    p.add(path("M1962 784 q14 0 10 12 q-4 8 -12 6", "none", stroke="#7A4E2D", sw=3))
    p.add(path("M1930 770 q-6 -10 0 -16 M1948 770 q-6 -10 0 -16", "none", stroke="#B9A27C", sw=3, cap="round"))
    for dx, dy in ((0, -10), (10, 0), (0, 10), (-10, 0)):
        p.add(circle(2265 + dx, 830 + dy, 8, "#F28FB0", sw=2))
    p.add(circle(2265, 830, 6, "#F2B134", sw=2))
    p.add(ellipse(2500, 830, 28, 14, "#E0A45E", stroke="#9A6B43", sw=3))
    for dx in (-12, 0, 12):
        p.add(line(2500 + dx - 4, 822, 2500 + dx + 4, 838, "#9A6B43", 2.5))
    # flower tubs outside the flower shop
    p.add(flowerpot(p, 2190, GROUND + 4, 0.9, "#2F6FA3", "#E98AAE"))
    p.add(flowerpot(p, 2344, GROUND + 4, 0.9, "#2F6FA3", "#F2B134"))


def street(p):
    # lamps along the pavement, the taxi stand with its taxi
    for x in (860, 2140):
        p.add(lamp(p, x, GROUND + 40, 220))
    sx = 1720
    p.add(shadow(sx, STREET_TOP - 12, 30, 6))
    p.add(rect(sx - 5, STREET_TOP - 190, 10, 180, "#7A7F88", rx=3, sw=2.5))
    p.add(rect(sx - 56, STREET_TOP - 250, 112, 60, "#F2B134", rx=12, stroke="#9A5F12", sw=3, paint=p.vgrad("#FFD45C", "#F2B134")))
    for i in range(7):
        p.add(rect(sx - 50 + i * 14, STREET_TOP - 208, 7, 7, "#3B2A1E", rx=1, stroke=None))
        p.add(rect(sx - 43 + i * 14, STREET_TOP - 201, 7, 7, "#3B2A1E", rx=1, stroke=None))
    # a little car glyph on the sign: the stand reads as a taxi stand without words
    p.add(rect(sx - 26, STREET_TOP - 240, 52, 20, "#3B2A1E", rx=8, stroke=None))
    p.add(rect(sx - 16, STREET_TOP - 248, 32, 12, "#3B2A1E", rx=5, stroke=None))
    p.add(circle(sx - 14, STREET_TOP - 220, 5, "#3B2A1E", stroke="#F2B134", sw=2) + circle(sx + 14, STREET_TOP - 220, 5, "#3B2A1E", stroke="#F2B134", sw=2))
    taxi(p, 1560, STREET_TOP + 66)
    # the near pavement: planters and a hydrant, with room for the bus stop on the left
    for x in (1060, 1520, 2300):
        p.add(flowerpot(p, x, H - 8, 1.0, "#C98E5A"))
    p.add(shadow(1800, H - 8, 20, 5))
    p.add(rect(1786, H - 60, 28, 52, "#E4572E", rx=8, sw=2.5, paint=p.shade("#E4572E")))
    p.add(rect(1780, H - 68, 40, 12, "#C8431F", rx=5, sw=2.5))
    p.add(rect(1778, H - 44, 44, 10, "#C8431F", rx=4, sw=2))


def taxi(p, cx, base):
    p.add(shadow(cx, base + 4, 130, 12, 0.22))
    p.add(path("M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (
        cx - 130, base - 20, cx - 130, base - 70, cx - 90, base - 74, cx - 60, base - 74, cx - 40, base - 126, cx + 40, base - 126,
        cx + 70, base - 74, cx + 130, base - 70, cx + 130, base - 20), "#F2B134", stroke="#9A5F12", sw=3, paint=p.vgrad("#FFD45C", "#F2B134")))
    p.add(path("M%d %d L%d %d L%d %d L%d %d Z" % (cx - 50, base - 78, cx - 34, base - 116, cx - 4, base - 116, cx - 4, base - 78), "#8CCBEA", stroke="#9A5F12", sw=2.5))
    p.add(path("M%d %d L%d %d L%d %d L%d %d Z" % (cx + 6, base - 78, cx + 6, base - 116, cx + 34, base - 116, cx + 56, base - 78), "#8CCBEA", stroke="#9A5F12", sw=2.5))
    p.add(rect(cx - 24, base - 146, 48, 20, "#FFFFFF", rx=6, stroke="#9A5F12", sw=2.5))
    for i in range(6):
        p.add(rect(cx - 126 + i * 42, base - 56, 21, 10, "#3B2A1E", rx=2, stroke=None))
    p.add(rect(cx + 112, base - 62, 16, 12, "#FFF6C8", rx=4, sw=2))
    for wx in (cx - 78, cx + 78):
        p.add(circle(wx, base - 18, 24, "#3B3F46", stroke="#22252A", sw=3) + circle(wx, base - 18, 10, "#C8CFDA", stroke="#7A7F88", sw=2))


def star(x, y, r, fill):
    import math as _m
    pts = []
    for i in range(10):
        a = -_m.pi / 2 + i * _m.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + _m.cos(a) * rr, y + _m.sin(a) * rr))
    return poly(pts, fill, sw=2)


def make():
    p = Pic(W, H)
    sky(p)
    town(p)
    ground(p)
    garden(p)
    shops(p)
    hotel(p)
    street(p)
    return p


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/art/map/hotel1_map.svg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    make().save(out)
