#!/usr/bin/env python3
"""Draws the Seaside Lodge's map decorations into data/art/map/ (hotel2_deco_*.svg, hotel2_xmas_*.svg).

    tools/art/make_hotel2_decos.py [out_dir]

Drawn at their size on the map; their places are in tools/art/make_map_objects.py.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from mapkit import *  # noqa: E402,F401,F403


def parasol(p, cx, top, r, a, b, pole_bottom):
    p.add(shadow(cx + 20, pole_bottom, r * 0.9, 10, 0.18))
    p.add(line(cx, top + 10, cx + 6, pole_bottom, "#7A4E2D", 6) + line(cx, top + 10, cx + 6, pole_bottom, "#C98E5A", 2.5))
    segs = 6
    for i in range(segs):
        x0 = cx - r + 2 * r * i / segs
        x1 = cx - r + 2 * r * (i + 1) / segs
        c = a if i % 2 == 0 else b
        d = "M%s %s L%s %s Q%s %s %s %s Z" % (n(cx), n(top), n(x0), n(top + r * 0.45), n((x0 + x1) / 2), n(top + r * 0.58), n(x1), n(top + r * 0.45))
        p.add(path(d, c, stroke=dark(a, 0.7), sw=2.5, paint=p.vgrad(light(c, 0.15), c)))
    p.add(circle(cx, top, 6, "#F2B134", sw=2))


def umbrellas():
    p = Pic(420, 230)
    # towels first, then two parasols and a cool box
    p.add(poly([(30, 180), (170, 168), (196, 220), (48, 228)], "#E4572E", stroke="#A83E1F", sw=3))
    for t in (0.3, 0.6):
        p.add(line(30 + 140 * t, 180 - 12 * t, 48 + 148 * t, 228 - 8 * t, "#FFFFFF", 7))
    p.add(poly([(230, 186), (380, 180), (400, 224), (244, 228)], "#2F6FA3", stroke="#1F4F78", sw=3))
    for t in (0.25, 0.5, 0.75):
        p.add(line(230 + 150 * t, 186 - 6 * t, 244 + 156 * t, 228 - 4 * t, "#F2B134", 5))
    parasol(p, 110, 20, 100, "#E4572E", "#FFFFFF", 196)
    parasol(p, 300, 36, 96, "#2A9D8F", "#FFF1BF", 206)
    p.add(shadow(210, 222, 30, 6))
    p.add(rect(186, 184, 48, 36, "#3CB44B", rx=6, sw=2.5, paint=p.shade("#3CB44B")))
    p.add(rect(182, 178, 56, 12, "#FFFFFF", rx=5, stroke="#8E99A8", sw=2.5))
    return p


def surf_shop():
    p = Pic(320, 260)
    p.add(shadow(160, 250, 150, 10, 0.2))
    # a wooden hut on short stilts with a thatched roof
    p.add(rect(40, 100, 220, 140, "#D39B69", rx=6, stroke="#7A4E2D", sw=3, paint=p.vgrad("#DDA978", "#B57B4B")))
    for x in range(62, 260, 22):
        p.add(line(x, 104, x, 236, "#A56E40", 2))
    p.add(rect(64, 140, 150, 64, "#2A9D8F", rx=6, stroke="#1E7268", sw=3))
    p.add(rect(56, 196, 166, 16, "#C98E5A", rx=5, stroke="#7A4E2D", sw=3))
    for i, c in enumerate(("#E4572E", "#F2B134", "#FFFFFF", "#2F6FA3")):
        p.add(rect(78 + i * 34, 152, 22, 42, c, rx=10, stroke=dark(c if c != "#FFFFFF" else "#C8CFDA", 0.7), sw=2))
    p.add(path("M10 112 L70 40 L250 40 L310 112 Q292 124 274 112 Q256 124 238 112 Q220 124 202 112 Q184 124 166 112 Q148 124 130 112 Q112 124 94 112 Q76 124 58 112 Q40 124 28 112 Z",
               "#E8C46A", stroke="#A8852E", sw=3, paint=p.vgrad("#F2D27E", "#D9B155")))
    for x in range(60, 280, 30):
        p.add(line(x + 10, 46, x - 12, 108, "#C9A048", 2.5))
    # a round sign with a wave
    p.add(circle(160, 54, 26, "#FFF8EC", stroke="#7A4E2D", sw=3))
    p.add(path("M140 62 Q150 40 164 48 Q172 54 166 60 Q176 52 182 60", "none", stroke="#2F6FA3", sw=4, cap="round"))
    # surfboards leaning on the hut
    for x, c, h, tilt in ((18, "#E4572E", 170, 10), (236, "#F2B134", 180, -8), (270, "#2F6FA3", 160, -14)):
        cx = x + 20
        d = "M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (cx - 18, 250, cx - 24 + tilt, 250 - h * 0.5, cx + tilt, 250 - h, cx + 24 + tilt, 250 - h * 0.5, cx + 18, 250)
        p.add(path(d, c, stroke=dark(c, 0.7), sw=3, paint=p.vgrad(light(c, 0.2), c)))
        p.add(line(cx + tilt * 0.9, 250 - h + 14, cx, 244, "#FFFFFF", 3, 0.8))
    return p


def lifeguard():
    p = Pic(220, 320)
    p.add(shadow(110, 312, 90, 10, 0.2))
    # the tower on legs, a hut with a flag, a ladder and a float
    for x0, x1 in ((40, 64), (180, 156)):
        p.add(line(x0, 312, x1, 150, "#FFFFFF", 12) + line(x0, 312, x1, 150, "#C8CFDA", 4))
    p.add(line(52, 250, 168, 210, "#FFFFFF", 6) + line(168, 250, 52, 210, "#FFFFFF", 6))
    p.add(rect(40, 140, 140, 18, "#C98E5A", rx=5, stroke="#7A4E2D", sw=3))
    p.add(rect(54, 66, 112, 78, "#E4572E", rx=8, stroke="#A83E1F", sw=3, paint=p.shade("#E4572E")))
    p.add(rect(68, 80, 84, 34, "#8CCBEA", rx=6, stroke="#A83E1F", sw=2.5, paint=p.vgrad("#CFEFFF", "#7FC2E6")))
    p.add(rect(54, 118, 112, 10, "#FFFFFF", rx=3, stroke=None))
    p.add(poly([(40, 70), (110, 30), (180, 70)], "#FFFFFF", stroke="#8E99A8", sw=3))
    p.add(line(110, 32, 110, 4, "#7A7F88", 3))
    p.add(path("M112 4 L150 12 L112 22 Z", "#E4572E", stroke="#A83E1F", sw=2))
    for y in range(170, 310, 22):
        p.add(line(92, y, 126, y, "#C98E5A", 5))
    p.add(line(90, 158, 86, 312, "#C98E5A", 5) + line(128, 158, 132, 312, "#C98E5A", 5))
    p.add(circle(178, 220, 22, "#FFFFFF", stroke="#A83E1F", sw=3))
    p.add(circle(178, 220, 11, "#F4DDA8", stroke="#A83E1F", sw=2.5))
    for a in (0.6, 2.2, 3.8, 5.4):
        p.add(line(178 + math.cos(a) * 12, 220 + math.sin(a) * 12, 178 + math.cos(a) * 21, 220 + math.sin(a) * 21, "#E4572E", 6))
    return p


def sailboat():
    p = Pic(260, 240)
    p.add(path("M20 214 q20 -10 40 0 q20 -10 40 0 q20 -10 40 0 q20 -10 40 0 q20 -10 40 0 q20 -10 40 0", "none", stroke="#FFFFFF", sw=4, cap="round"))
    p.add(line(128, 16, 128, 184, "#7A4E2D", 6))
    p.add(path("M134 20 Q200 90 226 170 L134 170 Z", "#FFFFFF", stroke="#8E99A8", sw=3, paint=p.vgrad("#FFFFFF", "#E6ECF2")))
    p.add(path("M122 40 Q70 110 44 170 L122 170 Z", "#F2B134", stroke="#9A5F12", sw=3, paint=p.vgrad("#FFD45C", "#F2B134")))
    p.add(line(150, 60, 150, 160, "#E4572E", 8) + line(176, 100, 176, 160, "#E4572E", 8))
    p.add(path("M128 16 L160 24 L128 32 Z", "#E4572E", stroke="#A83E1F", sw=2))
    p.add(path("M24 176 L236 176 Q222 214 190 214 L64 214 Q36 214 24 176 Z", "#2F6FA3", stroke="#1F4F78", sw=3, paint=p.vgrad("#3F82BB", "#2F6FA3")))
    p.add(rect(30, 176, 200, 10, "#FFFFFF", rx=4, stroke="#1F4F78", sw=2))
    for x in (80, 120, 160):
        p.add(circle(x, 198, 6, "#FFFFFF", stroke="#1F4F78", sw=2))
    return p


def kites():
    p = Pic(300, 280)
    # two kites on long tails, their strings running down off the picture
    def kite(cx, cy, s, a, b, tail_dir):
        pts = [(cx, cy - 50 * s), (cx + 36 * s, cy), (cx, cy + 60 * s), (cx - 36 * s, cy)]
        p.add(poly(pts, a, stroke=dark(a, 0.7), sw=3, paint=p.shade(a)))
        p.add(poly([pts[0], pts[1], (cx, cy)], b, stroke=None))
        p.add(poly([pts[2], pts[3], (cx, cy)], b, stroke=None))
        p.add(poly(pts, "none", stroke=dark(a, 0.7), sw=3))
        p.add(line(cx, cy - 50 * s, cx, cy + 60 * s, dark(a, 0.7), 2) + line(cx - 36 * s, cy, cx + 36 * s, cy, dark(a, 0.7), 2))
        tx, ty = cx, cy + 60 * s
        d = "M%s %s" % (n(tx), n(ty))
        for i in range(4):
            d += " q%s %s %s %s" % (n(tail_dir * 14 * s), n(12 * s), n(0), n(26 * s))
        p.add(path(d, "none", stroke="#7A4E2D", sw=2.5))
        for i in range(3):
            bx, by = tx + (tail_dir * 6 if i % 2 else 0) * s, ty + (22 + 26 * i) * s
            p.add(path("M%s %s l%s %s l0 %s Z M%s %s l%s %s l0 %s Z" % (n(bx), n(by), n(-12 * s), n(-7 * s), n(14 * s), n(bx), n(by), n(12 * s), n(-7 * s), n(14 * s)),
                       b, stroke=dark(a, 0.7), sw=1.5))
        return tx, ty

    kite(90, 70, 1.0, "#E4572E", "#F2B134", 1)
    kite(220, 120, 0.8, "#2F6FA3", "#FFFFFF", -1)
    p.add(path("M90 130 Q120 220 160 280", "none", stroke="#FFFFFF", sw=2, opacity=None))
    p.add(path("M220 168 Q200 230 170 280", "none", stroke="#FFFFFF", sw=2, opacity=None))
    return p


def sandcastle():
    p = Pic(200, 220)
    sand, edge = "#E8C47E", "#B8924E"
    p.add(shadow(100, 208, 96, 10, 0.18))
    p.add(rect(20, 120, 160, 88, sand, rx=8, stroke=edge, sw=3, paint=p.shade(sand)))
    for x, w, top in ((20, 44, 70), (136, 44, 70), (70, 60, 40)):
        p.add(rect(x, top, w, 210 - top - 2, sand, rx=6, stroke=edge, sw=3, paint=p.shade(sand)))
        for i in range(3):
            p.add(rect(x + i * w / 3 + 2, top - 12, w / 3 - 4, 14, sand, rx=3, stroke=edge, sw=2.5))
    p.add(path("M84 208 L84 176 A16 16 0 0 1 116 176 L116 208 Z", "#B8924E", stroke=edge, sw=3))
    for x, y in ((42, 100), (158, 100), (100, 78)):
        p.add(rect(x - 5, y, 10, 14, "#B8924E", rx=4, stroke=None))
    p.add(line(100, 28, 100, 4, "#7A4E2D", 3))
    p.add(path("M102 4 L130 12 L102 20 Z", "#E4572E", stroke="#A83E1F", sw=2))
    p.add(path("M32 140 Q36 146 42 140 M150 150 Q156 156 162 150", "none", stroke="#FFF1E0", sw=3, cap="round"))
    # a bucket and spade
    p.add(path("M160 214 L166 184 L194 184 L198 214 Z", "#2F6FA3", stroke="#1F4F78", sw=2.5))
    p.add(path("M166 184 Q180 168 194 184", "none", stroke="#1F4F78", sw=2.5))
    return p


def snowman():
    p = Pic(200, 220)
    p.add(shadow(100, 210, 80, 10, 0.18))
    p.add(ellipse(100, 206, 90, 12, "#FFFFFF", stroke="#C8D6E2", sw=3))
    p.add(circle(100, 160, 50, "#FFFFFF", stroke="#9FB4C6", sw=3, paint=p.vgrad("#FFFFFF", "#E3EDF5")))
    p.add(circle(100, 88, 36, "#FFFFFF", stroke="#9FB4C6", sw=3, paint=p.vgrad("#FFFFFF", "#E3EDF5")))
    for y in (140, 162, 184):
        p.add(circle(100, y, 5, "#3B2A1E", stroke=None))
    # a scarf, a carrot nose, a hat, stick arms and a little Santa bucket hat for the seaside
    p.add(rect(64, 112, 72, 16, "#E4572E", rx=8, stroke="#A83E1F", sw=2.5))
    p.add(rect(112, 118, 16, 40, "#E4572E", rx=6, stroke="#A83E1F", sw=2.5))
    p.add(line(116, 132, 124, 132, "#FFFFFF", 3) + line(116, 144, 124, 144, "#FFFFFF", 3))
    p.add(circle(88, 82, 4.5, "#3B2A1E", stroke=None) + circle(112, 82, 4.5, "#3B2A1E", stroke=None))
    p.add(path("M100 92 L126 98 L100 100 Z", "#F28C28", stroke="#B8621A", sw=2))
    p.add(path("M88 104 Q100 112 112 104", "none", stroke="#3B2A1E", sw=3, cap="round"))
    p.add(path("M58 60 Q100 6 142 60 Z", "#E4572E", stroke="#A83E1F", sw=3, paint=p.shade("#E4572E")))
    p.add(rect(54, 56, 92, 14, "#FFFFFF", rx=7, stroke="#C8D6E2", sw=2.5))
    p.add(circle(140, 24, 10, "#FFFFFF", stroke="#C8D6E2", sw=2.5))
    p.add(path("M130 36 Q134 28 140 24", "none", stroke="#A83E1F", sw=2.5))
    p.add(line(54, 150, 14, 118, "#7A4E2D", 4) + line(28, 130, 20, 114, "#7A4E2D", 3))
    p.add(line(146, 150, 186, 120, "#7A4E2D", 4) + line(172, 130, 182, 114, "#7A4E2D", 3))
    return p


def xmas_lights():
    """Lights along the lodge's roof, gable and veranda; lined up with the map (origin 330, 300)."""
    p = Pic(860, 520)
    ox, oy = 330, 300
    cols = ["#E4572E", "#F2B134", "#3CB44B", "#2F6FA3", "#FFFFFF"]

    def string(x0, y0, x1, y1, sag=14, step=32):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag * 2
        p.add(path("M%s %s Q%s %s %s %s" % (n(x0 - ox), n(y0 - oy), n(mx - ox), n(my - oy), n(x1 - ox), n(y1 - oy)), "none", stroke="#2E5B3A", sw=2.5))
        k = max(3, int(math.hypot(x1 - x0, y1 - y0) / step))
        for i in range(1, k):
            t = i / k
            bx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
            by = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1
            c = cols[(i + int(x0 / 10)) % len(cols)]
            p.add(ellipse(bx - ox, by - oy + 7, 7, 9, "#FFFFFF", stroke=None, opacity=0.35))
            p.add(ellipse(bx - ox, by - oy + 7, 4.5, 6.5, c, stroke=dark(c if c != "#FFFFFF" else "#C8CFDA", 0.7), sw=1.5))

    # along the roof's eaves and up the gable
    for x0, x1 in ((330, 470), (470, 610), (910, 1050), (1050, 1190)):
        string(x0, 546, x1, 546, 12)
    string(600, 540, 680, 424, 6)
    string(680, 424, 758, 312, 6)
    string(762, 312, 840, 424, 6)
    string(840, 424, 920, 540, 6)
    # under the veranda roof
    for x0, x1 in ((364, 560), (560, 680), (840, 960), (960, 1156)):
        string(x0, 784, x1, 784, 12)
    # a star on the gable's peak
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 22 if i % 2 == 0 else 9
        pts.append((760 - ox + math.cos(a) * r, 300 - oy + 22 + math.sin(a) * r))
    p.add(circle(760 - ox, 322 - oy, 30, "#FFF6C8", stroke=None, opacity=0.5))
    p.add(poly(pts, "#F2B134", stroke="#C27C14", sw=2.5))
    return p


def make(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, fn in (("hotel2_deco_umbrellas", umbrellas), ("hotel2_deco_surf_shop", surf_shop), ("hotel2_deco_lifeguard", lifeguard),
                     ("hotel2_deco_sailboat", sailboat), ("hotel2_deco_kites", kites), ("hotel2_deco_plain_sandcastle", sandcastle),
                     ("hotel2_xmas_snowman", snowman), ("hotel2_xmas_lights", xmas_lights)):
        fn().save(os.path.join(out_dir, name + ".svg"))


if __name__ == "__main__":
    make(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/art/map"))
