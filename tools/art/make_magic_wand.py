#!/usr/bin/env python3
"""Draws the magic wand's effect into data/art/feedback/ (the wand with its star, and a sparkle in
gold, blue and coral) and writes the effect object (data/Effects/MagicWand.json, named under each hotel scene's FXManager):
the wand on the path it swings along, the sparkles laid on the path its star takes, so each
twinkles as the star goes over it, and the rays that burst out of the star at the end. Pictures
only: a particle system here would take a seed from every later one in the scene. Same hand as the booster icon: a dark rim, one soft shade and
a drop shadow.

    tools/art/make_magic_wand.py [data_dir]
"""

import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..")
SCENES = ["Hotel-1", "Hotel-2"]

# The wand picture: 256 px square, held at the handle's end, the star at STAR.
WAND_PX = 256
HANDLE = (44, 214)
STAR = (184, 72)
WAND_SIZE = 240  # world units the picture is drawn at

# The swing, as MagicWandSweep reads it (local to the effect, which stands at the view's centre).
SWEEP_FROM = (-500.0, -80.0)
SWEEP_TO = (320.0, -80.0)
ARC_HEIGHT = 80.0
ANGLE_FROM, ANGLE_TO = 20.0, -20.0

SPARKLE_COLOURS = {
    "gold": ("#F2B134", "#B7791F"),
    "blue": ("#2F6FA3", "#173F63"),
    "coral": ("#E4572E", "#9E3318"),
}


def star(cx, cy, outer, inner, points=5, turn=-90.0):
    corners = []
    for i in range(2 * points):
        a = math.radians(turn + i * 180.0 / points)
        r = outer if i % 2 == 0 else inner
        corners.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(corners)


def glint(cx, cy, outer, inner):
    return star(cx, cy, outer, inner, 4)


def wand_svg():
    cx, cy = STAR
    hx, hy = HANDLE
    neck = (150, 106)  # where the stick meets the star
    stick = f"M{hx} {hy} L{neck[0]} {neck[1]}"
    glints = [
        (66, 58, 16, 4.5, "#E4572E", "#9E3318"),
        (232, 142, 13, 3.8, "#2F6FA3", "#173F63"),
        (118, 24, 10, 3.0, "#F2B134", "#B7791F"),
        (236, 30, 9, 2.6, "#FFFFFF", "#F2B134"),
        (150, 160, 8, 2.4, "#FFFFFF", "#2F6FA3"),
    ]
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WAND_PX}" height="{WAND_PX}" viewBox="0 0 {WAND_PX} {WAND_PX}">',
        "<defs>",
        '<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#FFF3C4" stop-opacity="0.9"/>'
        '<stop offset="0.55" stop-color="#F2B134" stop-opacity="0.35"/><stop offset="1" stop-color="#F2B134" stop-opacity="0"/></radialGradient>',
        '<linearGradient id="gold" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#FFDA6A"/><stop offset="1" stop-color="#F2B134"/></linearGradient>',
        '<linearGradient id="stick" x1="0%" y1="0%" x2="100%" y2="100%"><stop offset="0" stop-color="#3A80B8"/><stop offset="1" stop-color="#2F6FA3"/></linearGradient>',
        "</defs>",
        f'<circle cx="{cx}" cy="{cy}" r="72" fill="url(#glow)"/>',
        f'<g transform="translate(0,7)" opacity="0.18"><path d="{stick}" stroke="#000000" stroke-width="26" stroke-linecap="round"/>'
        f'<polygon points="{star(cx, cy, 58, 25)}" fill="#000000" stroke="#000000" stroke-width="8" stroke-linejoin="round"/></g>',
        f'<path d="{stick}" stroke="#173F63" stroke-width="26" stroke-linecap="round"/>',
        f'<path d="{stick}" stroke="url(#stick)" stroke-width="15" stroke-linecap="round"/>',
        f'<path d="M{hx} {hy} L{hx + 20} {hy - 20}" stroke="#FFF8EC" stroke-width="15" stroke-linecap="round"/>',
        f'<path d="M{hx + 2} {hy - 2} L{hx + 18} {hy - 18}" stroke="#E9CFA3" stroke-width="5" stroke-linecap="round" transform="translate(3,3)"/>',
        f'<path d="M{hx + 14} {hy - 22} L{neck[0] - 10} {neck[1] + 2}" stroke="#8FCBF5" stroke-width="3.5" stroke-linecap="round" transform="translate(-3,-3)"/>',
        f'<polygon points="{star(cx, cy, 58, 25)}" fill="url(#gold)" stroke="#B7791F" stroke-width="6" stroke-linejoin="round"/>',
        f'<polygon points="{star(cx, cy - 2, 30, 13)}" fill="#FFF3C4"/>',
        f'<circle cx="{cx - 14}" cy="{cy - 16}" r="5" fill="#FFFFFF" opacity="0.9"/>',
    ]
    for gx, gy, outer, inner, fill, rim in glints:
        out.append(f'<polygon points="{glint(gx, gy, outer, inner)}" fill="{fill}" stroke="{rim}" stroke-width="1.5" stroke-linejoin="round"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def sparkle_svg(fill, rim):
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">',
        f'<circle cx="24" cy="24" r="14" fill="{fill}" fill-opacity="0.22"/>',
        f'<polygon points="{glint(24, 24, 21, 5.5)}" fill="{fill}" stroke="{rim}" stroke-width="2" stroke-linejoin="round"/>',
        f'<polygon points="{glint(24, 24, 10, 3)}" fill="#FFFFFF"/>',
        "</svg>",
    ]) + "\n"


