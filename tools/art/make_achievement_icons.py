#!/usr/bin/env python3
"""Draws the achievement icons into data/art/achievements/: a medal (a gold rim with a ribbon
tail) around a coloured disc carrying the achievement's motif, plus the card's star in its two
looks (star_on, star_off). Flat shapes, one soft shade each, thin dark outlines.

    tools/art/make_achievement_icons.py [out_dir]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from mapkit import *  # noqa: E402,F401,F403

S = 128
C = 64


def star_points(cx, cy, r_out, r_in, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / k)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def medal(p, disc):
    # ribbon tails behind the medal
    p.add(poly([(38, 92), (30, 124), (46, 116), (56, 126), (60, 98)], "#E4572E", stroke="#9E3519", sw=3))
    p.add(poly([(90, 92), (98, 124), (82, 116), (72, 126), (68, 98)], "#2F6FA3", stroke="#1F4E75", sw=3))
    p.add(circle(C, 62, 54, "#000000", stroke=None, opacity=0.2))
    p.add(circle(C, 58, 54, "#F2B134", stroke="#9A5F12", sw=3, paint=p.vgrad("#FFD45C", "#E39A1F")))
    p.add(circle(C, 58, 44, disc, stroke=dark(disc, 0.7), sw=3, paint=p.shade(disc)))
    p.add(path("M30 44 A38 38 0 0 1 52 22", "none", stroke="#FFFFFF", sw=4, opacity=None, cap="round"))


def W(d, fill="#FFF8EC", sw=3, stroke="#3B2A1E"):
    return path(d, fill, stroke=stroke, sw=sw)


def motif(p, kind):
    if kind == "bell":
        p.add(W("M44 72 Q44 40 64 38 Q84 40 84 72 Z", "#FFD45C", stroke="#9A5F12"))
        p.add(rect(38, 70, 52, 8, "#F2B134", rx=4, stroke="#9A5F12"))
        p.add(circle(64, 34, 5, "#F2B134", stroke="#9A5F12"))
        p.add(circle(64, 82, 5, "#9A5F12", stroke=None))
    elif kind == "thrift":
        p.add(W("M46 44 H82 L78 84 H50 Z", "#BFD9EA", stroke="#1F4E75"))
        p.add(rect(42, 38, 44, 8, "#8FB9D6", rx=3, stroke="#1F4E75"))
        for x in (56, 64, 72):
            p.add(line(x, 52, x, 78, "#1F4E75", 3))
        p.add(line(40, 88, 88, 36, "#E4572E", 7))
    elif kind == "flame":
        p.add(W("M64 30 Q86 52 82 70 Q78 88 64 88 Q50 88 46 70 Q44 56 56 46 Q56 58 62 60 Q58 44 64 30 Z", "#F2B134", stroke="#9E3519"))
        p.add(W("M64 56 Q74 66 72 76 Q70 84 64 84 Q58 84 56 76 Q56 68 64 56 Z", "#FFF3C4", stroke=None))
    elif kind == "heart":
        p.add(W("M64 86 Q38 68 40 50 Q42 38 54 38 Q62 38 64 46 Q66 38 74 38 Q86 38 88 50 Q90 68 64 86 Z", "#E4572E", stroke="#9E3519"))
        p.add(path("M48 48 Q50 42 56 42", "none", stroke="#FFFFFF", sw=3, cap="round"))
    elif kind == "smile":
        p.add(circle(64, 60, 26, "#FFD45C", stroke="#9A5F12"))
        p.add(circle(55, 54, 3.5, "#3B2A1E", stroke=None))
        p.add(circle(73, 54, 3.5, "#3B2A1E", stroke=None))
        p.add(path("M52 64 Q64 78 76 64", "none", stroke="#3B2A1E", sw=3.5, cap="round"))
    elif kind == "boot":
        p.add(W("M52 34 H68 V62 L86 70 Q90 72 90 78 V82 H50 Z", "#E4572E", stroke="#9E3519"))
        p.add(rect(48, 80, 44, 7, "#7A4E2D", rx=3, stroke="#4E2F18"))
        for y in (46, 56, 66):
            p.add(line(32, y, 44, y, "#FFF8EC", 3.5))
        p.add(W("M68 40 Q80 30 86 36 Q80 40 70 48 Z", "#FFF8EC", stroke="#3B2A1E", sw=2.5))
    elif kind == "clock":
        p.add(circle(64, 60, 26, "#FFF8EC", stroke="#1F4E75"))
        for i in range(12):
            a = math.radians(i * 30)
            p.add(line(64 + 20 * math.cos(a), 60 + 20 * math.sin(a), 64 + 23 * math.cos(a), 60 + 23 * math.sin(a), "#1F4E75", 2))
        p.add(line(64, 60, 64, 44, "#3B2A1E", 3.5))
        p.add(line(64, 60, 76, 66, "#3B2A1E", 3.5))
        p.add(path("M34 40 A34 34 0 0 1 50 30", "none", stroke="#FFF8EC", sw=4, cap="round"))
        p.add(poly([(48, 24), (54, 32), (44, 33)], "#FFF8EC", stroke=None))
    elif kind == "double":
        p.add(circle(56, 64, 20, "#F2B134", stroke="#9A5F12", paint=p.vgrad("#FFD45C", "#E39A1F")))
        p.add(circle(72, 54, 20, "#F2B134", stroke="#9A5F12", paint=p.vgrad("#FFD45C", "#E39A1F")))
        p.add(poly(star_points(72, 54, 10, 4.5), "#FFF3C4", stroke="#C27C14", sw=1.5))
        p.add(circle(84, 76, 11, "#E4572E", stroke="#9E3519", sw=2.5))
        p.add(line(77, 73, 82, 79, "#FFFFFF", 2.2))
        p.add(line(82, 73, 77, 79, "#FFFFFF", 2.2))
        p.add(path("M84.5 73.5 Q87.5 71 90 73.5 Q91 76 84.5 80 H90.5", "none", stroke="#FFFFFF", sw=2.2, cap="round"))
    elif kind == "wand":
        p.add(line(44, 84, 74, 50, "#3B2A1E", 9))
        p.add(line(44, 84, 74, 50, "#7A4E2D", 5))
        p.add(line(68, 57, 74, 50, "#FFF8EC", 5))
        p.add(poly(star_points(78, 44, 16, 7), "#FFD45C", stroke="#9A5F12", sw=2.5))
        for x, y, r in ((50, 44, 3), (92, 64, 2.5), (58, 34, 2)):
            p.add(circle(x, y, r, "#FFF8EC", stroke=None))
    elif kind == "lollipop":
        p.add(line(64, 62, 64, 92, "#FFF8EC", 6))
        p.add(line(64, 62, 64, 92, "#3B2A1E", 1))
        p.add(circle(64, 48, 20, "#E4572E", stroke="#9E3519"))
        p.add(path("M64 48 m-12 0 a12 12 0 1 1 12 12 a7 7 0 1 1 -7 -7", "none", stroke="#FFF8EC", sw=4, cap="round"))
    elif kind == "gem":
        p.add(poly([(44, 48), (54, 36), (74, 36), (84, 48), (64, 84)], "#5BB6E8", stroke="#1F4E75"))
        p.add(poly([(44, 48), (84, 48), (64, 84)], "#2F8FD0", stroke="#1F4E75", sw=2))
        p.add(poly([(54, 48), (64, 36), (74, 48)], "#A8DDF6", stroke="#1F4E75", sw=2))
    elif kind == "coins":
        for i, y in enumerate((80, 72, 64, 56)):
            p.add(ellipse(64, y, 22, 7, "#F2B134", stroke="#9A5F12", sw=2.5))
        p.add(ellipse(64, 48, 22, 7, "#FFD45C", stroke="#9A5F12", sw=2.5))
        p.add(poly(star_points(64, 48, 6, 2.6), "#FFF3C4", stroke="#C27C14", sw=1))
    elif kind == "gift":
        p.add(rect(44, 52, 40, 34, "#E4572E", rx=4, stroke="#9E3519"))
        p.add(rect(40, 44, 48, 12, "#F26B45", rx=4, stroke="#9E3519"))
        p.add(rect(60, 44, 8, 42, "#FFD45C", rx=1, stroke="#9A5F12", sw=2))
        p.add(path("M64 44 Q50 28 48 38 Q48 44 64 44 Q78 44 80 38 Q78 28 64 44 Z", "#FFD45C", stroke="#9A5F12", sw=2.5))
    elif kind == "cloche":
        p.add(path("M40 76 Q40 48 64 46 Q88 48 88 76 Z", "#D9DEE3", stroke="#4E5A66", paint=p.vgrad("#F4F6F8", "#B9C2CB")))
        p.add(rect(34, 74, 60, 8, "#FFF8EC", rx=4, stroke="#4E5A66"))
        p.add(circle(64, 42, 5, "#D9DEE3", stroke="#4E5A66"))
        p.add(path("M48 62 Q50 54 58 52", "none", stroke="#FFFFFF", sw=3, cap="round"))
    elif kind == "key":
        p.add(circle(50, 58, 14, "#FFD45C", stroke="#9A5F12"))
        p.add(circle(50, 58, 5, "#2F6FA3", stroke="#9A5F12", sw=2))
        p.add(path("M62 54 H90 V62 H84 V70 H78 V62 H62 Z", "#FFD45C", stroke="#9A5F12"))
    elif kind == "avenue":
        p.add(rect(40, 40, 22, 46, "#F6E7C8", rx=2, stroke="#7A4E2D"))
        p.add(rect(64, 30, 26, 56, "#E9CFA3", rx=2, stroke="#7A4E2D"))
        for x, y in ((45, 48), (53, 48), (45, 60), (53, 60), (69, 38), (79, 38), (69, 50), (79, 50), (69, 62), (79, 62)):
            p.add(rect(x, y, 6, 7, "#2F6FA3", rx=1, stroke=None))
        p.add(rect(72, 74, 10, 12, "#7A4E2D", rx=2, stroke=None))
    elif kind == "tray":
        p.add(path("M38 70 Q40 50 64 48 Q88 50 90 70 Z", "#FFF8EC", stroke="#3B2A1E"))
        p.add(rect(34, 70, 60, 7, "#C98E5A", rx=3, stroke="#7A4E2D"))
        p.add(path("M52 62 L60 68 L76 52", "none", stroke="#3CB44B", sw=5, cap="round"))
    elif kind == "bag":
        p.add(path("M46 52 Q40 86 64 86 Q88 86 82 52 Z", "#C98E5A", stroke="#7A4E2D"))
        p.add(path("M52 52 L46 38 H82 L76 52 Z", "#B57B4B", stroke="#7A4E2D"))
        p.add(circle(64, 68, 10, "#F2B134", stroke="#9A5F12", sw=2.5))
        p.add(poly(star_points(64, 68, 5.5, 2.4), "#FFF3C4", stroke="#C27C14", sw=1))
    elif kind == "coffee":
        p.add(path("M44 50 H78 V70 Q78 84 61 84 Q44 84 44 70 Z", "#FFF8EC", stroke="#3B2A1E"))
        p.add(path("M78 56 Q90 56 88 66 Q86 74 78 72", "none", stroke="#3B2A1E", sw=4))
        p.add(rect(46, 50, 30, 6, "#7A4E2D", rx=2, stroke=None))
        for x in (54, 66):
            p.add(path("M%d 44 Q%d 38 %d 32" % (x, x + 5, x), "none", stroke="#FFF8EC", sw=3, cap="round"))
    else:
        raise ValueError(kind)


ICONS = {
    "warm_welcome": ("bell", "#2F6FA3"),
    "thrifty": ("thrift", "#3CB44B"),
    "winning_streak": ("flame", "#E4572E"),
    "like": ("heart", "#F08AA6"),
    "happy_guest": ("smile", "#3CB44B"),
    "like_the_wind": ("boot", "#5BB6E8"),
    "time_machine": ("clock", "#2F6FA3"),
    "double_income": ("double", "#8E2F6B"),
    "magic_in_the_air": ("wand", "#6B4BB0"),
    "bang": ("lollipop", "#3BB8A8"),
    "jeweler": ("gem", "#8E2F6B"),
    "wealth": ("coins", "#3CB44B"),
    "thrill_seeker": ("gift", "#2F6FA3"),
    "dish": ("cloche", "#E4572E"),
    "room_count": ("key", "#6B4BB0"),
    "up_the_avenue": ("avenue", "#5BB6E8"),
    "best_service": ("tray", "#E4572E"),
    "cost_of_success": ("bag", "#2F6FA3"),
    "coffee": ("coffee", "#7A4E2D"),
}


def star(on):
    p = Pic(40, 40)
    pts = star_points(20, 21, 18, 8)
    if on:
        p.add(poly(pts, "#F2B134", stroke="#9A5F12", sw=2.5, paint=p.vgrad("#FFE07A", "#E39A1F")))
        p.add(path("M14 16 L18 12", "none", stroke="#FFFFFF", sw=2.5, cap="round"))
    else:
        p.add(poly(pts, "#D8CBB5", stroke="#A38C6C", sw=2.5))
    return p


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data", "art", "achievements")
    os.makedirs(out, exist_ok=True)
    for name, (kind, disc) in ICONS.items():
        p = Pic(S, S)
        medal(p, disc)
        motif(p, kind)
        p.save(os.path.join(out, name + ".svg"))
    star(True).save(os.path.join(out, "star_on.svg"))
    star(False).save(os.path.join(out, "star_off.svg"))


if __name__ == "__main__":
    main()
