#!/usr/bin/env python3
"""Rewrites dashed strokes in SVG files as plain paths made of the dashes.

SDL_image's SVG rasteriser reads uninitialised memory when it dashes a stroke, so a
picture with stroke-dasharray comes out differently from run to run. This turns every
dashed shape into a <path> whose subpaths are the dashes themselves, laid out where SVG
lays them (from the start of each subpath; a rect from its top edge after the corner
radius, a circle or ellipse from angle 0 going clockwise), and leaves the rest of the
file byte for byte as it was.

    tools/art/expand_dashes.py data/art/stations/foo.svg [more.svg ...]
    tools/art/expand_dashes.py in.svg -o out.svg

Run it by hand on new art; the shipped-content tests refuse dashed SVGs under data/.
"""

import argparse
import bisect
import html
import math
import re
import sys
import xml.parsers.expat

# Largest distance between a curve and the polyline standing for it, in user units:
# far below a pixel at the scales the game draws art.
TOLERANCE = 0.01
# Shortest dash written: the rasteriser merges points closer than about 0.01 units,
# which would drop a round-capped dot entirely.
SHORTEST_DASH = 0.05
# Guards against a pattern so fine that the output would be enormous.
MOST_DASHES = 20000

SHAPES = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"}
GEOMETRY = {
    "path": {"d"},
    "rect": {"x", "y", "width", "height", "rx", "ry"},
    "circle": {"cx", "cy", "r"},
    "ellipse": {"cx", "cy", "rx", "ry"},
    "line": {"x1", "y1", "x2", "y2"},
    "polyline": {"points"},
    "polygon": {"points"},
}
DASH_PROPERTIES = {"stroke-dasharray", "stroke-dashoffset"}
# Properties that look at the shape as a whole and cannot be kept on a path of dashes.
UNSUPPORTED = {"marker", "marker-start", "marker-mid", "marker-end"}


class ArtError(Exception):
    pass


# ---------------------------------------------------------------- reading values

NUMBER = re.compile(r"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")


def parse_length(text, what):
    text = text.strip()
    if text.endswith("px"):
        text = text[:-2].strip()
    if not re.fullmatch(NUMBER.pattern, text):
        raise ArtError(f"{what}: cannot read length {text!r} (only plain numbers and px)")
    return float(text)


def parse_style(text):
    declarations = {}
    for part in text.split(";"):
        if ":" in part:
            name, value = part.split(":", 1)
            declarations[name.strip()] = value.strip()
    return declarations


def parse_dasharray(text):
    text = text.strip()
    if text in ("none", ""):
        return None
    values = [parse_length(v, "stroke-dasharray") for v in re.split(r"[\s,]+", text) if v]
    if any(v < 0 for v in values):
        raise ArtError(f"stroke-dasharray {text!r} has a negative length")
    if sum(values) == 0:
        return None  # SVG draws such a stroke solid
    if len(values) % 2:
        values = values * 2
    return values


# ---------------------------------------------------------------- outlines

# An outline is a list of subpaths; each is (points, closed). A closed subpath's
# points end with its first point again, so its length includes the closing side.


def arc_points(cx, cy, rx, ry, rotation, start, sweep):
    """Points along an elliptical arc (angles in radians), the first one excluded."""
    radius = max(rx, ry)
    if radius <= 0 or sweep == 0:
        return []
    step = 2 * math.acos(max(-1.0, 1 - TOLERANCE / radius)) if radius > TOLERANCE else math.pi / 2
    count = max(1, math.ceil(abs(sweep) / step))
    cos_r, sin_r = math.cos(rotation), math.sin(rotation)
    points = []
    for i in range(1, count + 1):
        angle = start + sweep * i / count
        x, y = rx * math.cos(angle), ry * math.sin(angle)
        points.append((cx + x * cos_r - y * sin_r, cy + x * sin_r + y * cos_r))
    return points


def bezier_points(controls):
    """Points along a quadratic or cubic Bezier curve, the first control point excluded."""
    degree = len(controls) - 1
    # A chord of a curve split n times strays at most max|B''| / (8 n^2) from it.
    bend = 0.0
    for i in range(degree - 1):
        (x0, y0), (x1, y1), (x2, y2) = controls[i : i + 3]
        bend = max(bend, math.hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2))
    bend *= degree * (degree - 1)
    count = max(1, math.ceil(math.sqrt(bend / (8 * TOLERANCE))))
    points = []
    for i in range(1, count + 1):
        t = i / count
        row = list(controls)
        while len(row) > 1:
            row = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for a, b in zip(row, row[1:])]
        points.append(row[0])
    return points


