#!/usr/bin/env python3
"""Builds the picture of every upgrade level the hotels name ("Upgrades/Room-2" ->
data/Upgrades/Room-2.svg) from the station and item art the floor already draws, so a level
looks on the upgrade screen and the delivery screens as it will on the floor: the station with
the decorations its level's template adds, or the item at that level, on a soft floor shadow.

    tools/art/make_upgrade_pictures.py [data_dir]
"""

import json
import os
import re
import sys

W, H = 300, 192

# key -> (pictures per level: list of (art, x, y, scale) drawn back to front).
def station(main, size, extras):
    return [("stations/" + main, size)] + extras


PLANT = ("stations/deco_plant_small", 0.95, (18, 110))
TRIM = ("stations/deco_gold_trim", 1.6, (54, 166))
MAT = ("stations/deco_doormat", 1.2, (102, 164))
RUG = ("stations/deco_rug", 1.1, (29, 128))
EMPTY = [("stations/deco_empty_spot", 1.4, (38, 110))]


def centred(art, scale, bottom=172):
    return (art, scale, None, bottom)


LINES = {
    "Reception": [[centred("stations/reception_desk", 0.95)]] * 2
    + [[centred("stations/reception_desk", 0.95), PLANT], [centred("stations/reception_desk", 0.95), PLANT, TRIM]],
    "Room": [[centred("stations/room_door_open", 0.8)], [centred("stations/room_door_open", 0.8), MAT],
             [centred("stations/room_door_open", 0.8), MAT, PLANT],
             [centred("stations/room_door_open", 0.8), MAT, PLANT, TRIM]],
    "RoomDoor": [[centred("stations/room_door_closed", 0.8)]] * 2
    + [[centred("stations/room_door_closed", 0.8), PLANT], [centred("stations/room_door_closed", 0.8), PLANT, TRIM]],
    "Shelf": [[centred("stations/shelf", 0.95)]] * 2 + [[centred("stations/shelf", 0.95), TRIM]],
    "CoffeeMachine": [EMPTY, [centred("stations/coffee_machine", 1.0)], [centred("stations/coffee_machine", 1.0), PLANT],
                      [centred("stations/coffee_machine", 1.0), PLANT, TRIM]],
    "Stove": [EMPTY, [centred("stations/stove", 1.1)], [centred("stations/stove", 1.1), PLANT],
              [centred("stations/stove", 1.1), PLANT, TRIM]],
    "OrderTable": [EMPTY, [centred("stations/order_table", 1.1)], [RUG, centred("stations/order_table", 1.1), PLANT]],
}
for item in ("Towel", "Soap", "Coffee", "Burger"):
    base = item.lower()
    LINES[item] = [[centred("items/" + name, 1.9, 176)] for name in (base, base + "_1", base + "_2")]

SVG_TAG = re.compile(r"<svg[^>]*>")
SIZE = re.compile(r'width="([\d.]+)"[^>]*height="([\d.]+)"')


def embed(data, art, index):
    with open(os.path.join(data, "art", art + ".svg")) as f:
        text = f.read()
    head = SVG_TAG.search(text)
    w, h = (float(v) for v in SIZE.search(head.group(0)).groups())
    body = text[head.end():text.rindex("</svg>")]
    # Each embedded picture keeps its own gradients.
    prefix = "p%d" % index
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), body)
    body = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s%s"' % (prefix, m.group(1)), body)
    return w, h, body


def picture(data, parts):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
           '<ellipse cx="150" cy="174" rx="118" ry="13" fill="#000000" fill-opacity="0.14"/>']
    for index, part in enumerate(parts):
        if len(part) == 4:
            art, scale, _, bottom = part
            w, h, body = embed(data, art, index)
            x, y = (W - w * scale) / 2, bottom - h * scale
        else:
            art, scale, (x, y) = part
            w, h, body = embed(data, art, index)
        out.append('<g transform="translate(%.1f,%.1f) scale(%.3f)">%s</g>' % (x, y, scale, body))
    out.append("</svg>\n")
    return "\n".join(out)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    wanted = set()
    for hotel in sorted(os.listdir(data)):
        config = os.path.join(data, hotel, "Data", hotel + "-UpgradeConfig.json")
        if not os.path.isfile(config):
            continue
        with open(config) as f:
            for levels in json.load(f)["upgrades"].values():
                wanted.update(level["render"] for level in levels if level.get("render"))
    os.makedirs(os.path.join(data, "Upgrades"), exist_ok=True)
    for render in sorted(wanted):
        key, level = render.split("/")[-1].rsplit("-", 1)
        parts = LINES[key][int(level)]
        with open(os.path.join(data, render + ".svg"), "w") as f:
            f.write(picture(data, parts))


if __name__ == "__main__":
    main()
