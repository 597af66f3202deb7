"""Small drawing kit for the map pictures: flat shapes with one soft shade and a thin darker outline.

The map scenes repeat trees, clouds, windows and awnings many times; drawing them by hand in every
file would make the pictures drift apart, so the scripts beside this file build them from these parts.
Every function returns SVG text; a Pic collects it with the gradients it needs.
"""

import math


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def rgbhex(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def dark(c, f=0.72):
    r, g, b = hexrgb(c)
    return rgbhex(r * f, g * f, b * f)


def light(c, f=0.35):
    r, g, b = hexrgb(c)
    return rgbhex(r + (255 - r) * f, g + (255 - g) * f, b + (255 - b) * f)


def n(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


class Pic:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = {}
        self.body = []

    def add(self, *parts):
        for p in parts:
            if p:
                self.body.append(p)

    def vgrad(self, top, bottom, mid=None):
        """A top-to-bottom gradient; the same colours share one definition."""
        key = "v" + top + bottom + (mid or "")
        if key not in self.defs:
            gid = "g%d" % len(self.defs)
            stops = '<stop offset="0" stop-color="%s"/>' % top
            if mid:
                stops += '<stop offset="0.55" stop-color="%s"/>' % mid
            stops += '<stop offset="1" stop-color="%s"/>' % bottom
            self.defs[key] = (
                gid,
                '<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">%s</linearGradient>' % (gid, stops),
            )
        return "url(#%s)" % self.defs[key][0]

    def rgrad(self, inner, outer, inner_opacity=1, outer_opacity=0):
        key = "r%s%s%s%s" % (inner, outer, inner_opacity, outer_opacity)
        if key not in self.defs:
            gid = "g%d" % len(self.defs)
            self.defs[key] = (
                gid,
                '<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%"><stop offset="0" stop-color="%s" '
                'stop-opacity="%s"/><stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
                % (gid, inner, inner_opacity, outer, outer_opacity),
            )
        return "url(#%s)" % self.defs[key][0]

    def shade(self, c):
        """The one soft shade of a shape: a little lighter at the top."""
        return self.vgrad(light(c, 0.18), c)

    def text(self):
        defs = "".join(d for _, d in self.defs.values())
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h)]
        if defs:
            out.append("<defs>" + defs + "</defs>")
        out.extend(self.body)
        out.append("</svg>\n")
        return "\n".join(out)

    def save(self, path):
        with open(path, "w") as f:
            f.write(self.text())


def _stroke(fill, stroke, sw):
    if stroke is None:
        return ""
    if stroke == "auto":
        stroke = dark(fill if fill.startswith("#") else "#888888")
    return ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, n(sw))


def rect(x, y, w, h, fill, rx=6, stroke="auto", sw=3, opacity=None, paint=None):
    op = ' fill-opacity="%s"' % opacity if opacity is not None else ""
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s%s/>' % (
        n(x), n(y), n(w), n(h), n(rx), paint or fill, op, _stroke(fill, stroke, sw))


def circle(cx, cy, r, fill, stroke="auto", sw=3, opacity=None, paint=None):
    op = ' fill-opacity="%s"' % opacity if opacity is not None else ""
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (n(cx), n(cy), n(r), paint or fill, op, _stroke(fill, stroke, sw))


def ellipse(cx, cy, rx, ry, fill, stroke="auto", sw=3, opacity=None, paint=None):
    op = ' fill-opacity="%s"' % opacity if opacity is not None else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (
        n(cx), n(cy), n(rx), n(ry), paint or fill, op, _stroke(fill, stroke, sw))


def path(d, fill, stroke="auto", sw=3, opacity=None, paint=None, cap=None):
    op = ' fill-opacity="%s"' % opacity if opacity is not None else ""
    c = ' stroke-linecap="%s"' % cap if cap else ""
    return '<path d="%s" fill="%s"%s%s%s/>' % (d, paint or fill, op, _stroke(fill, stroke, sw), c)


def line(x1, y1, x2, y2, color, sw=3, opacity=None):
    op = ' stroke-opacity="%s"' % opacity if opacity is not None else ""
    return '<path d="M%s %sL%s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"%s/>' % (
        n(x1), n(y1), n(x2), n(y2), color, n(sw), op)


def poly(points, fill, stroke="auto", sw=3, opacity=None, paint=None):
    d = "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in points) + " Z"
    return path(d, fill, stroke, sw, opacity, paint)


def shadow(cx, cy, rx, ry, opacity=0.16):
    return ellipse(cx, cy, rx, ry, "#000000", stroke=None, opacity=opacity)