def endpoint_arc(p0, rx, ry, rotation_degrees, large, sweep, p1):
    """Points along an SVG path arc, following the conversion in the SVG implementation notes."""
    if p0 == p1:
        return []
    rx, ry = abs(rx), abs(ry)
    if rx == 0 or ry == 0:
        return [p1]
    phi = math.radians(rotation_degrees)
    cos_p, sin_p = math.cos(phi), math.sin(phi)
    dx, dy = (p0[0] - p1[0]) / 2, (p0[1] - p1[1]) / 2
    x1 = cos_p * dx + sin_p * dy
    y1 = -sin_p * dx + cos_p * dy
    grow = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry)
    if grow > 1:
        rx, ry = rx * math.sqrt(grow), ry * math.sqrt(grow)
    numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1
    denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1
    factor = math.sqrt(max(0.0, numerator / denominator)) if denominator else 0.0
    if large == sweep:
        factor = -factor
    cx1, cy1 = factor * rx * y1 / ry, -factor * ry * x1 / rx
    cx = cos_p * cx1 - sin_p * cy1 + (p0[0] + p1[0]) / 2
    cy = sin_p * cx1 + cos_p * cy1 + (p0[1] + p1[1]) / 2

    def angle(ux, uy, vx, vy):
        return math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)

    start = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry)
    delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry)
    if not sweep and delta > 0:
        delta -= 2 * math.pi
    elif sweep and delta < 0:
        delta += 2 * math.pi
    points = arc_points(cx, cy, rx, ry, phi, start, delta)
    if points:
        points[-1] = p1  # land exactly where the path says
    return points


PATH_TOKEN = re.compile(r"\s*,?\s*([MmLlHhVvCcSsQqTtAaZz]|" + NUMBER.pattern + ")")
ARGUMENT_COUNT = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}


def path_outline(d):
    tokens = []
    position = 0
    text = d.strip()
    while position < len(text):
        # Arc flags may be written without separators ("a5 5 0 011 1").
        match = PATH_TOKEN.match(text, position)
        if not match:
            raise ArtError(f"cannot read path data at {text[position:position + 20]!r}")
        tokens.append(match.group(1))
        position = match.end()
        while position < len(text) and text[position] in " \t\r\n,":
            position += 1

    subpaths = []
    points = None
    current = start = (0.0, 0.0)
    last_control = None  # (command letter, reflected control point source)
    index = 0
    command = None

    def finish(closed):
        nonlocal points
        if points is not None and len(points) > 0 and (len(points) > 1 or closed):
            if closed:
                points.append(points[0])
            subpaths.append((points, closed))
        points = None

    def read_flag():
        nonlocal index
        token = tokens[index]
        if token[0] not in "01":
            raise ArtError(f"bad arc flag {token!r} in path data")
        if len(token) > 1:
            tokens[index] = token[1:]  # the rest of "011" is the next argument
        else:
            index += 1
        return token[0] == "1"

    while index < len(tokens):
        token = tokens[index]
        if token.isalpha():
            command = token
            index += 1
        if command is None or (not subpaths and points is None and command.upper() != "M"):
            raise ArtError("path data does not start with M")
        upper = command.upper()
        relative = command.islower()
        if upper == "Z":
            finish(True)
            current = start
            last_control = None
            if not (index < len(tokens) and not tokens[index].isalpha()):
                continue
            raise ArtError("numbers after Z in path data")
        args = []
        for k in range(ARGUMENT_COUNT[upper]):
            if index >= len(tokens) or (tokens[index].isalpha()):
                raise ArtError(f"too few numbers for {command} in path data")
            if upper == "A" and k in (3, 4):
                args.append(1.0 if read_flag() else 0.0)
            else:
                args.append(float(tokens[index]))
                index += 1
        ox, oy = current if relative else (0.0, 0.0)
        if points is None and upper != "M":
            points = [current]
            start = current
        if upper == "M":
            finish(False)
            current = (ox + args[0], oy + args[1])
            start = current
            points = [current]
            command = "l" if relative else "L"  # further pairs are lines
            last_control = None
            continue
        if upper == "L":
            new = [(ox + args[0], oy + args[1])]
        elif upper == "H":
            new = [(ox + args[0] if relative else args[0], current[1])]
        elif upper == "V":
            new = [(current[0], oy + args[0] if relative else args[0])]
        elif upper in ("C", "S"):
            if upper == "C":
                c1 = (ox + args[0], oy + args[1])
                rest = args[2:]
            else:
                if last_control and last_control[0] == "C":
                    c1 = (2 * current[0] - last_control[1][0], 2 * current[1] - last_control[1][1])
                else:
                    c1 = current
                rest = args
            c2 = (ox + rest[0], oy + rest[1])
            end = (ox + rest[2], oy + rest[3])
            new = bezier_points([current, c1, c2, end])
            last_control = ("C", c2)
        elif upper in ("Q", "T"):
            if upper == "Q":
                c1 = (ox + args[0], oy + args[1])
                end = (ox + args[2], oy + args[3])
            else:
                if last_control and last_control[0] == "Q":
                    c1 = (2 * current[0] - last_control[1][0], 2 * current[1] - last_control[1][1])
                else:
                    c1 = current
                end = (ox + args[0], oy + args[1])
            new = bezier_points([current, c1, end])
            last_control = ("Q", c1)
        else:  # A
            end = (ox + args[5], oy + args[6])
            new = endpoint_arc(current, args[0], args[1], args[2], args[3] != 0, args[4] != 0, end)
            if not new:
                new = [end]
        if upper not in ("C", "S", "Q", "T"):
            last_control = None
        if new:
            points.extend(new)
            current = new[-1]
    finish(False)
    return subpaths


