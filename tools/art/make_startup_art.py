#!/usr/bin/env python3
"""Draws the start-up and settings screens' pictures into data/art/ui/startup/: the privacy
shield, the no-connection sign, the rating prompt's empty star and the round buttons' mail and
star icons. They follow data/art/icons/star.svg and data/art/ui/screens/icon_*.svg: a soft
drop shadow, one gradient per shape, a darker rim and a gloss; the round-button icons are white
with a dark blue shadow, drawn for a 64 px button face.

    tools/art/make_startup_art.py [out_dir]
"""

import os
import sys

STAR = "64,8 79.87,44.16 119.16,48.08 89.68,74.34 98.09,112.92 64,93 29.91,112.92 38.32,74.34 8.84,48.08 48.13,44.16"
STAR_SHADOW = "64,13 79.87,49.16 119.16,53.08 89.68,79.34 98.09,117.92 64,98 29.91,117.92 38.32,79.34 8.84,53.08 48.13,49.16"
STAR_INNER = "64,34 73.4,55.06 96.34,57.49 79.22,72.94 83.98,95.51 64,84 44.02,95.51 48.78,72.94 31.66,57.49 54.6,55.06"


def svg(size, body, defs=""):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (size, size, size, size)
    if defs:
        head += "<defs>\n" + defs + "</defs>\n"
    return head + body + "</svg>\n"


def vgrad(name, top, bottom):
    return ('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>\n' % (name, top, bottom))


def privacy_shield():
    shield = "M64 10 L108 26 V58 C108 86 90 106 64 118 C38 106 20 86 20 58 V26 Z"
    body = (
        '<path d="%s" transform="translate(0,5)" fill="#000000" fill-opacity="0.18"/>\n' % shield +
        '<path d="%s" fill="url(#sh)" stroke="#173F63" stroke-width="5" stroke-linejoin="round"/>\n' % shield +
        '<path d="M64 22 L96 34 V58 C96 80 83 96 64 106 Z" fill="#FFFFFF" fill-opacity="0.18"/>\n'
        '<path d="M42 62 L57 77 L88 44" fill="none" stroke="#173F63" stroke-opacity="0.35" stroke-width="14" '
        'stroke-linecap="round" stroke-linejoin="round" transform="translate(0,3)"/>\n'
        '<path d="M42 62 L57 77 L88 44" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round" '
        'stroke-linejoin="round"/>\n'
        '<path d="M34 32 L48 27" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>\n')
    return svg(128, body, vgrad("sh", "#5A95C8", "#2F6FA3"))


def wifi_off():
    arcs = ""
    # Quarter arcs about the dot, the way a signal sign spreads.
    for r, w in ((72, 11), (50, 11), (28, 11)):
        dx, dy = r * 0.7071, 98 - r * 0.7071
        d = "M%g %g A%g %g 0 0 1 %g %g" % (64 - dx, dy, r, r, 64 + dx, dy)
        arcs += '<path d="%s" fill="none" stroke="#173F63" stroke-opacity="0.3" stroke-width="%d" stroke-linecap="round" transform="translate(0,4)"/>\n' % (d, w + 3)
        arcs += '<path d="%s" fill="none" stroke="url(#wf)" stroke-width="%d" stroke-linecap="round"/>\n' % (d, w)
    body = (
        arcs +
        '<circle cx="64" cy="98" r="9" fill="#2F6FA3" stroke="#173F63" stroke-width="3"/>\n'
        '<path d="M26 24 L102 108" stroke="#000000" stroke-opacity="0.18" stroke-width="15" stroke-linecap="round" transform="translate(0,4)"/>\n'
        '<path d="M26 24 L102 108" stroke="#A8361B" stroke-width="15" stroke-linecap="round"/>\n'
        '<path d="M26 24 L102 108" stroke="#E4572E" stroke-width="9" stroke-linecap="round"/>\n')
    return svg(128, body, vgrad("wf", "#6AA5D6", "#2F6FA3"))


def star_empty():
    body = (
        '<polygon points="%s" fill="#000000" fill-opacity="0.12" stroke="#000000" stroke-opacity="0.12" '
        'stroke-width="5" stroke-linejoin="round"/>\n' % STAR_SHADOW +
        '<polygon points="%s" fill="url(#se)" stroke="#9C8A76" stroke-width="5" stroke-linejoin="round"/>\n' % STAR +
        '<polygon points="%s" fill="#FFFFFF" fill-opacity="0.35"/>\n' % STAR_INNER)
    return svg(128, body, vgrad("se", "#EDE3D4", "#D3C4AE"))


def icon_mail():
    env = '<rect x="9" y="15" width="46" height="34" rx="6" fill="%s" %s/>\n'
    flap = '<path d="M11 19 L32 36 L53 19" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"/>\n'
    body = (
        env % ("#173F63", 'fill-opacity="0.35" transform="translate(0,2)"') +
        env % ("#FFFFFF", "") +
        flap % ("#2F6FA3", 5))
    return svg(64, body)


def icon_star():
    pts = " ".join("%g,%g" % (float(x) / 2 + 0, float(y) / 2 + 0) for x, y in (p.split(",") for p in STAR.split()))
    body = (
        '<polygon points="%s" fill="#173F63" fill-opacity="0.35" stroke="#173F63" stroke-opacity="0.35" stroke-width="3" '
        'stroke-linejoin="round" transform="translate(0,2)"/>\n' % pts +
        '<polygon points="%s" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>\n' % pts)
    return svg(64, body)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "art", "ui", "startup")
    os.makedirs(out, exist_ok=True)
    for name, draw in (("privacy_shield", privacy_shield), ("wifi_off", wifi_off), ("star_empty", star_empty),
                       ("icon_mail", icon_mail), ("icon_star", icon_star)):
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(draw())


if __name__ == "__main__":
    main()