def star_reach():
    """The star from the handle, in world units of the drawn wand (y up)."""
    scale = WAND_SIZE / WAND_PX
    return ((STAR[0] - HANDLE[0]) * scale, (HANDLE[1] - STAR[1]) * scale)


def star_point(progress):
    """Where the star is `progress` of the way through the swing (as MagicWandSweep.TipPoint)."""
    x = SWEEP_FROM[0] + (SWEEP_TO[0] - SWEEP_FROM[0]) * progress
    y = SWEEP_FROM[1] + (SWEEP_TO[1] - SWEEP_FROM[1]) * progress + ARC_HEIGHT * 4 * progress * (1 - progress)
    a = math.radians(ANGLE_FROM + (ANGLE_TO - ANGLE_FROM) * progress)
    rx, ry = star_reach()
    return (x + rx * math.cos(a) - ry * math.sin(a), y + rx * math.sin(a) + ry * math.cos(a))


def effect_object():
    colours = ["gold", "blue", "coral"]
    sparkles = []
    count = 13
    for i in range(count):
        progress = 0.06 + 0.88 * i / (count - 1)
        x, y = star_point(progress)
        # Off the path by turns, so the trail reads as a spray rather than a line.
        y += (26 if i % 2 == 0 else -22) * (1.0 if i % 3 else 0.6)
        size = [58, 44, 52][i % 3]
        sparkles.append({
            "name": f"Sparkle-{i + 1}",
            "position": [round(x, 1), round(y, 1)],
            "components": [{
                "type": "SpriteRenderer",
                "image": f"art/feedback/wand_sparkle_{colours[i % 3]}.svg",
                "size": [size, size],
                "nativeSize": [48, 48],
                "sortingOrder": 1,
            }],
        })
    reach = star_reach()
    # The burst out of the star as the wand goes: each ray flies as far as it is placed.
    rays = []
    for i in range(8):
        a = math.radians(22.5 + 45 * i)
        far = 78 if i % 2 == 0 else 58
        rays.append({
            "name": f"Ray-{i + 1}",
            "position": [round(far * math.cos(a), 1), round(far * math.sin(a), 1)],
            "components": [{
                "type": "SpriteRenderer",
                "image": f"art/feedback/wand_sparkle_{colours[i % 3]}.svg",
                "size": [26, 26],
                "nativeSize": [48, 48],
                "sortingOrder": 4,
            }],
        })
    return {
        "name": "MagicWand",
        "active": False,
        "components": [
            {"type": "SortingGroup", "sortingLayer": "Effects", "sortingOrder": 30},
            {
                "type": "MagicWandSweep",
                "sweepFrom": list(SWEEP_FROM),
                "sweepTo": list(SWEEP_TO),
                "arcHeight": ARC_HEIGHT,
                "angleFrom": ANGLE_FROM,
                "angleTo": ANGLE_TO,
                "sweepSeconds": 1.15,
                "shrinkSeconds": 0.4,
                "twinkleSeconds": 0.6,
            },
        ],
        "children": [
            {"name": "Sparkles", "children": sparkles},
            {
                "name": "Wand",
                "components": [{
                    "type": "SpriteRenderer",
                    "image": "art/feedback/magic_wand.svg",
                    "size": [WAND_SIZE, WAND_SIZE],
                    "nativeSize": [WAND_PX, WAND_PX],
                    "pivot": [round(HANDLE[0] / WAND_PX, 4), round(1 - HANDLE[1] / WAND_PX, 4)],
                    "sortingOrder": 3,
                }],
                "children": [{
                    "name": "Tip",
                    "position": [round(reach[0], 1), round(reach[1], 1)],
                    "children": rays,
                }],
            },
        ],
    }


def place_in_scene(path):
    with open(path) as f:
        scene = json.load(f)
    manager = next(o for o in scene["objects"] if o.get("name") == "FXManager")
    children = [c for c in manager.get("children", []) if c.get("name") != "MagicWand"]
    children.append({"name": "MagicWand", "template": "Effects/MagicWand"})
    manager["children"] = children
    component = next(c for c in manager["components"] if c.get("type") == "FXManager")
    component["magicWand"] = "FXManager/MagicWand"
    with open(path, "w") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data")
    folder = os.path.join(data, "art", "feedback")
    with open(os.path.join(folder, "magic_wand.svg"), "w") as f:
        f.write(wand_svg())
    for name, (fill, rim) in SPARKLE_COLOURS.items():
        with open(os.path.join(folder, f"wand_sparkle_{name}.svg"), "w") as f:
            f.write(sparkle_svg(fill, rim))
    # One template for every hotel's wand; each scene only names it.
    with open(os.path.join(data, "Effects", "MagicWand.json"), "w") as f:
        f.write(json.dumps(effect_object(), indent=2, ensure_ascii=False) + "\n")
    for scene in SCENES:
        place_in_scene(os.path.join(data, "scenes", f"{scene}.json"))


if __name__ == "__main__":
    main()