def ellipse_outline(cx, cy, rx, ry):
    # SVG starts at angle 0, (cx + rx, cy), and runs towards (cx, cy + ry).
    points = [(cx + rx, cy)] + arc_points(cx, cy, rx, ry, 0.0, 0.0, 2 * math.pi)
    points[-1] = points[0]
    return [(points, True)]


def rect_outline(x, y, width, height, rx, ry):
    # SVG starts at the end of the top-left corner, (x + rx, y), and runs clockwise.
    points = [(x + rx, y), (x + width - rx, y)]
    if rx > 0 and ry > 0:
        corners = [
            (x + width - rx, y + ry, -math.pi / 2, (x + width, y + height - ry)),
            (x + width - rx, y + height - ry, 0.0, (x + rx, y + height)),
            (x + rx, y + height - ry, math.pi / 2, (x, y + ry)),
            (x + rx, y + ry, math.pi, (x + rx, y)),
        ]
        for cx, cy, angle, side_end in corners:
            points.extend(arc_points(cx, cy, rx, ry, 0.0, angle, math.pi / 2))
            points.append(side_end)
    else:
        points += [(x + width, y + height), (x, y + height), (x, y)]
    return [(dedupe(points), True)]


def dedupe(points):
    kept = [points[0]]
    for p in points[1:]:
        if math.hypot(p[0] - kept[-1][0], p[1] - kept[-1][1]) > 1e-9:
            kept.append(p)
    return kept


def read_points(text):
    values = [float(v) for v in NUMBER.findall(text)]
    return [(values[i], values[i + 1]) for i in range(0, len(values) - 1, 2)]


def outline(tag, attributes):
    """The shape's outline as SVG traces it, or None when the shape draws nothing."""

    def length(name, default=None):
        value = attributes.get(name)
        if value is None or value.strip() == "auto":
            if default is None:
                raise ArtError(f"<{tag}> has no {name}")
            return default
        return parse_length(value, f"<{tag}> {name}")

    if tag == "path":
        return path_outline(attributes.get("d", ""))
    if tag == "line":
        a = (length("x1", 0.0), length("y1", 0.0))
        b = (length("x2", 0.0), length("y2", 0.0))
        return [([a, b], False)]
    if tag in ("polyline", "polygon"):
        points = read_points(attributes.get("points", ""))
        if len(points) < 2:
            return None
        if tag == "polygon":
            return [(points + [points[0]], True)]
        return [(points, False)]
    if tag == "circle":
        r = length("r", 0.0)
        if r <= 0:
            return None
        return ellipse_outline(length("cx", 0.0), length("cy", 0.0), r, r)
    if tag == "ellipse":
        rx = attributes.get("rx")
        ry = attributes.get("ry")
        rx = length("rx") if rx not in (None, "auto") else None
        ry = length("ry") if ry not in (None, "auto") else None
        rx, ry = (rx if rx is not None else ry), (ry if ry is not None else rx)
        if not rx or not ry or rx <= 0 or ry <= 0:
            return None
        return ellipse_outline(length("cx", 0.0), length("cy", 0.0), rx, ry)
    if tag == "rect":
        width, height = length("width", 0.0), length("height", 0.0)
        if width <= 0 or height <= 0:
            return None
        rx = attributes.get("rx")
        ry = attributes.get("ry")
        rx = length("rx") if rx not in (None, "auto") else None
        ry = length("ry") if ry not in (None, "auto") else None
        if rx is not None and rx < 0:
            rx = None
        if ry is not None and ry < 0:
            ry = None
        rx, ry = (rx if rx is not None else (ry or 0.0)), (ry if ry is not None else (rx or 0.0))
        rx, ry = min(rx, width / 2), min(ry, height / 2)
        return rect_outline(length("x", 0.0), length("y", 0.0), width, height, rx, ry)
    raise ArtError(f"<{tag}> cannot be dashed here")


