#!/usr/bin/env python3
"""Writes the map objects data/Map/Hotel-N-Map.json from the table of decorations below, and with
--preview DIR an SVG per map with every decoration placed on it (Christmas on and off), to look at.

    tools/art/make_map_objects.py [--preview DIR]

Places are given in the map picture's own pixels (x right, y down, centre of the decoration); the
object wants world units around the map's centre with y up, so the two never drift apart by hand.
"""

import argparse
import json
import os
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..")
MAP_W, MAP_H = 2560, 1440

# name, picture, centre in map pixels, size, unlock level, sorting order
MAPS = {
    "Hotel-1-Map": {
        "picture": "art/map/hotel1_map.svg",
        "decos": [
            ("FlowerBeds", "art/map/hotel1_deco_flower_beds.svg", (540, 1050), (520, 110), 2, 10),
            ("Playground", "art/map/hotel1_deco_playground.svg", (170, 950), (300, 240), 4, 10),
            ("BusStop", "art/map/hotel1_deco_bus_stop.svg", (640, 1311), (300, 250), 6, 30),
            ("CafeTerrace", "art/map/hotel1_deco_cafe_terrace.svg", (1940, 1112), (360, 170), 9, 10),
            ("Balloon", "art/map/hotel1_deco_balloon.svg", (700, 330), (220, 300), 12, 5),
        ],
        # name, picture, centre, size, sorting order, plain counterpart picture (or None)
        "seasonal": [
            ("Tree", "art/map/hotel1_xmas_tree.svg", (200, 1270), (240, 340), 30, "art/map/hotel1_deco_plain_tree.svg"),
            ("Lights", "art/map/hotel1_xmas_lights.svg", (1290, 680), (780, 860), 20, None),
        ],
    },
    "Hotel-2-Map": {
        "picture": "art/map/hotel2_map.svg",
        "decos": [
            ("Umbrellas", "art/map/hotel2_deco_umbrellas.svg", (1560, 1290), (420, 230), 2, 20),
            ("SurfShop", "art/map/hotel2_deco_surf_shop.svg", (1540, 960), (320, 260), 5, 10),
            ("Lifeguard", "art/map/hotel2_deco_lifeguard.svg", (2300, 1130), (220, 320), 7, 20),
            ("Sailboat", "art/map/hotel2_deco_sailboat.svg", (1500, 680), (260, 240), 9, 5),
            ("Kites", "art/map/hotel2_deco_kites.svg", (1220, 240), (300, 280), 12, 5),
        ],
        "seasonal": [
            ("Snowman", "art/map/hotel2_xmas_snowman.svg", (900, 1320), (200, 220), 30, "art/map/hotel2_deco_plain_sandcastle.svg"),
            ("Lights", "art/map/hotel2_xmas_lights.svg", (760, 560), (860, 520), 20, None),
        ],
    },
}


def world(centre):
    x, y = centre
    return [x - MAP_W / 2, MAP_H / 2 - y]


def sprite(picture, size, order):
    return {
        "type": "SpriteRenderer",
        "image": picture,
        "nativeSize": list(size),
        "sortingLayer": "Map",
        "sortingOrder": order,
    }


def deco_object(name, picture, centre, size, order):
    return {"name": name, "position": world(centre), "components": [sprite(picture, size, order)]}


def levels_before(hotel):
    """The levels of the hotels before this one: a decoration's unlock level counts in its own
    hotel's levels, ObjectUnLocker in the player's overall progress."""
    with open(os.path.join(ROOT, "data/Currencies/LevelCurrency.json")) as f:
        sizes = json.load(f)["levelSize"]
    total = 0
    for name, count in sizes:
        if name == hotel:
            return total
        total += count
    raise SystemExit("no level count for " + hotel)


def map_object(name, layout):
    offset = levels_before(name[: -len("-Map")])
    children = []
    for d in layout["decos"]:
        deco = deco_object("Deco-" + d[0], d[1], d[2], d[3], d[5])
        deco["components"].append({"type": "ObjectUnLocker", "level": offset + d[4]})
        children.append(deco)
    seasonal = []
    configs = []
    for sname, picture, centre, size, order, plain in layout["seasonal"]:
        seasonal.append(deco_object("Xmas-" + sname, picture, centre, size, order))
        configs.append({"mapObject": "%s/Seasonal/Xmas-%s" % (name, sname), "isActive": True})
        if plain:
            # the plain piece stands where the Christmas one does and shows while the feature is off
            seasonal.append(deco_object("Plain-" + sname, plain, centre, size, order))
            configs.append({"mapObject": "%s/Seasonal/Plain-%s" % (name, sname), "isActive": False})
    children.append({"name": "Seasonal", "children": seasonal})
    return {
        "name": name,
        "components": [
            sprite(layout["picture"], (MAP_W, MAP_H), 0),
            {"type": "MapFeatureObjectActivator", "featureKey": "Christmas", "objectConfigs": configs},
        ],
        "children": children,
    }


def preview(layout, christmas, out):
    """Rasterises the map and its decorations (in drawing order) into one PNG at the map's size."""
    items = [(0, layout["picture"], (MAP_W / 2, MAP_H / 2), (MAP_W, MAP_H))]
    items += [(d[5], d[1], d[2], d[3]) for d in layout["decos"]]
    for sname, picture, centre, size, order, plain in layout["seasonal"]:
        if christmas:
            items.append((order, picture, centre, size))
        elif plain:
            items.append((order, plain, centre, size))
    cmd = ["convert"]
    with tempfile.TemporaryDirectory() as tmp:
        for i, (order, picture, (cx, cy), (w, h)) in enumerate(sorted(items, key=lambda i: i[0])):
            png = os.path.join(tmp, "%d.png" % i)
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), os.path.join(ROOT, "data", picture), "-o", png], check=True)
            cmd += [png] if i == 0 else [png, "-geometry", "+%d+%d" % (cx - w / 2, cy - h / 2), "-composite"]
        subprocess.run(cmd + [out], check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--preview")
    ap.add_argument("--only")
    args = ap.parse_args()
    for name, layout in MAPS.items():
        if args.only and name != args.only:
            continue
        with open(os.path.join(ROOT, "data/Map", name + ".json"), "w") as f:
            json.dump(map_object(name, layout), f, indent=4)
            f.write("\n")
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            for christmas in (False, True):
                preview(layout, christmas, os.path.join(args.preview, "%s%s.png" % (name, "-xmas" if christmas else "")))


if __name__ == "__main__":
    main()
