#!/usr/bin/env python3
"""Draws data/art/map/hotel2_map.svg, the Seaside Lodge's map: a wooden lodge on a dune by the sea,
with the boardwalk, the beach, the pier, palms and the lighthouse on its rocks.

    tools/art/make_hotel2_map.py [out.svg]

The decorations' places (tools/art/make_map_objects.py) are left as open sand, sea or sky.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from mapkit import *  # noqa: E402,F401,F403

W, H = 2560, 1440
HORIZON = 600
WALK_TOP, WALK_BOTTOM = 1046, 1112  # the boardwalk
LODGE_GROUND = 1000
FLOWERS = ["#E4572E", "#F2B134", "#FFFFFF", "#F28FB0"]


def sky(p):
    p.add(rect(0, 0, W, HORIZON + 10, "#6EC0EC", rx=0, stroke=None, paint=p.vgrad("#5AB3E6", "#FFE7C4", "#BFE6F7")))
    p.add(sun(p, 1760, 190, 74))
    for x, y, s in ((240, 110, 1.2), (620, 230, 0.8), (1420, 90, 1.0), (2080, 150, 1.3), (2460, 300, 0.7), (140, 380, 0.7)):
        p.add(cloud(p, x, y, s))
    for x, y, s in ((1250, 300, 1.1), (1290, 270, 0.9), (2000, 330, 1.0)):
        p.add(bird(x, y, s))


def sea(p):
    p.add(rect(0, HORIZON, W, 420, "#3C8FC4", rx=0, stroke=None, paint=p.vgrad("#2F7DB6", "#86D6EA", "#4FA8D6")))
    p.add(line(0, HORIZON, W, HORIZON, "#2A6E9E", 3))
    # a far island and glints on the water
    p.add(path("M300 %d Q420 %d 560 %d Z" % (HORIZON, HORIZON - 46, HORIZON), "#7FB8A8", stroke="#5E9A88", sw=3))
    k = 0
    for y in range(HORIZON + 24, 1000, 38):
        k += 1
        for x in range((k * 137) % 260, W, 300 + (k * 41) % 120):
            w = 22 + (y - HORIZON) / 10
            p.add(path("M%s %s q%s %s %s 0" % (n(x), n(y), n(w / 2), n(-w / 4), n(w)), "none", stroke="#FFFFFF", sw=2 + (y - HORIZON) / 160, opacity=None))


def headland(p):
    # the rocks at the right with the lighthouse
    p.add(path("M2150 820 Q2180 640 2290 620 Q2330 560 2420 570 Q2500 540 2560 560 L2560 840 Z", "#9AA3AE", stroke="#6E7884", sw=3,
               paint=p.vgrad("#AEB6C0", "#858F9B")))
    for d in ("M2240 700 Q2280 680 2310 700", "M2400 640 Q2440 620 2480 640", "M2330 780 Q2380 750 2430 780", "M2480 720 Q2520 700 2556 720"):
        p.add(path(d, "none", stroke="#6E7884", sw=3, cap="round"))
    cx, base, top = 2410, 610, 250
    p.add(shadow(cx, base, 70, 10, 0.2))
    # the light's beams, soft so that they read as light
    p.add(path("M%d %d L%d %d L%d %d Z" % (cx, top + 34, cx - 420, top - 30, cx - 420, top + 110), "#FFF6C8", stroke=None, opacity=0.35))
    p.add(path("M%d %d L%d %d L%d %d Z" % (cx, top + 34, cx + 200, top - 10, cx + 200, top + 80), "#FFF6C8", stroke=None, opacity=0.35))
    stripes = 5
    for i in range(stripes):
        y0 = base - (base - top - 70) * i / stripes
        y1 = base - (base - top - 70) * (i + 1) / stripes
        w0 = 52 - 16 * i / stripes
        w1 = 52 - 16 * (i + 1) / stripes
        c = "#FFFFFF" if i % 2 else "#E4572E"
        p.add(poly([(cx - w0, y0), (cx + w0, y0), (cx + w1, y1), (cx - w1, y1)], c, stroke="#A83E1F", sw=3, paint=p.shade(c)))
    p.add(rect(cx - 50, top + 62, 100, 16, "#3B3F46", rx=5, sw=3))
    for x in range(int(cx - 44), int(cx + 44), 14):
        p.add(line(x, top + 62, x, top + 46, "#3B3F46", 3))
    p.add(line(cx - 48, top + 46, cx + 48, top + 46, "#3B3F46", 3))
    p.add(rect(cx - 28, top + 4, 56, 58, "#FFF1BF", rx=6, stroke="#3B3F46", sw=3, paint=p.vgrad("#FFFBE6", "#FFD980")))
    p.add(circle(cx, top + 34, 16, "#FFFFFF", stroke=None, opacity=0.8))
    p.add(path("M%d %d Q%d %d %d %d Z" % (cx - 38, top + 6, cx, top - 54, cx + 38, top + 6), "#E4572E", stroke="#A83E1F", sw=3))
    p.add(circle(cx, top - 30, 7, "#F2B134", sw=2))
    p.add(path("M%d %d L%d %d A14 14 0 0 1 %d %d L%d %d Z" % (cx - 14, base, cx - 14, base - 40, cx + 14, base - 40, cx + 14, base), "#2F6FA3", sw=2.5))
    p.add(circle(cx, base - 150, 11, "#FFF1BF", stroke="#A83E1F", sw=2.5, paint=p.vgrad("#FFFBE6", "#FFD980")))


def pier(p):
    # from the beach out over the water, narrowing with the distance
    near_y, far_y = WALK_TOP, 650
    nl, nr, fl, fr = 1870, 2050, 1912, 1990
    for t in (0.15, 0.35, 0.55, 0.75, 0.95):
        y = far_y + (near_y - far_y) * t
        lx = fl + (nl - fl) * t
        rx = fr + (nr - fr) * t
        for px in (lx + 4, rx - 4):
            p.add(rect(px - 5, y, 10, 30 + 30 * t, "#8B5E3C", rx=3, sw=2.5))
            p.add(path("M%s %s q8 -4 16 0" % (n(px - 8), n(y + 30 + 30 * t)), "none", stroke="#FFFFFF", sw=2.5))
    p.add(poly([(nl, near_y), (nr, near_y), (fr, far_y), (fl, far_y)], "#C98E5A", stroke="#7A4E2D", sw=3, paint=p.vgrad("#B57B4B", "#D39B69")))
    for i in range(1, 16):
        t = i / 16
        t2 = t * t  # planks bunch up towards the far end
        y = far_y + (near_y - far_y) * t2
        p.add(line(fl + (nl - fl) * t2 + 2, y, fr + (nr - fr) * t2 - 2, y, "#A56E40", 2))
    # rails and a lamp at the end
    p.add(line(nl, near_y - 30, fl, far_y - 16, "#FFFFFF", 4) + line(nr, near_y - 30, fr, far_y - 16, "#FFFFFF", 4))
    for t in (0.0, 0.3, 0.6, 1.0):
        for a, b in ((nl, fl), (nr, fr)):
            x = b + (a - b) * t
            y = far_y + (near_y - far_y) * t
            p.add(line(x, y, x, y - 16 - 14 * t, "#FFFFFF", 3.5))
    p.add(lamp(p, 1938, far_y + 6, 70, "#2F6FA3"))
    p.add(circle(2012, 760, 16, "#FFFFFF", stroke="#A83E1F", sw=3) + circle(2012, 760, 8, "#86D6EA", stroke="#A83E1F", sw=2))
    p.add(path("M2004 746 L2020 774 M2020 746 L2004 774", "none", stroke="#E4572E", sw=4))


def land(p):
    # the beach: sand along the shore and across the front
    p.add(path("M0 900 L1200 900 Q1320 810 1500 800 L2200 790 Q2300 800 2560 830 L2560 %d L0 %d Z" % (H, H), "#F4DDA8", stroke=None,
               paint=p.vgrad("#F7E4B6", "#EFCF8E")))
    p.add(path("M1200 900 Q1320 810 1500 800 L2200 790 Q2300 800 2560 830", "none", stroke="#FFFFFF", sw=8, cap="round"))
    p.add(path("M1230 890 Q1330 820 1500 812 L2200 802 Q2300 812 2560 842", "none", stroke="#D8B97A", sw=3))
    # the dune with grass the lodge stands on
    p.add(path("M-10 690 L0 690 Q300 660 600 690 Q1000 700 1200 760 Q1330 820 1370 930 Q1400 1010 1480 %d L-10 %d Z" % (WALK_TOP + 10, WALK_TOP + 10), "#8FD07A",
               stroke="#5E9E4C", sw=3, paint=p.vgrad("#9DD888", "#7CC26A")))
    # pines on the far dune
    for x, b, s in ((60, 720, 0.9), (170, 700, 1.0)):
        p.add(pine(p, x, b, s))
    # dune grass tufts
    for x, y in ((40, 1000), (1300, 960), (1180, 1010), (120, 1030), (1340, 1020)):
        for k in (-12, 0, 12):
            p.add(path("M%d %d Q%d %d %d %d" % (x, y, x + k * 0.6, y - 20, x + k * 1.6, y - 34), "none", stroke="#4F9A45", sw=3, cap="round"))


def lodge(p):
    L, R = 380, 1140
    g = LODGE_GROUND
    p.add(shadow(760, g + 6, 420, 18, 0.2))
    wall = "#F6E7C8"
    # two storeys of clapboard
    p.add(rect(L, 520, R - L, g - 520, wall, rx=6, stroke="#C7A77A", sw=3, paint=p.vgrad("#FAEFD8", "#F0DDB6")))
    for y in range(548, g - 10, 26):
        p.add(line(L + 4, y, R - 4, y, "#E2C999", 2))
    # the roof: a long coral roof with a big gable in the middle
    p.add(poly([(L - 50, 530), (L + 60, 400), (R - 60, 400), (R + 50, 530)], "#E4572E", stroke="#A83E1F", sw=3, paint=p.vgrad("#F27B55", "#D9481F")))
    for y in (436, 472, 508):
        p.add(line(L - 50 + (530 - y) * 0.85 + 6, y, R + 50 - (530 - y) * 0.85 - 6, y, "#B83A15", 2.5))
    p.add(poly([(620, 540), (760, 330), (900, 540)], wall, stroke="#C7A77A", sw=3, paint=p.vgrad("#FFF6E4", "#F6E7C8")))
    p.add(path("M596 548 L760 306 L924 548", "none", stroke="#2F6FA3", sw=16, cap="round"))
    p.add(path("M596 548 L760 306 L924 548", "none", stroke="#4A8FCB", sw=6, cap="round"))
    p.add(rect(L - 56, 526, R - L + 112, 18, "#2F6FA3", rx=6, stroke="#1F4F78", sw=3))
    # a round window in the gable, like a porthole
    p.add(circle(760, 440, 40, "#F2B134", stroke="#9A5F12", sw=3))
    p.add(circle(760, 440, 29, "#8CCBEA", stroke="#9A5F12", sw=2.5, paint=p.vgrad("#CFEFFF", "#7FC2E6")))
    for a in range(8):
        ang = a * math.pi / 4
        p.add(circle(760 + math.cos(ang) * 35, 440 + math.sin(ang) * 35, 2.6, "#9A5F12", stroke=None))
    p.add(line(744, 452, 756, 424, "#FFFFFF", 4, 0.7))
    # chimney
    p.add(rect(1000, 360, 40, 70, "#C98E5A", rx=4, stroke="#7A4E2D", sw=3))
    p.add(rect(994, 352, 52, 14, "#B57B4B", rx=4, stroke="#7A4E2D", sw=3))
    # upper windows
    for wx in (420, 530, 930, 1040):
        p.add(window(p, wx, 580, 62, 104, shutters="#2A9D8F", arch=False, box=FLOWERS))
    p.add(window(p, 712, 570, 96, 120, shutters=None, arch=True))
    p.add(rect(L - 6, 730, R - L + 12, 16, "#E9CFA3", rx=5, stroke="#B78F5C", sw=2.5))
    # the ground floor behind a veranda
    for wx in (420, 540, 920, 1030):
        p.add(window(p, wx, 790, 74, 110, shutters=None, arch=False))
    p.add(path("M712 %d L712 830 A48 48 0 0 1 808 830 L808 %d Z" % (g - 40, g - 40), "#2F6FA3", stroke="#1F4F78", sw=3, paint=p.vgrad("#3F82BB", "#2F6FA3")))
    p.add(path("M724 %d L724 832 A36 36 0 0 1 796 832 L796 %d Z" % (g - 44, g - 44), "#8CCBEA", stroke="#1F4F78", sw=2.5, paint=p.vgrad("#CFEFFF", "#7FC2E6")))
    p.add(line(760, 796, 760, g - 44, "#1F4F78", 3))
    p.add(circle(748, 900, 4.5, "#F2B134", sw=1.5) + circle(772, 900, 4.5, "#F2B134", sw=1.5))
    # the veranda roof on posts, then the deck and its railing
    p.add(rect(L - 24, 760, R - L + 48, 20, "#2F6FA3", rx=6, stroke="#1F4F78", sw=3))
    p.add(awning(p, L - 14, 776, R - L + 28, 22, "#2A9D8F", "#FFFFFF", 16))
    for x in (L - 10, 560, 680, 840, 960, R):
        p.add(rect(x - 6, 780, 14, g - 780, "#FFFFFF", rx=4, stroke="#B78F5C", sw=2.5))
    p.add(rect(L - 30, g - 10, R - L + 60, 26, "#C98E5A", rx=6, stroke="#7A4E2D", sw=3, paint=p.vgrad("#D39B69", "#B57B4B")))
    for side in ((L - 24, 690), (830, R + 24)):
        p.add(rect(side[0], g - 50, side[1] - side[0], 10, "#FFFFFF", rx=4, stroke="#B78F5C", sw=2.5))
        for x in range(int(side[0]) + 6, int(side[1]), 22):
            p.add(rect(x, g - 44, 7, 36, "#FFFFFF", rx=3, stroke="#B78F5C", sw=2))
    # steps down to the boardwalk
    for i, y in enumerate(range(g + 16, WALK_TOP, 10)):
        p.add(rect(700 - i * 6, y, 120 + i * 12, 12, "#C98E5A", rx=4, stroke="#7A4E2D", sw=2.5))
    # the sign over the veranda: a shell and an anchor, no words
    p.add(rect(640, 726, 240, 62, "#FFF8EC", rx=16, stroke="#7A4E2D", sw=4))
    p.add(path("M700 774 Q700 736 730 734 Q760 736 760 774 Z", "#F28FB0", stroke="#B5546F", sw=3))
    for dx in (-18, -6, 6, 18):
        p.add(line(730, 772, 730 + dx, 742, "#B5546F", 2))
    p.add(circle(820, 744, 7, "none", stroke="#2F6FA3", sw=4))
    p.add(line(820, 751, 820, 778, "#2F6FA3", 5) + line(808, 758, 832, 758, "#2F6FA3", 4))
    p.add(path("M802 766 Q806 780 820 780 Q834 780 838 766", "none", stroke="#2F6FA3", sw=4, cap="round"))
    p.add(flowerpot(p, 660, g + 2, 0.8, "#2F6FA3") + flowerpot(p, 860, g + 2, 0.8, "#2F6FA3"))


def boardwalk(p):
    p.add(shadow(1000, WALK_BOTTOM + 6, 1000, 10, 0.15))
    p.add(path("M-10 %d L2050 %d L2060 %d L-10 %d Z" % (WALK_TOP, WALK_TOP, WALK_BOTTOM, WALK_BOTTOM), "#C98E5A", stroke="#7A4E2D", sw=3,
               paint=p.vgrad("#D39B69", "#B57B4B")))
    for x in range(24, 2050, 34):
        p.add(line(x, WALK_TOP + 3, x + 4, WALK_BOTTOM - 3, "#A56E40", 2))
    for x in range(40, 2060, 200):
        p.add(rect(x - 6, WALK_BOTTOM - 4, 12, 26, "#8B5E3C", rx=3, sw=2))


def beach(p):
    # shells, starfish, a bucket and a ball on the sand; the open sand is for the decorations
    def starfish(x, y, r, c):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5 + 0.2
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
        return poly(pts, c, sw=2.5, paint=p.shade(c))

    p.add(starfish(1240, 1200, 22, "#E4572E") + starfish(2480, 1380, 18, "#F2B134") + starfish(380, 1330, 20, "#F28FB0"))
    for x, y in ((1120, 1390), (2090, 1240), (600, 1180), (2440, 1010)):
        p.add(path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x - 14, y, x - 14, y - 22, x, y - 24, x + 14, y - 22, x + 14, y), "#FFF1E0", stroke="#C9A57A", sw=2.5))
        p.add(line(x, y, x, y - 20, "#C9A57A", 2) + line(x, y, x - 8, y - 18, "#C9A57A", 2) + line(x, y, x + 8, y - 18, "#C9A57A", 2))
    # a beach ball
    bx, by = 2060, 1380
    p.add(shadow(bx, by + 28, 30, 6))
    p.add(circle(bx, by, 28, "#FFFFFF", stroke="#8E99A8", sw=3))
    p.add(path("M%d %d Q%d %d %d %d" % (bx - 28, by, bx, by - 16, bx + 28, by), "none", stroke="#E4572E", sw=10))
    p.add(path("M%d %d Q%d %d %d %d" % (bx - 10, by - 26, bx + 4, by, bx - 10, by + 26), "none", stroke="#2F6FA3", sw=8))
    p.add(path("M%d %d Q%d %d %d %d" % (bx + 14, by - 24, bx + 26, by, bx + 14, by + 24), "none", stroke="#F2B134", sw=6))
    # a towel and a parasol near the lodge
    p.add(poly([(280, 1200), (420, 1180), (450, 1250), (300, 1272)], "#2A9D8F", stroke="#1E7268", sw=3))
    for t in (0.25, 0.5, 0.75):
        p.add(line(280 + 140 * t, 1200 - 20 * t, 300 + 150 * t, 1272 - 22 * t, "#FFFFFF", 6))
    # a sun lounger and a crab
    p.add(shadow(600, 1350, 110, 10))
    p.add(poly([(500, 1330), (650, 1330), (700, 1270), (686, 1262), (640, 1312), (500, 1312)], "#FFFFFF", stroke="#8E99A8", sw=3))
    for t in range(5):
        p.add(line(510 + t * 28, 1314, 510 + t * 28, 1328, "#E4572E", 6))
    p.add(line(520, 1330, 514, 1352, "#8E99A8", 4) + line(640, 1330, 646, 1352, "#8E99A8", 4))
    cx, cy = 1150, 1290
    p.add(ellipse(cx, cy, 24, 16, "#E4572E", sw=2.5, paint=p.shade("#E4572E")))
    for sx in (-1, 1):
        p.add(line(cx + sx * 18, cy + 6, cx + sx * 34, cy + 16, "#A83E1F", 3.5))
        p.add(line(cx + sx * 16, cy - 8, cx + sx * 30, cy - 24, "#A83E1F", 3.5))
        p.add(circle(cx + sx * 32, cy - 28, 7, "#E4572E", sw=2))
        p.add(circle(cx + sx * 8, cy - 18, 4, "#FFFFFF", stroke="#3B2A1E", sw=1.5) + circle(cx + sx * 8, cy - 18, 1.6, "#3B2A1E", stroke=None))
    # waves foaming at the shore
    for x in range(1300, W, 150):
        p.add(path("M%d %d q20 -10 40 0 q20 -10 40 0" % (x, 800 + (0 if x > 1500 else (1500 - x) * 0.4)), "none", stroke="#FFFFFF", sw=4, cap="round"))


def palms(p):
    p.add(palm(p, 120, 1180, 300, 40, 1.05))
    p.add(palm(p, 1290, 1120, 320, -30, 1.1))
    p.add(palm(p, 2110, 900, 260, 30, 0.95))
    p.add(palm(p, 2520, 1200, 300, -50, 1.0))
    for x in (330, 1190):
        p.add(bush(p, x, LODGE_GROUND + 30, 0.8, flowers=FLOWERS))


def make():
    p = Pic(W, H)
    sky(p)
    sea(p)
    headland(p)
    land(p)
    pier(p)
    lodge(p)
    boardwalk(p)
    beach(p)
    palms(p)
    return p


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/art/map/hotel2_map.svg")
    make().save(out)
