#!/usr/bin/env python3
"""Draws the upgrade screen's pictures into data/art/ui/upgrade/: the rows in their three looks,
the level dots and their marks, the value bars' track and fills, the delivery truck and its road,
the instant-delivery and full-line badges, the recommended mark, and the rise and fall arrows
of the text icons (into data/art/icons/). Same hand as data/art/ui/: a soft drop shadow, a darker
rim, a lighter top and a white gloss.

    tools/art/make_upgrade_ui.py [data_dir]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from mapkit import *  # noqa: E402,F401,F403


def row(face, rim, top):
    w, h = 200, 96
    p = Pic(w, h)
    p.add(rect(3, 8, w - 6, h - 10, "#000000", rx=18, stroke=None, opacity=0.18))
    p.add(rect(3, 3, w - 6, h - 10, face, rx=18, stroke=rim, sw=3, paint=p.vgrad(top, face)))
    p.add(path("M14 20 Q14 10 26 10 H150", "none", stroke="#FFFFFF", sw=3, opacity=None, cap="round").replace('fill="none"', 'fill="none" stroke-opacity="0.8"'))
    return p


def dot(face, rim, top=None):
    p = Pic(40, 40)
    p.add(circle(20, 22, 16, "#000000", stroke=None, opacity=0.18))
    p.add(circle(20, 20, 16, face, stroke=rim, sw=2.5, paint=p.vgrad(top or light(face, 0.3), face)))
    p.add(path("M11 15 A11 11 0 0 1 20 9", "none", stroke="#FFFFFF", sw=2.5, cap="round").replace('fill="none"', 'fill="none" stroke-opacity="0.7"'))
    return p


def tick(color="#FFFFFF"):
    p = Pic(40, 40)
    p.add('<path d="M11 21 L17.5 27.5 L29.5 13.5" fill="none" stroke="%s" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"/>' % dark("#3CB44B", 0.6))
    p.add('<path d="M11 21 L17.5 27.5 L29.5 13.5" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>' % color)
    return p


def ring():
    p = Pic(56, 56)
    p.add(circle(28, 28, 25, "#F2B134", stroke=None, opacity=0.35))
    p.add('<circle cx="28" cy="28" r="21" fill="none" stroke="#F2B134" stroke-width="4"/>')
    p.add('<circle cx="28" cy="28" r="21" fill="none" stroke="#FFFFFF" stroke-width="1.5" stroke-opacity="0.8"/>')
    return p


def track():
    w, h = 240, 40
    p = Pic(w, h)
    p.add(rect(1.5, 1.5, w - 3, h - 3, "#E9CFA3", rx=18.5, stroke="#B08654", sw=3))
    p.add(rect(6, 5, w - 12, 10, "#000000", rx=5, stroke=None, opacity=0.12))
    return p


def fill(color, opacity=None):
    w, h = 200, 32
    p = Pic(w, h)
    p.add(rect(1, 1, w - 2, h - 2, color, rx=15, stroke=dark(color, 0.7), sw=2, paint=p.vgrad(light(color, 0.35), color), opacity=opacity))
    if opacity is None:
        p.add(rect(12, 5, w - 24, 6, "#FFFFFF", rx=3, stroke=None, opacity=0.5))
    return p


def next_fill():
    w, h = 200, 32
    p = Pic(w, h)
    p.add(rect(1, 1, w - 2, h - 2, "#8EDB8E", rx=15, stroke="#3CB44B", sw=2, opacity=0.85))
    for i in range(6):
        x = 20 + i * 30
        p.add(path("M%d 8 L%d 16 L%d 24" % (x, x + 7, x), "none", stroke="#FFFFFF", sw=3, cap="round").replace('fill="none"', 'fill="none" stroke-opacity="0.7"'))
    return p


def truck():
    w, h = 180, 120
    p = Pic(w, h)
    p.add(shadow(92, 108, 78, 8, 0.2))
    # Box.
    p.add(rect(8, 14, 108, 70, "#2F6FA3", rx=10, stroke="#1F4E75", sw=3, paint=p.vgrad("#4F8CC0", "#2F6FA3")))
    p.add(rect(16, 20, 92, 8, "#FFFFFF", rx=4, stroke=None, opacity=0.35))
    # A parcel on the box's side.
    p.add(rect(44, 38, 36, 30, "#E9CFA3", rx=4, stroke="#9A6B3A", sw=2.5))
    p.add(rect(59, 38, 6, 30, "#C98E5A", rx=1, stroke=None))
    p.add(rect(44, 48, 36, 5, "#C98E5A", rx=1, stroke=None))
    # Cab.
    p.add(path("M116 30 H146 Q154 30 158 38 L170 60 Q172 64 172 70 V84 H116 Z", "#E4572E", stroke="#A53A1C", sw=3, paint=p.vgrad("#F07A55", "#E4572E")))
    p.add(path("M124 38 H144 Q148 38 150 42 L160 60 H124 Z", "#CFE8F7", stroke="#1F4E75", sw=2.5))
    p.add(path("M128 42 L136 42 L130 54", "none", stroke="#FFFFFF", sw=3, cap="round").replace('fill="none"', 'fill="none" stroke-opacity="0.8"'))
    p.add(rect(164, 68, 10, 8, "#F2B134", rx=3, stroke="#9A5F12", sw=2))
    # Chassis and wheels.
    p.add(rect(6, 80, 168, 12, "#5E534B", rx=5, stroke="#3B2A1E", sw=2.5))
    for cx in (40, 140):
        p.add(circle(cx, 94, 15, "#3B2A1E", stroke="#1E1510", sw=2.5))
        p.add(circle(cx, 94, 7, "#B9C6D0", stroke="#4A5966", sw=2))
    return p


def road():
    w, h = 240, 28
    p = Pic(w, h)
    p.add(rect(1.5, 3, w - 3, h - 6, "#6B6460", rx=11, stroke="#45403C", sw=3))
    for i in range(7):
        p.add(rect(14 + i * 32, 12, 18, 4, "#FFF8EC", rx=2, stroke=None, opacity=0.8))
    return p


def road_fill():
    w, h = 240, 28
    p = Pic(w, h)
    p.add(rect(1.5, 3, w - 3, h - 6, "#3CB44B", rx=11, stroke="#268A36", sw=3, paint=p.vgrad("#6AD376", "#3CB44B")))
    p.add(rect(10, 7, w - 20, 4, "#FFFFFF", rx=2, stroke=None, opacity=0.45))
    return p


def flag():
    # A finish flag at the road's end.
    p = Pic(48, 80)
    p.add(rect(8, 8, 5, 70, "#7A4E2D", rx=2, stroke=None))
    p.add(path("M13 10 H42 L36 22 L42 34 H13 Z", "#E4572E", stroke="#A53A1C", sw=2.5))
    p.add(rect(11, 74, 9, 5, "#5A3A22", rx=2, stroke=None))
    return p


def bolt_badge():
    p = Pic(96, 96)
    p.add(circle(48, 52, 42, "#000000", stroke=None, opacity=0.2))
    p.add(circle(48, 48, 42, "#F2B134", stroke="#9A5F12", sw=3, paint=p.vgrad("#FFE066", "#F2B134")))
    p.add(path("M56 16 L28 54 H46 L40 82 L70 40 H52 Z", "#FFFFFF", stroke="#9A5F12", sw=3))
    return p


def max_badge():
    w, h = 240, 84
    p = Pic(w, h)
    p.add(path("M20 22 H220 L236 42 L220 62 H20 L4 42 Z", "#000000", stroke=None, opacity=0.18).replace('d="M20 22', 'transform="translate(0,5)" d="M20 22'))
    p.add(path("M20 22 H220 L236 42 L220 62 H20 L4 42 Z", "#F2B134", stroke="#9A5F12", sw=3, paint=p.vgrad("#FFE066", "#F2B134")))
    p.add(rect(30, 28, 180, 6, "#FFFFFF", rx=3, stroke=None, opacity=0.45))
    for cx in (30, 210):
        p.add(circle(cx, 42, 6, "#FFFFFF", stroke="#9A5F12", sw=2))
    return p


def star_badge():
    p = Pic(56, 56)
    p.add(circle(28, 31, 24, "#000000", stroke=None, opacity=0.2))
    p.add(circle(28, 28, 24, "#E4572E", stroke="#A53A1C", sw=3, paint=p.vgrad("#F07A55", "#E4572E")))
    pts = []
    import math
    for i in range(10):
        r = 14 if i % 2 == 0 else 6
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((28 + r * math.cos(a), 29 + r * math.sin(a)))
    p.add(poly(pts, "#FFFFFF", stroke="#A53A1C", sw=1.5))
    return p


def arrow(up):
    p = Pic(128, 128)
    d = "M50 104 L50 66 L26 66 L64 24 L102 66 L78 66 L78 104 Z"
    if not up:
        d = "M50 24 L50 62 L26 62 L64 104 L102 62 L78 62 L78 24 Z"
    p.add('<path d="%s" transform="translate(0,5)" fill="#000000" fill-opacity="0.18" stroke="#000000" stroke-opacity="0.18" stroke-width="18" stroke-linejoin="round"/>' % d)
    p.add('<path d="%s" fill="#1E6B2F" stroke="#1E6B2F" stroke-width="18" stroke-linejoin="round"/>' % d)
    p.add(path(d, "#3CB44B", stroke=None, paint=p.vgrad("#7BDB86", "#3CB44B")))
    p.add('<path d="%s" fill="none" stroke="url(#%s)" stroke-width="8" stroke-linejoin="round"/>' % (d, p.defs["v#7BDB86#3CB44B"][0]))
    return p


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    out = os.path.join(data, "art", "ui", "upgrade")
    os.makedirs(out, exist_ok=True)
    pics = {
        "row_normal.svg": row("#FFF8EC", "#B08654", "#FFFFFF"),
        "row_selected.svg": row("#FFE7A8", "#C98A1E", "#FFF4D2"),
        "row_locked.svg": row("#D8D2CA", "#8E847B", "#E8E3DD"),
        "dot_red.svg": dot("#E4572E", "#A53A1C"),
        "dot_blue.svg": dot("#2F6FA3", "#1F4E75"),
        "dot_locked.svg": dot("#B8ACA2", "#7E736A"),
        "dot_black.svg": dot("#4A3F38", "#2A221D"),
        "dot_tick.svg": tick(),
        "dot_ring.svg": ring(),
        "bar_track.svg": track(),
        "fill_green.svg": fill("#3CB44B"),
        "fill_gold.svg": fill("#F2B134"),
        "fill_blue.svg": fill("#2F6FA3"),
        "fill_coral.svg": fill("#E4572E"),
        "fill_next.svg": next_fill(),
        "truck.svg": truck(),
        "road.svg": road(),
        "road_fill.svg": road_fill(),
        "finish_flag.svg": flag(),
        "instant.svg": bolt_badge(),
        "max_badge.svg": max_badge(),
        "recommended.svg": star_badge(),
    }
    for name, pic in pics.items():
        pic.save(os.path.join(out, name))
    arrow(True).save(os.path.join(data, "art", "icons", "arrow_rise.svg"))
    arrow(False).save(os.path.join(data, "art", "icons", "arrow_fall.svg"))


if __name__ == "__main__":
    main()
