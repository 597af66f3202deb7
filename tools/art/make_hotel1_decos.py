#!/usr/bin/env python3
"""Draws the Sunny Inn's map decorations into data/art/map/ (hotel1_deco_*.svg, hotel1_xmas_*.svg).

    tools/art/make_hotel1_decos.py [out_dir]

Each picture is drawn at the size it has on the map (world units = pixels), so it matches the
map's line widths; where it stands is in data/Map/Hotel-1-Map.json.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from mapkit import *  # noqa: E402,F401,F403

FLOWERS = ["#E4572E", "#F2B134", "#FFFFFF", "#F28FB0", "#9B6FD0"]


def flower_beds():
    # two curved beds either side of the garden path
    p = Pic(520, 110)
    for x0 in (10, 330):
        p.add(shadow(x0 + 90, 96, 96, 10))
        p.add(path("M%d 92 Q%d 30 %d 40 L%d 40 Q%d 30 %d 92 Z" % (x0, x0 + 6, x0 + 40, x0 + 140, x0 + 174, x0 + 180), "#9A6B43",
                   paint=p.vgrad("#A87A4E", "#8A5E3A")))
        p.add(path("M%d 92 Q%d 30 %d 40 L%d 40 Q%d 30 %d 92" % (x0, x0 + 6, x0 + 40, x0 + 140, x0 + 174, x0 + 180), "none", stroke="#E9CFA3", sw=8, cap="round"))
        k = 0
        for row, y in enumerate((52, 68, 84)):
            for i in range(6 - (1 if row == 0 else 0)):
                fx = x0 + 26 + i * 26 + (13 if row == 0 else 0) + (6 if row == 2 else 0)
                p.add(circle(fx, y + 6, 10, "#5FB552", stroke="#3F8A3A", sw=2))
                c = FLOWERS[k % len(FLOWERS)]
                k += 1
                for a in range(5):
                    ang = a * 2 * math.pi / 5
                    p.add(circle(fx + math.cos(ang) * 5.5, y - 2 + math.sin(ang) * 5.5, 4.2, c, stroke=dark(c, 0.75), sw=1.2))
                p.add(circle(fx, y - 2, 3, "#F2B134" if c != "#F2B134" else "#E4572E", stroke=None))
    return p


def playground():
    p = Pic(300, 240)
    p.add(ellipse(150, 222, 146, 16, "#EAD9B4", stroke="#CDB58A", sw=3))
    # the swing frame
    p.add(shadow(90, 222, 80, 8))
    p.add(line(24, 222, 60, 60, "#2F6FA3", 9) + line(156, 222, 120, 60, "#2F6FA3", 9))
    p.add(line(24, 222, 60, 60, "#4A8FCB", 4) + line(156, 222, 120, 60, "#4A8FCB", 4))
    p.add(rect(40, 52, 100, 14, "#E4572E", rx=7, sw=3))
    for sx in (70, 110):
        p.add(line(sx, 66, sx, 170, "#7A7F88", 3))
        p.add(rect(sx - 16, 168, 32, 10, "#F2B134", rx=4, sw=2.5))
    # the slide
    p.add(shadow(236, 222, 60, 8))
    p.add(rect(236, 90, 10, 132, "#7A7F88", rx=3, sw=2.5) + rect(274, 90, 10, 132, "#7A7F88", rx=3, sw=2.5))
    for y in range(110, 220, 24):
        p.add(rect(236, y, 48, 7, "#B9C0CA", rx=3, sw=2))
    p.add(rect(228, 80, 64, 16, "#3CB44B", rx=6, sw=3))
    p.add(path("M232 94 Q214 100 200 150 Q188 200 166 214 L180 222 Q206 206 218 158 Q228 116 244 100 Z", "#F2B134", sw=3,
               paint=p.vgrad("#FFD45C", "#F2B134")))
    p.add(path("M238 52 L282 52 L294 82 L226 82 Z", "#E4572E", sw=3))
    return p


def bus_stop():
    p = Pic(300, 250)
    p.add(shadow(150, 242, 140, 10, 0.2))
    # the shelter: glass panes under a blue roof, a bench inside
    p.add(rect(24, 60, 10, 182, "#5B5F66", rx=3, sw=2.5) + rect(220, 60, 10, 182, "#5B5F66", rx=3, sw=2.5))
    p.add(rect(34, 76, 186, 120, "#CFEFFF", rx=6, stroke="#8CB6CC", sw=3, opacity=0.55))
    p.add(line(60, 180, 90, 96, "#FFFFFF", 4, 0.7) + line(150, 180, 170, 120, "#FFFFFF", 4, 0.5))
    p.add(rect(10, 44, 234, 24, "#2F6FA3", rx=10, sw=3, paint=p.vgrad("#3F82BB", "#2F6FA3")))
    p.add(bench(p, 127, 238, 130, "#E4572E"))
    # the stop's sign on its pole: a round plate with a bus on it
    p.add(rect(262, 40, 8, 204, "#7A7F88", rx=3, sw=2.5))
    p.add(circle(266, 40, 30, "#2F6FA3", stroke="#1F4F78", sw=3))
    p.add(circle(266, 40, 23, "#FFFFFF", stroke=None))
    p.add(rect(250, 26, 32, 24, "#F2B134", rx=5, stroke="#9A5F12", sw=2))
    p.add(rect(254, 30, 10, 8, "#8CCBEA", rx=2, stroke=None) + rect(268, 30, 10, 8, "#8CCBEA", rx=2, stroke=None))
    p.add(circle(257, 52, 3.5, "#3B2A1E", stroke=None) + circle(275, 52, 3.5, "#3B2A1E", stroke=None))
    # a timetable board
    p.add(rect(38, 90, 44, 60, "#FFF8EC", rx=5, stroke="#7A4E2D", sw=2.5))
    for y in (102, 114, 126, 138):
        p.add(line(46, y, 74, y, "#B9A27C", 3))
    return p


def cafe_terrace():
    p = Pic(360, 170)
    p.add(rect(4, 120, 352, 46, "#C98E5A", rx=10, sw=3, paint=p.vgrad("#D39B69", "#B57B4B")))
    for x in range(40, 356, 44):
        p.add(line(x, 124, x - 6, 162, "#A56E40", 2))
    for cx in (90, 270):
        # a parasol over a round table with two chairs
        p.add(shadow(cx, 150, 62, 9, 0.2))
        p.add(rect(cx - 3, 36, 6, 100, "#7A7F88", rx=2, sw=2))
        p.add(path("M%d 44 Q%d 0 %d 0 Q%d 0 %d 44 Z" % (cx - 72, cx - 60, cx, cx + 60, cx + 72), "#E4572E", sw=3, paint=p.vgrad("#F27B55", "#E4572E")))
        for k in (-36, 0, 36):
            p.add(path("M%d 2 Q%d 20 %d 44" % (cx, cx + k * 0.9, cx + k * 1.6), "none", stroke="#FFFFFF", sw=4, opacity=None))
        p.add(path("M%d 44 q12 10 24 0 q12 10 24 0 q12 10 24 0 q12 10 24 0 q12 10 24 0 q12 10 24 0" % (cx - 72), "#E4572E", stroke="#A83E1F", sw=2.5))
        p.add(ellipse(cx, 112, 40, 10, "#FFFFFF", stroke="#B9A27C", sw=3))
        p.add(rect(cx - 4, 114, 8, 32, "#5B5F66", rx=2, sw=2))
        p.add(rect(cx - 14, 98, 12, 12, "#FFFFFF", rx=3, stroke="#7A4E2D", sw=2))
        p.add(path("M%d 104 q7 0 5 5" % (cx - 2), "none", stroke="#7A4E2D", sw=2))
        p.add(circle(cx + 14, 104, 7, "#F2B134", stroke="#9A5F12", sw=2))
        for sx in (-1, 1):
            chx = cx + sx * 60
            p.add(rect(chx - 14, 84, 28, 36, "#2F6FA3", rx=8, sw=2.5))
            p.add(rect(chx - 17, 116, 34, 9, "#2F6FA3", rx=4, sw=2.5))
            p.add(line(chx - 12, 125, chx - 14, 148, "#5B5F66", 3) + line(chx + 12, 125, chx + 14, 148, "#5B5F66", 3))
    p.add(flowerpot(p, 180, 158, 0.8))
    return p


def balloon():
    p = Pic(220, 300)
    cx = 110
    cols = ["#E4572E", "#F2B134", "#2F6FA3", "#F2B134", "#E4572E"]
    # the envelope in five gores, drawn back to front
    p.add(circle(cx, 100, 96, "#A83E1F", stroke=None))
    bounds = [-92, -58, -20, 20, 58, 92]
    for i in range(5):
        a, b = bounds[i], bounds[i + 1]
        d = "M%d 196 Q%d 130 %d 6 Q%d -4 %d 6 Q%d 130 %d 196 Z" % (cx - 10 + i * 5, cx + a * 1.25, cx + a * 0.55, cx + (a + b) / 2 * 0.6,
                                                                 cx + b * 0.55, cx + b * 1.25, cx - 10 + (i + 1) * 5)
        p.add(path(d, cols[i], stroke=dark(cols[i], 0.7), sw=2.5, paint=p.vgrad(light(cols[i], 0.18), cols[i])))
    p.add(path("M%d 74 Q%d 20 %d 30" % (cx - 60, cx - 50, cx - 22), "none", stroke="#FFFFFF", sw=6, cap="round", opacity=None))
    p.add(rect(cx - 26, 190, 52, 12, "#C98E5A", rx=4, sw=2.5))
    for dx in (-22, 22):
        p.add(line(cx + dx, 200, cx + dx * 0.8, 248, "#7A4E2D", 2.5))
    p.add(rect(cx - 26, 246, 52, 40, "#C98E5A", rx=8, stroke="#7A4E2D", sw=3, paint=p.vgrad("#D39B69", "#B57B4B")))
    for y in (258, 272):
        p.add(line(cx - 22, y, cx + 22, y, "#A56E40", 2.5))
    # a waving passenger
    p.add(circle(cx, 236, 12, "#F5C7A1", stroke="#B98A5A", sw=2))
    p.add(path("M%d 230 a12 10 0 0 1 24 0 Z" % (cx - 12), "#2F6FA3", sw=2))
    p.add(line(cx + 12, 244, cx + 28, 222, "#F5C7A1", 6) + line(cx + 12, 244, cx + 28, 222, "#B98A5A", 1))
    return p


def plain_tree():
    p = Pic(240, 340)
    p.add(tree(p, 120, 300, 1.25, "#6CC05A"))
    planter(p)
    return p


def planter(p):
    p.add(rect(64, 290, 112, 44, "#C98E5A", rx=10, stroke="#7A4E2D", sw=3, paint=p.vgrad("#D39B69", "#B57B4B")))
    p.add(rect(58, 284, 124, 14, "#E9CFA3", rx=6, stroke="#7A4E2D", sw=3))


def xmas_tree():
    p = Pic(240, 340)
    cx = 120
    p.add(shadow(cx, 330, 100, 10, 0.18))
    p.add(rect(cx - 12, 262, 24, 36, "#8B5E3C", rx=4, sw=2.5))
    leaf = "#2E8B57"
    for w, top, bot in ((104, 150, 272), (84, 90, 200), (62, 40, 130)):
        d = "M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (cx - w, bot, cx, bot + 16, cx + w, bot, cx + 8, top, cx, top - 10, cx - 8, top)
        p.add(path(d, leaf, stroke="#1E6B40", sw=3, paint=p.vgrad("#3FA66A", leaf)))
        p.add(path("M%d %d Q%d %d %d %d" % (cx - w + 10, bot - 6, cx, bot + 8, cx + w - 10, bot - 6), "none", stroke="#FFFFFF", sw=7, cap="round"))
    # a garland of lights and baubles
    for (a, b, c, d_) in ((-78, 238, 72, 222), (-58, 170, 54, 156), (-40, 108, 34, 96)):
        p.add(path("M%d %d Q%d %d %d %d" % (cx + a, b, cx, b + 26, cx + c, d_), "none", stroke="#F2B134", sw=3))
    baubles = [(-60, 250, "#E4572E"), (-10, 262, "#2F6FA3"), (48, 240, "#F2B134"), (-40, 182, "#F2B134"), (20, 184, "#E4572E"),
               (52, 168, "#FFFFFF"), (-22, 120, "#2F6FA3"), (24, 112, "#E4572E"), (70, 262, "#FFFFFF"), (-80, 266, "#F2B134")]
    for bx, by, c in baubles:
        p.add(circle(cx + bx, by, 9, c, stroke=dark(c if c != "#FFFFFF" else "#C8CFDA", 0.7), sw=2))
        p.add(circle(cx + bx - 3, by - 3, 2.5, "#FFFFFF", stroke=None, opacity=0.8))
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        r = 24 if i % 2 == 0 else 10
        pts.append((cx + math.cos(ang) * r, 34 + math.sin(ang) * r))
    p.add(circle(cx, 34, 34, "#FFF6C8", stroke=None, opacity=0.5))
    p.add(poly(pts, "#F2B134", stroke="#C27C14", sw=2.5))
    # presents under it
    for x, w, h, c, rib in ((40, 44, 34, "#E4572E", "#F2B134"), (156, 48, 30, "#2F6FA3", "#FFFFFF"), (96, 36, 26, "#F2B134", "#E4572E")):
        p.add(rect(x, 334 - h, w, h, c, rx=4, sw=2.5))
        p.add(rect(x + w / 2 - 4, 334 - h, 8, h, rib, rx=2, stroke=None))
        p.add(path("M%d %d q-10 -12 -2 -14 q6 0 2 14 q4 -14 10 -14 q8 2 -10 14" % (x + w / 2, 334 - h), rib, stroke=dark(rib if rib != "#FFFFFF" else "#C8CFDA"), sw=1.5))
    return p


def xmas_lights():
    """Strings of lights along the Sunny Inn's cornices and over its door; lined up with the map."""
    # the picture covers the hotel front: x 900..1680, y 250..1110 of the map
    p = Pic(780, 860)
    ox, oy = 900, 250
    cols = ["#E4572E", "#F2B134", "#3CB44B", "#2F6FA3", "#FFFFFF"]

    def string(x0, x1, y, sag=22, bulbs=None):
        span = x1 - x0
        p.add(path("M%s %s Q%s %s %s %s" % (n(x0 - ox), n(y - oy), n((x0 + x1) / 2 - ox), n(y + sag * 2 - oy), n(x1 - ox), n(y - oy)), "none", stroke="#2E5B3A", sw=2.5))
        k = bulbs or max(3, int(span / 34))
        for i in range(1, k):
            t = i / k
            bx = x0 + span * t
            by = y + sag * 2 * 2 * t * (1 - t)
            c = cols[(i + int(x0)) % len(cols)]
            p.add(ellipse(bx - ox, by - oy + 7, 7, 9, "#FFFFFF", stroke=None, opacity=0.35))
            p.add(ellipse(bx - ox, by - oy + 7, 4.5, 6.5, c, stroke=dark(c if c != "#FFFFFF" else "#C8CFDA", 0.7), sw=1.5))

    for y in (364, 556, 736, 916):
        string(904, 1040, y, 16)
        string(1040, 1176, y, 16)
        string(1404, 1540, y, 16)
        string(1540, 1676, y, 16)
    string(1160, 1290, 238 + 12, 18)
    string(1290, 1420, 238 + 12, 18)
    string(1222, 1358, 920, 20)
    # a wreath over the door
    wx, wy = 1290 - ox, 1110 - 150 - oy
    for i in range(14):
        a = i * 2 * math.pi / 14
        p.add(circle(wx + math.cos(a) * 22, wy + math.sin(a) * 22, 10, "#2E8B57", stroke="#1E6B40", sw=2))
    for i in range(5):
        a = i * 2 * math.pi / 5 + 0.4
        p.add(circle(wx + math.cos(a) * 22, wy + math.sin(a) * 22, 4.5, "#E4572E", stroke="#A83E1F", sw=1.5))
    p.add(path("M%s %s l-12 16 l10 -2 l2 10 Z M%s %s l12 16 l-10 -2 l-2 10 Z" % (n(wx), n(wy + 22), n(wx), n(wy + 22)), "#E4572E", stroke="#A83E1F", sw=2))
    return p


def make(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, fn in (("hotel1_deco_flower_beds", flower_beds), ("hotel1_deco_playground", playground), ("hotel1_deco_bus_stop", bus_stop),
                     ("hotel1_deco_cafe_terrace", cafe_terrace), ("hotel1_deco_balloon", balloon), ("hotel1_deco_plain_tree", plain_tree),
                     ("hotel1_xmas_tree", xmas_tree), ("hotel1_xmas_lights", xmas_lights)):
        fn().save(os.path.join(out_dir, name + ".svg"))


if __name__ == "__main__":
    make(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/art/map"))
