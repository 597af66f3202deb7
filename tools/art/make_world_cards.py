#!/usr/bin/env python3
"""Draws the world map's card pictures (480x300) into data/art/map/: card_hotel1.svg and
card_hotel2.svg show each hotel's own map around the building, card_next_world.svg a hotel still
hidden under a question-mark cloud.

    tools/art/make_world_cards.py [out_dir]
"""

import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_hotel1_map  # noqa: E402
import make_hotel2_map  # noqa: E402
from mapkit import *  # noqa: E402,F401,F403

CW, CH = 480, 300


def from_map(pic, view):
    """The map seen through a 480x300 window; its outlines thickened so that they keep the game's
    line width at the card's much smaller scale."""
    x, y, w = view
    s = CW / w
    body = "\n".join(pic.body)
    body = re.sub(r'stroke-width="([0-9.]+)"', lambda m: 'stroke-width="%s"' % n(float(m.group(1)) * 0.5 / s), body)
    card = Pic(CW, CH)
    card.defs = pic.defs
    card.add('<g transform="scale(%s) translate(%s %s)">' % (n4(s), n(-x), n(-y)) + body + "</g>")
    frame(card)
    return card


def n4(v):
    return ("%.4f" % v).rstrip("0").rstrip(".")


def frame(card):
    # square: a picture without clipping cannot round its own corners, so the card's panel frames it
    card.add(rect(1.5, 1.5, CW - 3, CH - 3, "none", rx=0, stroke="#7A4E2D", sw=3))


def next_world():
    p = Pic(CW, CH)
    p.add(rect(0, 0, CW, CH, "#B9C6E8", rx=0, stroke=None, paint=p.vgrad("#A9B8E6", "#E9E2F4")))
    p.add(rect(0, 236, CW, 64, "#C9D3EC", rx=0, stroke=None, paint=p.vgrad("#C3CDEB", "#AEB9DD")))
    # a hotel not yet known: a soft silhouette with faintly lit windows
    sil, edge = "#8E9BC6", "#6F7BA8"
    p.add(shadow(240, 246, 150, 10, 0.14))
    p.add(rect(110, 150, 260, 96, sil, rx=6, stroke=edge, sw=3))
    p.add(rect(196, 110, 88, 136, sil, rx=6, stroke=edge, sw=3))
    p.add(path("M196 112 A44 34 0 0 1 284 112 Z", sil, stroke=edge, sw=3))
    p.add(poly([(96, 154), (130, 124), (180, 124), (200, 154)], sil, stroke=edge, sw=3))
    p.add(poly([(280, 154), (300, 124), (350, 124), (384, 154)], sil, stroke=edge, sw=3))
    for wx in (128, 160, 300, 332):
        for wy in (170, 206):
            p.add(rect(wx, wy, 20, 24, "#B7C2E6", rx=4, stroke=None))
    for wy in (130, 170):
        p.add(rect(228, wy, 24, 26, "#B7C2E6", rx=4, stroke=None))
    p.add(path("M224 246 L224 214 A16 16 0 0 1 256 214 L256 246 Z", "#B7C2E6", stroke=edge, sw=2.5))
    # the cloud hiding it, with a question mark drawn as a shape
    p.add(cloud(p, 240, 70, 1.5))
    p.add(path("M222 58 Q222 30 242 30 Q262 30 262 50 Q262 62 250 68 Q242 72 242 84", "none", stroke="#F2B134", sw=13, cap="round"))
    p.add(path("M222 58 Q222 30 242 30 Q262 30 262 50 Q262 62 250 68 Q242 72 242 84", "none", stroke="#FFD45C", sw=7, cap="round"))
    p.add(circle(242, 104, 7.5, "#FFD45C", stroke="#C27C14", sw=2.5))
    for x, y, r in ((90, 60, 10), (390, 96, 8), (412, 40, 6), (70, 130, 6)):
        pts = []
        for i in range(8):
            a = -math.pi / 2 + i * math.pi / 4
            rr = r if i % 2 == 0 else r * 0.35
            pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
        p.add(poly(pts, "#FFFFFF", stroke="#C9B8F0", sw=1.5))
    frame(p)
    return p


def make(out_dir):
    # windows on each map that take in the building, its street and a neighbour
    from_map(make_hotel1_map.make(), (520, 50, 1700)).save(os.path.join(out_dir, "card_hotel1.svg"))
    from_map(make_hotel2_map.make(), (300, 220, 1760)).save(os.path.join(out_dir, "card_hotel2.svg"))
    next_world().save(os.path.join(out_dir, "card_next_world.svg"))


if __name__ == "__main__":
    make(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/art/map"))