def gloss(x, y, w, sw=4, opacity=0.55):
    return line(x, y, x + w, y, "#FFFFFF", sw, opacity)


# ---- scenery parts -------------------------------------------------------------------------


def cloud(pic, x, y, s=1.0):
    parts = []
    blobs = [(-44, 4, 24), (-16, -14, 30), (20, -8, 26), (46, 6, 18)]
    for col, dy in (("#D7EEF8", 6 * s), ("#FFFFFF", 0)):
        for bx, by, r in blobs:
            parts.append(circle(x + bx * s, y + by * s + dy, r * s, col, stroke=None))
        parts.append(rect(x - 62 * s, y + dy, 124 * s, 26 * s, col, rx=13 * s, stroke=None))
    return "".join(parts)


def tree(pic, x, base, s=1.0, leaf="#6CC05A"):
    """A round leafy tree standing on (x, base)."""
    out = [shadow(x, base + 2, 62 * s, 12 * s)]
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (n(x - 11 * s), n(base), n(x - 8 * s), n(base - 110 * s),
                                                    n(x + 8 * s), n(base - 110 * s), n(x + 11 * s), n(base)),
                    "#9A6B43", paint=pic.shade("#9A6B43")))
    blobs = [(-42, -118, 44), (40, -122, 42), (0, -160, 56), (-20, -108, 38), (24, -104, 36)]
    edge = dark(leaf, 0.7)
    for bx, by, r in blobs:
        out.append(circle(x + bx * s, base + by * s, r * s + 2, edge, stroke=None))
    for bx, by, r in blobs:
        out.append(circle(x + bx * s, base + by * s, r * s - 1, leaf, stroke=None, paint=pic.vgrad(light(leaf, 0.22), leaf)))
    out.append(circle(x - 16 * s, base - 176 * s, 16 * s, "#FFFFFF", stroke=None, opacity=0.25))
    return "".join(out)


def pine(pic, x, base, s=1.0, leaf="#3E9B5A"):
    out = [shadow(x, base + 2, 46 * s, 10 * s)]
    out.append(rect(x - 9 * s, base - 40 * s, 18 * s, 42 * s, "#8B5E3C", rx=3, sw=2.5))
    for i, (w, top, bot) in enumerate(((70, -120, -30), (56, -180, -90), (40, -230, -150))):
        out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            n(x - w * s), n(base + bot * s), n(x), n(base + (bot + 14) * s), n(x + w * s), n(base + bot * s),
            n(x + 6 * s), n(base + top * s), n(x), n(base + (top - 8) * s), n(x - 6 * s), n(base + top * s)),
            leaf, paint=pic.vgrad(light(leaf, 0.2), leaf)))
    return "".join(out)


def bush(pic, x, base, s=1.0, leaf="#5FB552", flowers=None):
    out = [shadow(x, base + 1, 48 * s, 8 * s)]
    blobs = [(-28, -20, 24), (0, -32, 30), (28, -20, 24)]
    edge = dark(leaf, 0.7)
    for bx, by, r in blobs:
        out.append(circle(x + bx * s, base + by * s, r * s + 2, edge, stroke=None))
    for bx, by, r in blobs:
        out.append(circle(x + bx * s, base + by * s, r * s - 1, leaf, stroke=None, paint=pic.vgrad(light(leaf, 0.22), leaf)))
    out.append(rect(x - 50 * s, base - 14 * s, 100 * s, 14 * s, leaf, rx=7 * s, stroke=None))
    if flowers:
        for i, (fx, fy) in enumerate(((-30, -28), (-6, -44), (16, -24), (34, -34), (-14, -14), (6, -12))):
            out.append(circle(x + fx * s, base + fy * s, 5 * s, flowers[i % len(flowers)], sw=1.5))
    return "".join(out)


