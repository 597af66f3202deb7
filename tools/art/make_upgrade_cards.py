#!/usr/bin/env python3
"""Draws the upgrade pictures into data/Upgrades/: one 256x256 card per level of every upgrade line
(Reception-0.svg ... Towel-2.svg), named by the "render" paths of the hotels' upgrade configs.

A card is a rounded tile whose colour climbs with the level (plain, green, blue, gold), a soft glow,
the station or item standing in the middle and a plaque of level stars (none for the starting level).
Stations are drawn from their own floor art: the SpriteRenderers of
data/Hotel-1/Stations/<Key>/<Key>-<n>.json are laid out as the floor lays them out (tint included)
and inlined here, so a card shows what the player will see after buying. A few touches drawn here
(flowers, sparkles, cups) make each level read as better than the one before.

    tools/art/make_upgrade_cards.py [data_dir]
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from mapkit import *  # noqa: E402,F401,F403

S = 256
# Where the subject stands: centred on CX, its base on BASE, inside the box above the star plaque.
CX, BASE, BOX_W, BOX_H = 128, 190, 204, 162
LAYERS = ["Background", "Default", "Floor", "Characters", "Effects"]

# tile top, tile bottom, glow, inner rim
TIERS = [
    ("#F4EDE1", "#D8C8AE", "#FFFFFF", None),
    ("#E6F6E0", "#9FD494", "#FFFFFF", "#FFFFFF"),
    ("#E2F0FB", "#8DBDE4", "#FFFFFF", "#FFFFFF"),
    ("#FFF6CF", "#F2B940", "#FFF8D8", "#FFE48A"),
]


def tier_of(level, count):
    return [0, 1, 3][level] if count == 3 else level


# ---- inlining the game's own pictures ----------------------------------------------------------


def read_svg(data, image):
    with open(os.path.join(data, image)) as f:
        text = f.read()
    root = re.search(r"<svg\b[^>]*>", text)
    vb = re.search(r'viewBox="([^"]+)"', root.group(0))
    box = [float(v) for v in vb.group(1).replace(",", " ").split()]
    inner = text[root.end() : text.rindex("</svg>")]
    defs = "".join(re.findall(r"<defs>(.*?)</defs>", inner, re.S))
    body = re.sub(r"<defs>.*?</defs>", "", inner, flags=re.S)
    return box, defs.strip(), body.strip()


def tint_colours(text, tint):
    tr, tg, tb = hexrgb(tint)

    def mul(m):
        c = m.group(0)
        if len(c) == 4:
            c = "#" + "".join(ch * 2 for ch in c[1:])
        r, g, b = hexrgb(c)
        return rgbhex(r * tr / 255, g * tg / 255, b * tb / 255)

    return re.sub(r"#[0-9A-Fa-f]{6}\b|#[0-9A-Fa-f]{3}\b", mul, text)


class Card(Pic):
    def __init__(self):
        super().__init__(S, S)
        self.extra_defs = []
        self.count = 0

    def inline(self, data, image, x, y, w, h, tint=None, recolour=None, crop=None, first=None):
        """The picture fitted to the rectangle (x, y top left), its ids made unique in this card.
        crop: the part of the picture (x, y, w, h) to fit; first: the shapes from this one on."""
        box, defs, body = read_svg(data, image)
        if crop:
            box = crop
        if first:
            body = body[body.index(first) :]
        prefix = "i%d" % self.count
        self.count += 1
        fix = lambda t: re.sub(r"url\(#([^)]+)\)", r"url(#%s\1)" % prefix, re.sub(r'\bid="([^"]+)"', r'id="%s\1"' % prefix, t))
        defs, body = fix(defs), fix(body)
        for old, new in (recolour or {}).items():
            defs, body = defs.replace(old, new), body.replace(old, new)
        if tint and tint.upper() != "#FFFFFF":
            defs, body = tint_colours(defs, tint), tint_colours(body, tint)
        if defs:
            self.extra_defs.append(defs)
        sx, sy = w / box[2], h / box[3]
        self.add('<g transform="translate(%s %s) scale(%s %s) translate(%s %s)">\n%s\n</g>'
                 % (n2(x), n2(y), n3(sx), n3(sy), n2(-box[0]), n2(-box[1]), body))

    def text(self):
        out = super().text()
        if self.extra_defs:
            extra = "".join(self.extra_defs)
            if "<defs>" in out:
                out = out.replace("<defs>", "<defs>" + extra, 1)
            else:
                out = out.replace(">", "><defs>" + extra + "</defs>", 1)
        return out


def n2(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def n3(v):
    return ("%.4f" % v).rstrip("0").rstrip(".")


def floor_sprites(data, key, level):
    """The station level's pictures as the floor draws them: (image, left, bottom, w, h, tint) in
    world units (y up), in drawing order."""
    with open(os.path.join(data, "Hotel-1", "Stations", key, "%s-%d.json" % (key, level))) as f:
        root = json.load(f)
    found = []

    def walk(node, ox, oy, scale):
        px, py = node.get("position", [0, 0])
        x, y = ox + px * scale, oy + py * scale
        s = scale * node.get("scale", [1, 1])[0] if isinstance(node.get("scale"), list) and not isinstance(node["scale"][0], list) else scale
        for c in node.get("components", []):
            if c.get("type") != "SpriteRenderer":
                continue
            w, h = c.get("size") or c.get("nativeSize")
            w, h = w * s, h * s
            pvx, pvy = c.get("pivot", [0.5, 0.5])
            layer = LAYERS.index(c.get("sortingLayer", "Default"))
            found.append(((layer, c.get("sortingOrder", 0), len(found)), c["image"], x - pvx * w, y - pvy * h, w, h, c.get("color")))
        for child in node.get("children", []):
            walk(child, x, y, s)

    walk(root, 0.0, 0.0, 1.0)
    found.sort(key=lambda f: f[0])
    return [f[1:] for f in found]


def place_floor(card, data, key, level, box_w=BOX_W, box_h=BOX_H, cx=CX, base=BASE, recolour=None):
    """The station level's floor art, scaled to fit the box and standing on the card's base line.
    Returns (scale, left, top, right) of what was drawn, in card units."""
    sprites = floor_sprites(data, key, level)
    left = min(s[1] for s in sprites)
    right = max(s[1] + s[3] for s in sprites)
    bottom = min(s[2] for s in sprites)
    top = max(s[2] + s[4] for s in sprites)
    k = min(box_w / (right - left), box_h / (top - bottom))
    mid = (left + right) / 2
    card.add(shadow(cx, base - 2, (right - left) * k * 0.52, 9, 0.18))
    for image, x, y, w, h, tint in sprites:
        card.inline(data, image, cx + (x - mid) * k, base - (y - bottom + h) * k, w * k, h * k, tint, recolour)
    return k, cx - (mid - left) * k, base - (top - bottom) * k, cx + (right - mid) * k


def place_item(card, data, image, size=168, cx=CX, base=BASE + 4):
    card.add(shadow(cx, base - size * 0.1, size * 0.42, 10, 0.16))
    card.inline(data, image, cx - size / 2, base - size, size, size)


# ---- the card ----------------------------------------------------------------------------------


def star_path(cx, cy, r, points=5, inner=0.45):
    pts = []
    for i in range(points * 2):
        a = math.pi / points * i - math.pi / 2
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts) + " Z"


def sparkle(card, x, y, r):
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        n(x), n(y - r), n(x), n(y), n(x + r), n(y), n(x), n(y), n(x), n(y + r), n(x), n(y), n(x - r), n(y), n(x), n(y), n(x), n(y - r))
    card.add(path(d, "#FFFFFF", stroke="#F2B134", sw=1.5))


def background(card, tier):
    top, bottom, glow, rim = TIERS[tier]
    card.add(rect(8, 12, 240, 238, "#000000", rx=36, stroke=None, opacity=0.2))
    card.add(rect(6, 6, 244, 238, bottom, rx=36, stroke="#7A4E2D", sw=3, paint=card.vgrad(top, bottom)))
    if tier == 3:
        # rays fanning out from behind the subject
        for i in range(12):
            a0, a1 = math.pi * 2 * i / 12, math.pi * 2 * i / 12 + 0.16
            r = 104
            card.add(poly([(128, 118), (128 + r * math.cos(a0), 118 + r * math.sin(a0)), (128 + r * math.cos(a1), 118 + r * math.sin(a1))],
                          "#FFFFFF", stroke=None, opacity=0.3))
    card.add(ellipse(128, 116, 112, 100, glow, stroke=None, paint=card.rgrad(glow, glow, [0.35, 0.6, 0.7, 0.9][tier], 0)))
    if rim:
        card.add(rect(13, 13, 230, 224, "none", rx=30, stroke=rim, sw=3 if tier == 3 else 2))
        if tier != 3:
            card.body[-1] = card.body[-1].replace("/>", ' stroke-opacity="0.6"/>')
    card.add(path("M40 20 H110", "none", stroke="#FFFFFF", sw=5, cap="round"))
    card.body[-1] = card.body[-1].replace("/>", ' stroke-opacity="0.55"/>')


def stars(card, level, count, tier):
    total = count - 1
    gap = 34
    w = total * gap + 18
    card.add(rect(128 - w / 2, 204, w, 34, "#FFF8EC", rx=17, stroke="#7A4E2D", sw=2.5, opacity=0.92))
    for i in range(total):
        x = 128 - (total - 1) * gap / 2 + i * gap
        if i < level:
            card.add(path(star_path(x, 222, 13), "#F2B134", stroke="#9A5F12", sw=2, paint=card.vgrad("#FFE48A", "#E39A1F")))
            card.add(circle(x - 3, 218, 2.2, "#FFFFFF", stroke=None, opacity=0.8))
        else:
            card.add(path(star_path(x, 222, 12), "#E9DCC6", stroke="#B99A70", sw=2))


def finish(card, level, count):
    tier = tier_of(level, count)
    stars(card, level, count, tier)
    if tier == 3:
        sparkle(card, 36, 44, 11)
        sparkle(card, 218, 60, 9)
        sparkle(card, 222, 180, 7)


# ---- touches drawn on top ----------------------------------------------------------------------


def vase_of_flowers(card, x, base, s=1.0):
    """A small blue vase with three flowers, for desks that have made it."""
    for dx, top, colour in ((-9, -38, "#E4572E"), (0, -46, "#F2B134"), (9, -36, "#E4572E")):
        card.add(path("M%s %s Q%s %s %s %s" % (n(x), n(base - 14 * s), n(x + dx * 0.3 * s), n(base + (top + 14) * 0.5 * s), n(x + dx * s), n(base + top * s)),
                      "none", stroke="#3E8E3A", sw=2.5 * s, cap="round"))
    card.add(path("M%s %s Q%s %s %s %s" % (n(x - 2 * s), n(base - 20 * s), n(x - 10 * s), n(base - 28 * s), n(x - 14 * s), n(base - 24 * s)), "#5BAE4E", stroke="#3E8E3A", sw=1.5 * s))
    for dx, top, colour in ((-9, -38, "#E4572E"), (0, -46, "#F2B134"), (9, -36, "#E4572E")):
        fx, fy = x + dx * s, base + top * s
        for k in range(5):
            a = math.pi * 2 * k / 5
            card.add(circle(fx + 4.2 * s * math.cos(a), fy + 4.2 * s * math.sin(a), 3.6 * s, colour, sw=1.2 * s))
        card.add(circle(fx, fy, 2.6 * s, "#FFF3C4", stroke="#9A5F12", sw=1 * s))
    card.add(path("M%s %s H%s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        n(x - 8 * s), n(base - 18 * s), n(x + 8 * s), n(x + 9 * s), n(base - 8 * s), n(x + 9 * s), n(base), n(x), n(base),
        n(x - 9 * s), n(base), n(x - 9 * s), n(base - 8 * s)), "#2F6FA3", stroke="#7A4E2D", sw=2 * s, paint=card.vgrad("#5C9DD3", "#2F6FA3")))
    card.add(line(x - 5 * s, base - 14 * s, x - 5 * s, base - 6 * s, "#FFFFFF", 2 * s, 0.5))


def gold_plaque_star(card, x, y):
    card.add(circle(x, y, 13, "#F2B134", stroke="#9A5F12", sw=2, paint=card.vgrad("#FFE48A", "#E39A1F")))
    card.add(path(star_path(x, y + 0.5, 7.5), "#FFF8EC", stroke=None))


# ---- the lines ---------------------------------------------------------------------------------


def reception(data, level):
    c = Card()
    background(c, tier_of(level, 4))
    k, left, top, right = place_floor(c, data, "Reception", level, box_w=214 if level < 2 else 204)
    if level == 0:
        # creaky: a plank nailed over one panel and a crack in another (desk art is 260x150)
        at = lambda u, v: (left + u * (right - left) / 260, top + v * (BASE - top) / 150)
        pts = [at(24, 90), at(92, 80), at(94, 92), at(26, 102)]
        c.add(poly(pts, "#C9A57E", stroke="#7A4E2D", sw=2, paint=c.vgrad("#D8B88F", "#B8926A")))
        for u, v in ((32, 94), (84, 86)):
            c.add(circle(*at(u, v), 1.8, "#5A3A22", stroke=None))
        crack = [at(196, 80), at(204, 92), at(198, 100), at(208, 112), at(204, 122)]
        c.add('<path d="M%s" fill="none" stroke="#5A3A22" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'
              % " L".join("%s %s" % (n(x), n(y)) for x, y in crack))
    if level >= 2:
        sparkle(c, CX + 26, top + 16, 7)
    if level == 3:
        vase_of_flowers(c, left + 12, top + 52, 1.0)
    finish(c, level, 4)
    return c


def room(data, level):
    c = Card()
    background(c, tier_of(level, 4))
    k, left, top, right = place_floor(c, data, "Room", level, box_w=150)
    if level == 3:
        gold_plaque_star(c, right - 8, top + 16)
    finish(c, level, 4)
    return c


DOORS = [
    # plain: a grey-brown board; painted: blue; oak: rich dark wood; carved: deep wood with gold
    {"#B57B4B\"/><stop offset=\"1\" stop-color=\"#9A6840": "#C8B8A4\"/><stop offset=\"1\" stop-color=\"#AE9C86", "fill=\"#C98E5A\" stroke=\"#7A4E2D\" stroke-width=\"1.5\"": "fill=\"#D4C6B4\" stroke=\"#7A4E2D\" stroke-width=\"1.5\""},
    {"#B57B4B\"/><stop offset=\"1\" stop-color=\"#9A6840": "#5C9DD3\"/><stop offset=\"1\" stop-color=\"#2F6FA3", "fill=\"#C98E5A\" stroke=\"#7A4E2D\" stroke-width=\"1.5\"": "fill=\"#7FB4E0\" stroke=\"#23547D\" stroke-width=\"1.5\""},
    {"#B57B4B\"/><stop offset=\"1\" stop-color=\"#9A6840": "#A0622F\"/><stop offset=\"1\" stop-color=\"#7A441C", "fill=\"#C98E5A\" stroke=\"#7A4E2D\" stroke-width=\"1.5\"": "fill=\"#B8773F\" stroke=\"#5A3216\" stroke-width=\"1.5\""},
    {"#B57B4B\"/><stop offset=\"1\" stop-color=\"#9A6840": "#7E3F22\"/><stop offset=\"1\" stop-color=\"#5A2A14", "fill=\"#C98E5A\" stroke=\"#7A4E2D\" stroke-width=\"1.5\"": "fill=\"#94512C\" stroke=\"#F2B134\" stroke-width=\"2.5\""},
]


def room_door(data, level):
    c = Card()
    background(c, tier_of(level, 4))
    # the door of a room close up: the floor's closed door without the facade around it
    crop = (8, 48, 84, 152)
    s = 1.1
    w, h = crop[2] * s, crop[3] * s
    x, y = CX - w / 2, BASE + 4 - h

    def at(px, py):
        return x + (px - crop[0]) * s, y + (py - crop[1]) * s

    c.add(shadow(CX, BASE, 58, 8, 0.18))
    c.inline(data, "art/stations/room_door_closed.svg", x, y, w, h, tint="#E2D6C6" if level == 0 else None, recolour=DOORS[level],
             crop=crop, first='<rect x="14" y="56"')
    if level >= 2:
        # a brass kick plate and a knocker
        kx, ky = at(22, 186)
        c.add(rect(kx, ky, 56 * s, 8 * s, "#F2B134", rx=2, stroke="#9A5F12", sw=1.5, paint=c.vgrad("#FFD866", "#E39A1F")))
        nx, ny = at(50, 80)
        c.add(path("M%s %s A8 8 0 1 0 %s %s" % (n(nx - 7), n(ny), n(nx + 7), n(ny)), "none", stroke="#C27C14", sw=3.5, cap="round"))
        c.add(circle(nx, ny - 1, 3.5, "#FFD866", stroke="#9A5F12", sw=1.5))
    if level == 3:
        # carving: a sunburst in the lower panel and gold on the lintel
        ux, uy = at(50, 155)
        for i in range(8):
            a = math.pi * 2 * i / 8
            c.add(line(ux + 6 * math.cos(a), uy + 6 * math.sin(a), ux + 17 * math.cos(a), uy + 17 * math.sin(a), "#F2B134", 3))
        c.add(circle(ux, uy, 6, "#FFD866", stroke="#9A5F12", sw=1.5))
        tx, ty = at(8, 47)
        c.inline(data, "art/stations/deco_gold_trim.svg", tx, ty, 84 * s, 13 * s)
    finish(c, level, 4)
    return c


def shelf(data, level):
    c = Card()
    background(c, tier_of(level, 3))
    k, left, top, right = place_floor(c, data, "Shelf", level, box_h=156)
    if level == 2:
        sparkle(c, left + 14, top + 20, 8)
    finish(c, level, 3)
    return c


def coffee_machine(data, level):
    c = Card()
    background(c, tier_of(level, 4))
    if level == 0:
        place_floor(c, data, "CoffeeMachine", 0, box_w=184, base=BASE - 40)
        # the machine to come, a faint outline over the empty spot
        c.inline(data, "art/stations/coffee_machine.svg", CX - 40, 34, 80, 107, tint="#FFFFFF")
        c.body[-1] = '<g opacity="0.22">' + c.body[-1] + "</g>"
    else:
        k, left, top, right = place_floor(c, data, "CoffeeMachine", level, box_h=150)
        cups = ["art/items/coffee.svg"] if level < 3 else ["art/items/coffee_1.svg", "art/items/coffee_1.svg"]
        for i, cup in enumerate(cups):
            x = right - 8 if len(cups) == 1 else (left - 2 if i == 0 else right - 26)
            c.inline(data, cup, x - 20, BASE - 44, 50, 50)
        if level >= 2:
            # polished: a long gloss down the body
            gx = left + (right - left) * 16 / 120
            c.add(line(gx, top + (BASE - top) * 0.45, gx, top + (BASE - top) * 0.8, "#FFFFFF", 4, 0.5))
            sparkle(c, left + 12, top + 14, 8)
    finish(c, level, 4)
    return c


def stove(data, level):
    c = Card()
    background(c, tier_of(level, 4))
    if level == 0:
        place_floor(c, data, "Stove", 0, box_w=184, base=BASE - 40)
        c.inline(data, "art/stations/stove.svg", CX - 52, 50, 104, 90, tint="#FFFFFF")
        c.body[-1] = '<g opacity="0.22">' + c.body[-1] + "</g>"
    else:
        # the camping stove is drawn smaller on the floor; keep that difference on the card
        k, left, top, right = place_floor(c, data, "Stove", level, box_w=150 if level == 1 else 184, box_h=130 if level == 1 else 150)
        if level == 3:
            c.inline(data, "art/items/burger_2.svg", right - 34, BASE - 46, 52, 52)
            sparkle(c, left + 10, top + 12, 8)
    finish(c, level, 4)
    return c


def order_table(data, level):
    c = Card()
    background(c, tier_of(level, 3))
    if level == 0:
        place_floor(c, data, "OrderTable", 0, box_w=184, base=BASE - 40)
        c.inline(data, "art/stations/order_table.svg", CX - 62, 52, 124, 88, tint="#FFFFFF")
        c.body[-1] = '<g opacity="0.22">' + c.body[-1] + "</g>"
    else:
        place_floor(c, data, "OrderTable", level, box_w=214)
    finish(c, level, 3)
    return c


ITEMS = {
    "Towel": ["art/items/towel.svg", "art/items/towel_1.svg", "art/items/towel_2.svg"],
    "Soap": ["art/items/soap.svg", "art/items/soap_1.svg", "art/items/soap_2.svg"],
    "Coffee": ["art/items/coffee.svg", "art/items/coffee_1.svg", "art/items/coffee_2.svg"],
    "Burger": ["art/items/burger.svg", "art/items/burger_1.svg", "art/items/burger_2.svg"],
}
MATS = ["art/items/coffee_mat_0.svg", "art/items/coffee_mat_1.svg", "art/items/coffee_mat_2.svg"]


def item(data, key, level):
    c = Card()
    background(c, tier_of(level, 3))
    if key == "Coffee":
        # on the mat it waits on at the machine
        c.inline(data, MATS[level], CX - 78, BASE - 30, 156, 39)
        c.inline(data, ITEMS[key][level], CX - 80, BASE - 160 - 6, 160, 160)
    else:
        place_item(c, data, ITEMS[key][level], size=[150, 160, 170][level])
    if level == 2:
        sparkle(c, CX - 70, 66, 9)
    finish(c, level, 3)
    return c


def cards(data):
    out = {}
    for lv in range(4):
        out["Reception-%d" % lv] = reception(data, lv)
        out["Room-%d" % lv] = room(data, lv)
        out["RoomDoor-%d" % lv] = room_door(data, lv)
        out["CoffeeMachine-%d" % lv] = coffee_machine(data, lv)
        out["Stove-%d" % lv] = stove(data, lv)
    for lv in range(3):
        out["Shelf-%d" % lv] = shelf(data, lv)
        out["OrderTable-%d" % lv] = order_table(data, lv)
        for key in ITEMS:
            out["%s-%d" % (key, lv)] = item(data, key, lv)
    return out


def make(data):
    folder = os.path.join(data, "Upgrades")
    os.makedirs(folder, exist_ok=True)
    for name, card in sorted(cards(data).items()):
        card.save(os.path.join(folder, name + ".svg"))


if __name__ == "__main__":
    make(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data"))
