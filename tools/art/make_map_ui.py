#!/usr/bin/env python3
"""Draws the hotel map's interface pictures into data/art/ui/map/: the level button in its three
difficulty looks, the halos behind it, a spark, the round entry buttons, the unlimited-lives heart
and the notification dot. They follow the shapes of data/art/ui/button_*.svg and
data/art/ui/screens/round_*.svg: a drop shadow, a darker rim, a lighter top half and a gloss.

    tools/art/make_map_ui.py [out_dir]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from mapkit import *  # noqa: E402,F401,F403


def pill(p, w, h, rim, face, top):
    r = (h - 12) / 2
    p.add(rect(3, 9, w - 6, h - 12, "#000000", rx=r, stroke=None, opacity=0.2))
    p.add(rect(3, 3, w - 6, h - 12, rim, rx=r, stroke=dark(rim, 0.8), sw=3))
    p.add(rect(4.5, 4.5, w - 9, h - 22, face, rx=r - 1.5, stroke=None, paint=p.vgrad(face, dark(face, 0.92))))
    p.add(path("M4.5 %s A%s %s 0 0 1 %s 4.5 H%s A%s %s 0 0 1 %s %s Z" % (n(4.5 + (h - 22) / 2), n(r - 1.5), n((h - 22) / 2), n(4.5 + r - 1.5), n(w - 4.5 - r + 1.5),
                                                                   n(r - 1.5), n((h - 22) / 2), n(w - 4.5), n(4.5 + (h - 22) / 2)), top, stroke=None))
    p.add(rect(r * 0.6, 11, w - r * 1.2, 10, "#FFFFFF", rx=5, stroke=None, opacity=0.35))


def level_button(kind):
    w, h = 300, 120
    p = Pic(w, h)
    if kind == "easy":
        pill(p, w, h, "#268A36", "#3CB44B", "#6AD376")
    elif kind == "medium":
        pill(p, w, h, "#C27C14", "#F2B134", "#FFD45C")
    else:
        # hard: a red-to-purple face, a little lower, with flames licking up from its top edge
        top0 = 20
        r = (h - top0 - 10) / 2
        p.add(rect(3, top0 + 6, w - 6, h - top0 - 10, "#000000", rx=r, stroke=None, opacity=0.2))
        for i, (x, tip, hw) in enumerate(((70, 2, 20), (110, 10, 16), (150, 0, 22), (190, 8, 16), (230, 3, 20))):
            d = "M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x - hw, top0 + 14, x - hw, top0 - 4, x + 4, tip, x + hw + 4, top0 - 2, x + hw, top0 + 14)
            p.add(path(d, "#F26B21", stroke="#A8361B", sw=2.5, paint=p.vgrad("#FFD45C", "#F26B21")))
            d2 = "M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x - hw / 2, top0 + 12, x - hw / 2, top0 + 2, x + 2, tip + 10, x + hw / 2 + 2, top0 + 2, x + hw / 2, top0 + 12)
            p.add(path(d2, "#FFE08A", stroke=None))
        p.add(rect(3, top0, w - 6, h - top0 - 10, "#4E1238", rx=r, stroke="#3A0D2A", sw=3, paint=p.vgrad("#D9361F", "#6A1E4F")))
        fh = h - top0 - 20
        p.add(rect(4.5, top0 + 1.5, w - 9, fh, "#B0284A", rx=r - 1.5, stroke=None, paint=p.vgrad("#E4572E", "#8E2F6B", "#C2304A")))
        p.add(path("M4.5 %s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s Z" % (n(top0 + 1.5 + fh / 2), n(r - 1.5), n(fh / 2), n(4.5 + r - 1.5), n(top0 + 1.5),
                                                                       n(w - 4.5 - r + 1.5), n(r - 1.5), n(fh / 2), n(w - 4.5), n(top0 + 1.5 + fh / 2)),
                   "#F27B55", stroke=None, opacity=0.5))
        p.add(rect(r * 0.6, top0 + 8, w - r * 1.2, 9, "#FFFFFF", rx=4.5, stroke=None, opacity=0.35))
        for x, y, rr in ((30, 70, 4.5), (272, 64, 5.5), (250, 92, 3.5)):
            p.add(circle(x, y, rr, "#FFD45C", stroke=None, opacity=0.8))
    return p


def glow(inner, outer):
    p = Pic(420, 220)
    p.add(ellipse(210, 110, 206, 106, outer, stroke=None, paint=p.rgrad(inner, outer, 0.9, 0)))
    p.add(ellipse(210, 110, 150, 70, inner, stroke=None, paint=p.rgrad("#FFFFFF", inner, 0.55, 0)))
    return p


def spark():
    p = Pic(32, 32)
    p.add(circle(16, 16, 14, "#FFF6C8", stroke=None, paint=p.rgrad("#FFF6C8", "#FFF6C8", 0.7, 0)))
    p.add(path("M16 1.5 L19 13 L30.5 16 L19 19 L16 30.5 L13 19 L1.5 16 L13 13 Z", "#FFFFFF", stroke="#F2B134", sw=1.5))
    p.add(circle(16, 16, 3.5, "#FFF3C4", stroke=None))
    return p


def round_face(p, rim, face, top):
    p.add(circle(48, 52, 44, "#000000", stroke=None, opacity=0.2))
    p.add(circle(48, 48, 44, rim, stroke=rim, sw=3))
    p.add(circle(48, 45.5, 40.5, face, stroke=None))
    p.add(path("M7.5 45.5 A40.5 40.5 0 0 1 88.5 45.5 Z", top, stroke=None))
    p.add(path("M21 27 A34 34 0 0 1 40 12", "none", stroke="#FFFFFF", sw=4.5, cap="round"))


def icon_world():
    p = Pic(96, 96)
    round_face(p, "#173F63", "#2F6FA3", "#5C9DD3")
    p.add(circle(48, 47, 25, "#7FD0F0", stroke="#1F4F78", sw=3, paint=p.vgrad("#A6E0F7", "#5CB8E0")))
    p.add(path("M34 32 Q42 30 46 36 Q44 44 36 46 Q30 42 28 38 Q30 34 34 32 Z", "#5FB552", stroke="#2E7A3A", sw=2))
    p.add(path("M52 48 Q60 44 66 50 Q66 60 58 68 Q52 66 52 58 Q48 54 52 48 Z", "#5FB552", stroke="#2E7A3A", sw=2))
    p.add(path("M54 26 Q60 26 64 32 Q58 34 54 30 Z", "#5FB552", stroke="#2E7A3A", sw=2))
    p.add(path("M26 50 Q48 60 70 50", "none", stroke="#FFFFFF", sw=2, opacity=None))
    p.add(path("M36 30 A25 25 0 0 1 46 23", "none", stroke="#FFFFFF", sw=3, cap="round"))
    return p


def icon_upgrade():
    p = Pic(96, 96)
    round_face(p, "#1E6B2F", "#3CB44B", "#6AD376")
    # a fat arrow up over a hammer's head: the hotel gets better
    p.add(path("M48 18 L70 42 L57 42 L57 66 L39 66 L39 42 L26 42 Z", "#FFFFFF", stroke="#1E6B2F", sw=3))
    p.add(rect(30, 68, 36, 10, "#F2B134", rx=4, stroke="#9A5F12", sw=2.5))
    p.add(line(44, 32, 44, 40, "#D7F2DB", 3))
    return p


def icon_shop():
    p = Pic(96, 96)
    round_face(p, "#8C2E12", "#E4572E", "#F2825D")
    # a little shop: a striped awning over a counter
    p.add(rect(26, 44, 44, 32, "#FFF8EC", rx=4, stroke="#7A4E2D", sw=3))
    p.add(rect(34, 54, 14, 22, "#8CCBEA", rx=2, stroke="#7A4E2D", sw=2))
    p.add(rect(52, 54, 12, 10, "#FFC865", rx=2, stroke="#7A4E2D", sw=2))
    for i in range(4):
        x = 20 + i * 14
        c = "#F2B134" if i % 2 == 0 else "#FFFFFF"
        p.add(path("M%d 30 L%d 30 L%d 44 Q%d 52 %d 44 Z" % (x + 2, x + 14, x + 14, x + 7, x), c, stroke=None))
    p.add(path("M22 30 L74 30 L76 44 Q69 52 62 44 Q55 52 48 44 Q41 52 34 44 Q27 52 20 44 Z", "none", stroke="#7A4E2D", sw=3))
    p.add(circle(48, 24, 6, "#F2B134", stroke="#9A5F12", sw=2))
    return p


def icon_achievement():
    p = Pic(96, 96)
    round_face(p, "#4E1238", "#8E2F6B", "#B04A8A")
    # a trophy cup
    p.add(path("M30 22 L66 22 L64 42 Q60 56 48 58 Q36 56 32 42 Z", "#F2B134", stroke="#9A5F12", sw=3, paint=p.vgrad("#FFD45C", "#E39A1F")))
    p.add(path("M31 28 Q18 28 22 40 Q26 48 34 48 M65 28 Q78 28 74 40 Q70 48 62 48", "none", stroke="#9A5F12", sw=4, cap="round"))
    p.add(path("M31 28 Q18 28 22 40 Q26 48 34 48 M65 28 Q78 28 74 40 Q70 48 62 48", "none", stroke="#FFD45C", sw=1.8, cap="round"))
    p.add(rect(43, 57, 10, 10, "#E39A1F", rx=2, stroke="#9A5F12", sw=2.5))
    p.add(rect(34, 66, 28, 10, "#7A4E2D", rx=4, stroke="#4E2F18", sw=2.5))
    p.add(path("M48 30 L50.5 36 L57 36.5 L52 40.5 L53.5 47 L48 43.5 L42.5 47 L44 40.5 L39 36.5 L45.5 36 Z", "#FFF3C4", stroke="#C27C14", sw=1.5))
    p.add(line(36, 28, 38, 40, "#FFFFFF", 3, 0.6))
    return p


def infinite_lives():
    p = Pic(64, 64)
    heart = "M32 58 C16 47 4 37 4 23 C4 13 11 6 20 6 C26 6 30 10 32 14 C34 10 38 6 44 6 C53 6 60 13 60 23 C60 37 48 47 32 58 Z"
    p.add('<path d="%s" transform="translate(0,3)" fill="#000000" fill-opacity="0.18"/>' % heart)
    p.add(path(heart, "#E4572E", stroke="#A8361B", sw=3, paint=p.vgrad("#F58B69", "#E4572E")))
    p.add(ellipse(18, 18, 6, 3.5, "#FFFFFF", stroke=None, opacity=0.6))
    # the infinity sign: two loops in one stroke, outlined so it reads on the coral
    inf = "M32 30 C27 22 16 22 16 30 C16 38 27 38 32 30 C37 22 48 22 48 30 C48 38 37 38 32 30 Z"
    p.add(path(inf, "none", stroke="#A8361B", sw=8.5))
    p.add(path(inf, "none", stroke="#FFFFFF", sw=4.5))
    return p


def badge_dot():
    p = Pic(32, 32)
    p.add(circle(16, 18, 13, "#000000", stroke=None, opacity=0.2))
    p.add(circle(16, 16, 13, "#E63946", stroke="#FFFFFF", sw=3))
    p.add(path("M7 14 A9.5 9.5 0 0 1 25 14 Z", "#F0626D", stroke=None))
    p.add(path("M10 10 A8 8 0 0 1 15 7", "none", stroke="#FFFFFF", sw=2, cap="round"))
    return p


def make(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    pics = {
        "level_button_easy": level_button("easy"),
        "level_button_medium": level_button("medium"),
        "level_button_hard": level_button("hard"),
        "glow_normal": glow("#FFE9A0", "#FFD45C"),
        "glow_hard": glow("#FF8A5C", "#B04A8A"),
        "spark": spark(),
        "icon_world": icon_world(),
        "icon_upgrade": icon_upgrade(),
        "icon_shop": icon_shop(),
        "icon_achievement": icon_achievement(),
        "infinite_lives": infinite_lives(),
        "badge_dot": badge_dot(),
    }
    for name, pic in pics.items():
        pic.save(os.path.join(out_dir, name + ".svg"))


if __name__ == "__main__":
    make(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/art/ui/map"))