def outline_length(points):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(points, points[1:]))


def has_area(subpaths):
    """Whether filling the outline would paint anything: some subpath is not a straight line."""
    for points, _ in subpaths:
        a = points[0]
        far = max(points, key=lambda p: math.hypot(p[0] - a[0], p[1] - a[1]))
        dx, dy = far[0] - a[0], far[1] - a[1]
        reach = math.hypot(dx, dy)
        if reach == 0:
            continue
        if any(abs((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / reach > 1e-6 for p in points):
            return True
    return False


# ---------------------------------------------------------------- dashing


class Walk:
    """Positions along a polyline by distance from its start."""

    def __init__(self, points):
        self.points = points
        self.distances = [0.0]
        for a, b in zip(points, points[1:]):
            self.distances.append(self.distances[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
        self.length = self.distances[-1]

    def segment(self, s):
        i = bisect.bisect_right(self.distances, s) - 1
        i = min(max(i, 0), len(self.points) - 2)
        while i < len(self.points) - 2 and self.distances[i + 1] - self.distances[i] == 0:
            i += 1
        return i

    def at(self, s):
        i = self.segment(s)
        a, b = self.points[i], self.points[i + 1]
        span = self.distances[i + 1] - self.distances[i]
        t = (s - self.distances[i]) / span if span else 0.0
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    def direction(self, s):
        i = self.segment(s)
        a, b = self.points[i], self.points[i + 1]
        span = math.hypot(b[0] - a[0], b[1] - a[1])
        return ((b[0] - a[0]) / span, (b[1] - a[1]) / span) if span else (1.0, 0.0)

    def piece(self, a, b):
        """The polyline from distance a to distance b."""
        inner = [self.points[i] for i in range(len(self.points)) if a < self.distances[i] < b]
        return [self.at(a)] + inner + [self.at(b)]


def dashes(subpath, pattern, offset, capped):
    """The dashes of one subpath as polylines, the pattern starting afresh as SVG does."""
    points, closed = subpath
    walk = Walk(points)
    period = sum(pattern)
    if walk.length == 0:
        # A closed point ("M x y Z") is a dot under round or square caps when the pattern is on there.
        phase, i = offset % period, 0
        while phase >= pattern[i] and not (pattern[i] == 0 and i % 2 == 0 and phase == 0):
            phase -= pattern[i]
            i = (i + 1) % len(pattern)
        if not capped or i % 2:
            return []
        x, y = points[0]
        return [[(x - SHORTEST_DASH / 2, y), (x + SHORTEST_DASH / 2, y)]]
    if walk.length / period * len(pattern) > MOST_DASHES:
        raise ArtError("dash pattern too fine for the length of the shape")
    s = -(offset % period)  # where the pattern cycle holding distance 0 begins
    i = 0
    pieces = []  # (from, to, polyline); a dot's from and to are both its middle
    while s <= walk.length:
        size = pattern[i]
        if i % 2 == 0:
            a, b = max(s, 0.0), min(s + size, walk.length)
            if b - a >= SHORTEST_DASH or (not capped and b - a > 1e-3):
                pieces.append((a, b, walk.piece(a, b)))
            elif capped and (b > a or (size == 0 and s >= 0)):
                # Round or square caps turn a dash too short to survive into a dot;
                # a closed outline's dot at its very end is the one at its start.
                at_start = pieces and pieces[0][0] == 0
                if not (closed and size == 0 and s >= walk.length - 1e-9 and at_start):
                    middle = (a + b) / 2
                    ux, uy = walk.direction(middle)
                    x, y = walk.at(middle)
                    h = SHORTEST_DASH / 2
                    pieces.append((middle, middle, [(x - ux * h, y - uy * h), (x + ux * h, y + uy * h)]))
        s += size
        i = (i + 1) % len(pattern)
    if closed and len(pieces) > 1:
        first, last = pieces[0], pieces[-1]
        if first[0] == 0 and first[1] > 0 and last[1] == walk.length and last[0] < last[1]:
            # A dash running through the start of a closed outline is one dash, joined there.
            pieces[0] = (last[0], first[1], last[2] + first[2][1:])
            pieces.pop()
    return [polyline for _, _, polyline in pieces]


def number(value):
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def path_data(polylines):
    parts = []
    for line in polylines:
        words = []
        last = None
        for x, y in line:
            word = f"{number(x)} {number(y)}"
            if word != last:
                words.append(word)
            last = word
        if len(words) == 1:
            words.append(words[0])  # rounding merged a dot's ends; the rasteriser still caps it
        parts.append("M" + words[0] + "L" + " ".join(words[1:]))
    return "".join(parts)


# ---------------------------------------------------------------- rewriting the file

ATTRIBUTE = re.compile(r"([^\s=/>]+)\s*=\s*(\"[^\"]*\"|'[^']*')")


class Element:
    def __init__(self, tag, attributes, start, parent):
        self.tag = tag.split(":")[-1]
        self.attributes = attributes
        self.style = parse_style(attributes.get("style", ""))
        self.start = start  # byte offset of "<"
        self.parent = parent
        self.closing = None  # byte span of the end tag, when there is one

    def own(self, name):
        if name in self.style:
            return self.style[name]
        return self.attributes.get(name)

    def inherited(self, name, default):
        element = self
        while element is not None:
            value = element.own(name)
            if value is not None and value != "inherit":
                return value
            element = element.parent
        return default


def start_tag_end(data, start):
    quote = None
    for i in range(start, len(data)):
        c = data[i : i + 1]
        if quote:
            if c == quote:
                quote = None
        elif c in (b'"', b"'"):
            quote = c
        elif c == b">":
            return i + 1
    raise ArtError("unterminated tag")


def rebuild_tag(raw, tag, drop, changes, extra, self_closing):
    """A start tag from raw text, dropping and changing attributes, otherwise as written."""
    body = re.match(r"\S+(.*)", raw, re.S).group(1)
    pieces = []
    inserted = False
    for match in ATTRIBUTE.finditer(body):
        name, value = match.group(1), match.group(2)
        if name in drop:
            if not inserted and extra:
                pieces.extend(extra)
                inserted = True
            continue
        if name in changes:
            value = changes.pop(name)
            if value is not None:
                pieces.append(f'{name}="{html.escape(value)}"')
        else:
            pieces.append(f"{name}={value}")
    if not inserted:
        pieces.extend(extra)
    pieces.extend(f'{name}="{html.escape(value)}"' for name, value in changes.items() if value is not None)
    return f"<{tag} " + " ".join(pieces) + ("/>" if self_closing else ">")


def without_dash_style(style):
    kept = [f"{k}:{v}" for k, v in style.items() if k not in DASH_PROPERTIES]
    return ";".join(kept) or None  # None: drop the emptied attribute


def expand(data):
    """The SVG text with every dashed shape replaced; returns (text, count)."""
    elements = []
    stack = []
    parser = xml.parsers.expat.ParserCreate()
    style_text = []

    def on_start(tag, attributes):
        element = Element(tag, attributes, parser.CurrentByteIndex, stack[-1] if stack else None)
        elements.append(element)
        stack.append(element)

    def on_end(tag):
        element = stack.pop()
        index = parser.CurrentByteIndex
        if data[index : index + 2] == b"</":
            element.closing = (index, start_tag_end(data, index))

    def on_text(text):
        if stack and stack[-1].tag == "style":
            style_text.append(text)

    parser.StartElementHandler = on_start
    parser.EndElementHandler = on_end
    parser.CharacterDataHandler = on_text
    try:
        parser.Parse(data, True)
    except xml.parsers.expat.ExpatError as error:
        raise ArtError(f"not well-formed XML: {error}")
    if "stroke-dasharray" in "".join(style_text):
        raise ArtError("stroke-dasharray inside a <style> sheet is not handled; put it on the shapes")

    edits = []  # (start, end, replacement bytes)
    count = 0
    for element in elements:
        carries = any(element.own(p) is not None for p in DASH_PROPERTIES)
        pattern_text = element.inherited("stroke-dasharray", "none")
        dashed = element.tag in SHAPES and parse_dasharray(pattern_text) is not None
        stroked = element.inherited("stroke", "none").strip() != "none"
        if element.tag in ("use", "text", "tspan", "textPath") and stroked and pattern_text.strip() != "none":
            raise ArtError(f"<{element.tag}> would be dashed and cannot be rewritten")
        if not carries and not (dashed and stroked):
            continue
        end = start_tag_end(data, element.start)
        raw = data[element.start : end].decode("utf-8")
        self_closing = raw.rstrip(">").rstrip().endswith("/")
        raw_inner = raw[1:-1].rstrip().rstrip("/").rstrip()
        drop = set(DASH_PROPERTIES)
        changes = {}
        if "style" in element.attributes:
            changes["style"] = without_dash_style(element.style)
        if not (dashed and stroked):
            # A group passing the pattern down, or a shape that is not stroked: drop the
            # pattern here, the shapes below get their dashes written out.
            tag = raw_inner.split()[0]
            edits.append((element.start, end, rebuild_tag(raw_inner, tag, drop, changes, [], self_closing)))
            continue
        for name in UNSUPPORTED:
            if element.inherited(name, "none").strip() != "none":
                raise ArtError(f"<{element.tag}> has {name}, which a path of dashes cannot keep")
        shape = outline(element.tag, element.attributes)
        if shape is None:
            edits.append(
                (element.start, end, rebuild_tag(raw_inner, raw_inner.split()[0], drop, changes, [], self_closing))
            )
            continue
        pattern = parse_dasharray(pattern_text)
        offset = parse_length(element.inherited("stroke-dashoffset", "0"), "stroke-dashoffset")
        if "pathLength" in element.attributes:
            authored = parse_length(element.attributes["pathLength"], "pathLength")
            if authored > 0:
                scale = sum(outline_length(points) for points, _ in shape) / authored
                pattern = [v * scale for v in pattern]
                offset *= scale
        capped = element.inherited("stroke-linecap", "butt").strip() in ("round", "square")
        polylines = []
        for subpath in shape:
            polylines.extend(dashes(subpath, pattern, offset, capped))

        replacement = ""
        fill = element.inherited("fill", "black").strip()
        if fill != "none" and has_area(shape):
            # The fill stays on a copy of the shape without its stroke.
            fill_changes = dict(changes)
            fill_changes["stroke"] = "none"
            if "style" in element.attributes:
                style = dict(element.style)
                style.pop("stroke", None)
                fill_changes["style"] = without_dash_style(style)
            tag = raw_inner.split()[0]
            replacement += rebuild_tag(raw_inner, tag, drop, fill_changes, [], True) + "\n"
        path_changes = dict(changes)
        if "style" in element.attributes and "fill" in element.style:
            style = dict(element.style)
            style["fill"] = "none"
            path_changes["style"] = without_dash_style(style)
        path_changes["fill"] = "none"
        drop_path = drop | GEOMETRY[element.tag] | {"pathLength"}
        prefix = raw_inner.split()[0]
        path_tag = (prefix.rsplit(":", 1)[0] + ":path") if ":" in prefix else "path"
        d = f'd="{path_data(polylines)}"'
        replacement += rebuild_tag(raw_inner, path_tag, drop_path, path_changes, [d], self_closing)
        edits.append((element.start, end, replacement))
        if element.closing:
            edits.append((element.closing[0], element.closing[1], f"</{path_tag}>"))
        count += 1

    out = bytearray(data)
    for start, end, text in sorted(edits, reverse=True):
        out[start:end] = text.encode("utf-8")
    return bytes(out), count


def main():
    parser = argparse.ArgumentParser(description="Write dashed SVG strokes out as paths made of the dashes.")
    parser.add_argument("files", nargs="+", help="SVG files, rewritten in place")
    parser.add_argument("-o", "--output", help="write the one input file here instead")
    options = parser.parse_args()
    if options.output and len(options.files) != 1:
        parser.error("--output takes exactly one input file")
    failed = False
    for name in options.files:
        try:
            with open(name, "rb") as stream:
                data = stream.read()
            text, count = expand(data)
            xml.parsers.expat.ParserCreate().Parse(text, True)  # never write a broken file
        except (ArtError, OSError, xml.parsers.expat.ExpatError) as error:
            print(f"{name}: {error}", file=sys.stderr)
            failed = True
            continue
        target = options.output or name
        if text != data or options.output:
            with open(target, "wb") as stream:
                stream.write(text)
        print(f"{name}: {count} dashed shape{'s' if count != 1 else ''} written out")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