def palm(pic, x, base, h=260, lean=30, s=1.0):
    out = [shadow(x + lean * 0.3, base + 2, 50 * s, 10 * s)]
    tx, ty = x + lean, base - h
    # the trunk in rings, so it reads as a palm even when small
    segs = 9
    for i in range(segs):
        t0, t1 = i / segs, (i + 1) / segs
        def pt(t):
            return x + lean * t * t, base - h * t
        (x0, y0), (x1, y1) = pt(t0), pt(t1)
        w0, w1 = (16 - 7 * t0) * s, (16 - 7 * t1) * s
        out.append(poly([(x0 - w0, y0), (x0 + w0, y0), (x1 + w1, y1 + 4), (x1 - w1, y1 + 4)], "#B98A5A", sw=2.5,
                        paint=pic.shade("#B98A5A")))
    leaf = "#4DAF5A"
    for ang, ln in ((-160, 130), (-120, 120), (-60, 120), (-20, 130), (200, 100), (-90, 90), (20, 105), (160, 105)):
        a = math.radians(ang)
        ex, ey = tx + math.cos(a) * ln * s, ty + math.sin(a) * ln * s * 0.75 + 30 * s
        mx, my = tx + math.cos(a) * ln * 0.5 * s, ty + math.sin(a) * ln * 0.5 * s * 0.75 - 18 * s
        nx, ny = -math.sin(a) * 16 * s, math.cos(a) * 16 * s
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (n(tx), n(ty), n(mx + nx), n(my + ny), n(ex), n(ey),
                                                   n(mx - nx * 0.4), n(my - ny * 0.4), n(tx), n(ty))
        out.append(path(d, leaf, paint=pic.vgrad(light(leaf, 0.2), leaf), sw=2.5))
    for cx, cy in ((-8, 8), (8, 10), (0, 16)):
        out.append(circle(tx + cx * s, ty + cy * s, 8 * s, "#8A5A32", sw=2))
    return "".join(out)


def window(pic, x, y, w, h, lit=True, shutters="#2F6FA3", arch=True, box=None):
    """A window with a frame, two panes, optional shutters and a flower box."""
    out = []
    glass = pic.vgrad("#FFF1BF", "#FFC865") if lit else pic.vgrad("#CFEFFF", "#8CCBEA")
    if shutters:
        out.append(rect(x - w * 0.32 - 2, y + (h * 0.18 if arch else 0), w * 0.3, h * (0.82 if arch else 1), shutters, rx=3, sw=2.5))
        out.append(rect(x + w + 4, y + (h * 0.18 if arch else 0), w * 0.3, h * (0.82 if arch else 1), shutters, rx=3, sw=2.5))
    if arch:
        r = w / 2
        d = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (n(x), n(y + h), n(x), n(y + r), n(r), n(r), n(x + w), n(y + r), n(x + w), n(y + h))
        out.append(path(d, "#FFFFFF", stroke="#B78F5C", sw=3))
        ins = 6
        r2 = r - ins
        d2 = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (n(x + ins), n(y + h - ins), n(x + ins), n(y + r), n(r2), n(r2),
                                                      n(x + w - ins), n(y + r), n(x + w - ins), n(y + h - ins))
        out.append(path(d2, "#FFC865", paint=glass, stroke="#D99A3A", sw=2))
    else:
        out.append(rect(x, y, w, h, "#FFFFFF", rx=5, stroke="#B78F5C", sw=3))
        out.append(rect(x + 6, y + 6, w - 12, h - 12, "#FFC865", rx=3, paint=glass, stroke="#D99A3A", sw=2))
    out.append(line(x + w / 2, y + (w / 2 if arch else 6), x + w / 2, y + h - 6, "#FFFFFF", 3))
    out.append(line(x + 6, y + h * 0.58, x + w - 6, y + h * 0.58, "#FFFFFF", 3))
    out.append(line(x + w * 0.22, y + h * 0.72, x + w * 0.36, y + h * 0.4, "#FFFFFF", 3, 0.6))
    out.append(rect(x - 6, y + h - 2, w + 12, 9, "#E9CFA3", rx=3, sw=2))
    if box:
        out.append(rect(x - 2, y + h + 6, w + 4, 14, "#E4572E", rx=4, sw=2))
        for i in range(5):
            fx = x + 4 + i * (w - 8) / 4
            out.append(circle(fx, y + h + 4, 6, "#5FB552", stroke=None))
            out.append(circle(fx, y + h + 1, 3.6, box[i % len(box)], sw=1.2))
    return "".join(out)


def awning(pic, x, y, w, h, a="#E4572E", b="#FFFFFF", stripes=8):
    """A striped awning with a scalloped edge, (x, y) its top left."""
    out = [shadow(x + w / 2, y + h + 14, w / 2, 8, 0.12)]
    sw_ = w / stripes
    for i in range(stripes):
        c = a if i % 2 == 0 else b
        x0 = x + i * sw_
        d = "M%s %s L%s %s L%s %s Q%s %s %s %s Z" % (n(x0 + 8 * (1 - 2 * i / stripes)), n(y), n(x0 + sw_ + 8 * (1 - 2 * (i + 1) / stripes)), n(y),
                                             n(x0 + sw_), n(y + h), n(x0 + sw_ / 2), n(y + h + sw_ * 0.45), n(x0), n(y + h))
        out.append(path(d, c, stroke=None, paint=pic.vgrad(light(c, 0.15), c)))
    # outline over the stripes, one path
    d = "M%s %s L%s %s L%s %s" % (n(x + 8), n(y), n(x + w - 8), n(y), n(x + w), n(y + h))
    for i in range(stripes - 1, -1, -1):
        x0 = x + i * sw_
        d += " Q%s %s %s %s" % (n(x0 + sw_ / 2), n(y + h + sw_ * 0.45), n(x0), n(y + h))
    d += " Z"
    out.append(path(d, "none", stroke=dark(a, 0.7), sw=3))
    out.append(line(x + 10, y + 6, x + w - 10, y + 6, "#FFFFFF", 3, 0.45))
    return "".join(out)


def bench(pic, x, base, w=120, color="#C98E5A"):
    out = [shadow(x, base + 2, w * 0.55, 7)]
    out.append(rect(x - w / 2 + 8, base - 30, 8, 30, "#5B5F66", rx=2, sw=2))
    out.append(rect(x + w / 2 - 16, base - 30, 8, 30, "#5B5F66", rx=2, sw=2))
    out.append(rect(x - w / 2, base - 66, w, 14, color, rx=5, sw=2.5))
    out.append(rect(x - w / 2, base - 48, w, 14, color, rx=5, sw=2.5))
    out.append(rect(x - w / 2 - 4, base - 32, w + 8, 12, dark(color, 0.9), rx=5, sw=2.5))
    return "".join(out)


def lamp(pic, x, base, h=200, color="#2F6FA3"):
    out = [shadow(x, base + 2, 20, 5)]
    out.append(rect(x - 12, base - 14, 24, 16, color, rx=4, sw=2.5))
    out.append(rect(x - 4.5, base - h, 9, h - 10, color, rx=3, sw=2.5))
    out.append(circle(x, base - h - 18, 34, "#FFF6C8", stroke=None, opacity=0.45))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (n(x - 14), n(base - h), n(x + 14), n(base - h), n(x + 18), n(base - h - 34), n(x - 18), n(base - h - 34)),
                    "#FFF1BF", stroke=dark(color), sw=2.5, paint=pic.vgrad("#FFFBE6", "#FFD980")))
    out.append(path("M%s %s L%s %s L%s %s Z" % (n(x - 24), n(base - h - 32), n(x + 24), n(base - h - 32), n(x), n(base - h - 50)), color, sw=2.5))
    return "".join(out)


def flowerpot(pic, x, base, s=1.0, pot="#E4572E", leaf="#5FB552"):
    out = [shadow(x, base + 1, 26 * s, 5 * s)]
    out.append(circle(x, base - 50 * s, 24 * s, leaf, paint=pic.shade(leaf), sw=2.5))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (n(x - 22 * s), n(base - 30 * s), n(x + 22 * s), n(base - 30 * s), n(x + 16 * s), n(base),
                                                    n(x - 16 * s), n(base)), pot, paint=pic.shade(pot), sw=2.5))
    out.append(rect(x - 25 * s, base - 34 * s, 50 * s, 9 * s, pot, rx=3, sw=2.5))
    return "".join(out)


def bird(x, y, s=1.0, color="#3B5A78"):
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s" % (n(x - 14 * s), n(y), n(x - 7 * s), n(y - 8 * s), n(x), n(y), n(x + 7 * s), n(y - 8 * s), n(x + 14 * s), n(y))
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (d, color, n(3 * s))


def sun(pic, x, y, r=70):
    return (circle(x, y, r * 1.9, "#FFF6C8", stroke=None, opacity=0.4) + circle(x, y, r * 1.4, "#FFF6C8", stroke=None, opacity=0.45)
            + circle(x, y, r, "#FFD866", stroke="#F2B134", sw=4) +
            '<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>'
            % (n(x - r * 0.62), n(y - r * 0.2), n(r * 0.66), n(r * 0.66), n(x - r * 0.1), n(y - r * 0.64)))


def hills(pic, y, w, color, amp=50, seed=0, step=260):
    d = "M0 %s" % n(y + 200)
    xx = 0
    k = seed
    d += " L0 %s" % n(y)
    while xx < w:
        k += 1
        h = amp * (0.6 + 0.4 * math.sin(k * 2.3))
        d += " Q%s %s %s %s" % (n(xx + step / 2), n(y - h * 2), n(xx + step), n(y))
        xx += step
    d += " L%s %s Z" % (n(w), n(y + 200))
    return path(d, color, paint=pic.vgrad(light(color, 0.15), color), sw=3)
