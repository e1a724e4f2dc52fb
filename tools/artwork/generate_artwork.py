#!/usr/bin/env python3
"""Writes the printable designs' SVG artwork into data/artwork/.

Each design code gets a portrait picture (viewBox 0 0 500 700) and a landscape picture
(viewBox 0 0 700 500). The art frames the wording: the middle 60% of the box each way
stays open, and motifs sit in the borders, the corners and at top or bottom.
Run it after changing a motif; the SVG files it writes are the sources the data
builder turns into the picture archive.
"""
import math
import os
import random
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "artwork")

# Soft printable colours.
SAGE = "#8FA888"
SAGE_DARK = "#6F8B69"
SAGE_LIGHT = "#B9CBB0"
BLUSH = "#EDB9BE"
BLUSH_DARK = "#D68C96"
BLUSH_LIGHT = "#F7DADD"
GOLD = "#C9A45C"
GOLD_DARK = "#A9843F"
GOLD_LIGHT = "#E6CF9C"
NAVY = "#2E4163"
NAVY_LIGHT = "#5D7093"
SILVER = "#A9ADB4"
SILVER_DARK = "#80858E"
SILVER_LIGHT = "#D3D6DA"
SKY = "#A9C3DA"
SKY_DARK = "#7E9FBE"
LAVENDER = "#C3B4D6"
IVORY = "#F7F1E1"
BUTTER = "#F1D98A"
CORAL = "#F0A98F"
MINT = "#A8D5C2"
WHITE = "#FFFFFF"
TAUPE = "#A39A8C"


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def svg(w, h, body, about):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {about} -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def g(content, tx=0, ty=0, s=1.0, r=0.0, sx=None, sy=None):
    parts = []
    if tx or ty:
        parts.append(f"translate({f(tx)},{f(ty)})")
    if r:
        parts.append(f"rotate({f(r)})")
    if sx is not None or sy is not None:
        parts.append(f"scale({f(sx if sx is not None else s)},{f(sy if sy is not None else s)})")
    elif s != 1.0:
        parts.append(f"scale({f(s)})")
    t = f' transform="{" ".join(parts)}"' if parts else ""
    return f"<g{t}>\n{content}</g>\n"


def path(d, fill="none", stroke=None, width=1.0, cap="round", join="round", extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(width)}" stroke-linecap="{cap}" stroke-linejoin="{join}"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st}{extra}/>\n'


def circle(cx, cy, r, fill="none", stroke=None, width=1.0):
    st = f' stroke="{stroke}" stroke-width="{f(width)}"' if stroke else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{st}/>\n'


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, width=1.0, rot=0):
    st = f' stroke="{stroke}" stroke-width="{f(width)}"' if stroke else ""
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{st}{t}/>\n'


def rect(x, y, w, h, fill="none", stroke=None, width=1.0, rx=0):
    st = f' stroke="{stroke}" stroke-width="{f(width)}"' if stroke else ""
    r = f' rx="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} fill="{fill}"{st}/>\n'


def poly(points, fill="none", stroke=None, width=1.0):
    st = f' stroke="{stroke}" stroke-width="{f(width)}" stroke-linejoin="round"' if stroke else ""
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"{st}/>\n'


# ---------------------------------------------------------------- small motifs

def leaf(x, y, angle, length, color=SAGE, vein=SAGE_LIGHT, width=0.42):
    """A pointed leaf from (x, y) along angle (degrees)."""
    L = length
    w = L * width
    d = (f"M0,0 C{f(L*0.25)},{f(-w)} {f(L*0.7)},{f(-w*0.9)} {f(L)},0 "
         f"C{f(L*0.7)},{f(w*0.9)} {f(L*0.25)},{f(w)} 0,0 Z")
    body = path(d, fill=color)
    if vein:
        body += path(f"M{f(L*0.08)},0 L{f(L*0.82)},0", stroke=vein, width=max(0.6, L * 0.04))
    return g(body, x, y, r=angle)


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return (u**3*p0[0] + 3*u*u*t*p1[0] + 3*u*t*t*p2[0] + t**3*p3[0],
            u**3*p0[1] + 3*u*u*t*p1[1] + 3*u*t*t*p2[1] + t**3*p3[1])


def bezier_angle(p0, p1, p2, p3, t):
    a = bezier(p0, p1, p2, p3, max(0, t - 0.01))
    b = bezier(p0, p1, p2, p3, min(1, t + 0.01))
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


def sprig(p0, p1, p2, p3, leaves=7, leaf_len=22, color=SAGE, stem=SAGE_DARK, spread=42,
          berries=None, tip=True, vein=SAGE_LIGHT, leaf_width=0.42, stem_w=2.0):
    """A stem along a cubic curve with leaves in pairs and an end leaf."""
    out = path(f"M{f(p0[0])},{f(p0[1])} C{f(p1[0])},{f(p1[1])} {f(p2[0])},{f(p2[1])} {f(p3[0])},{f(p3[1])}",
               stroke=stem, width=stem_w)
    for i in range(leaves):
        t = 0.12 + 0.8 * i / max(1, leaves - 1)
        x, y = bezier(p0, p1, p2, p3, t)
        a = bezier_angle(p0, p1, p2, p3, t)
        side = 1 if i % 2 == 0 else -1
        ln = leaf_len * (1.0 - 0.35 * t)
        out += leaf(x, y, a + side * spread, ln, color, vein, leaf_width)
        if berries and i % 2 == 1:
            bx, by = x + math.cos(math.radians(a - side * 70)) * ln * 0.45, y + math.sin(math.radians(a - side * 70)) * ln * 0.45
            out += ellipse(bx, by, ln * 0.16, ln * 0.22, fill=berries, rot=a)
    if tip:
        a = bezier_angle(p0, p1, p2, p3, 1.0)
        out += leaf(p3[0], p3[1], a, leaf_len * 0.7, color, vein, leaf_width)
    return out


def rose(x, y, r, petal=BLUSH, deep=BLUSH_DARK, light=BLUSH_LIGHT):
    out = circle(0, 0, r, fill=light)
    for i in range(6):
        a = i * 60 + 15
        out += ellipse(math.cos(math.radians(a)) * r * 0.42, math.sin(math.radians(a)) * r * 0.42,
                       r * 0.62, r * 0.46, fill=petal, stroke=deep, width=r * 0.04, rot=a + 90)
    out += circle(0, 0, r * 0.55, fill=petal, stroke=deep, width=r * 0.04)
    k = r / 20.0
    out += path(f"M{f(-2*k)},{f(1*k)} C{f(-3*k)},{f(-4*k)} {f(4*k)},{f(-5*k)} {f(5*k)},{f(0)} "
                f"C{f(6*k)},{f(6*k)} {f(-4*k)},{f(9*k)} {f(-7*k)},{f(3*k)} "
                f"C{f(-9*k)},{f(-4*k)} {f(-2*k)},{f(-10*k)} {f(5*k)},{f(-8*k)}",
                stroke=deep, width=r * 0.07)
    return g(out, x, y)


def bud(x, y, r, angle, petal=BLUSH, deep=BLUSH_DARK, calyx=SAGE):
    out = path(f"M0,0 C{f(-r)},{f(-r*0.4)} {f(-r*0.7)},{f(-r*1.6)} 0,{f(-r*1.9)} "
               f"C{f(r*0.7)},{f(-r*1.6)} {f(r)},{f(-r*0.4)} 0,0 Z", fill=petal, stroke=deep, width=r * 0.08)
    out += path(f"M0,0 C{f(-r*0.8)},{f(-r*0.2)} {f(-r*0.8)},{f(-r*0.8)} {f(-r*0.5)},{f(-r*1.1)} "
                f"C{f(-r*0.2)},{f(-r*0.6)} {f(0)},{f(-r*0.3)} 0,0 Z", fill=calyx)
    out += path(f"M0,0 C{f(r*0.8)},{f(-r*0.2)} {f(r*0.8)},{f(-r*0.8)} {f(r*0.5)},{f(-r*1.1)} "
                f"C{f(r*0.2)},{f(-r*0.6)} {f(0)},{f(-r*0.3)} 0,0 Z", fill=calyx)
    return g(out, x, y, r=angle)


def heart(x, y, size, fill=BLUSH, stroke=None, width=1.0, angle=0):
    k = size / 60.0
    d = (f"M0,{f(22*k)} C{f(-30*k)},{f(2*k)} {f(-34*k)},{f(-24*k)} {f(-16*k)},{f(-26*k)} "
         f"C{f(-7*k)},{f(-27*k)} {f(-2*k)},{f(-20*k)} 0,{f(-14*k)} "
         f"C{f(2*k)},{f(-20*k)} {f(7*k)},{f(-27*k)} {f(16*k)},{f(-26*k)} "
         f"C{f(34*k)},{f(-24*k)} {f(30*k)},{f(2*k)} 0,{f(22*k)} Z")
    return g(path(d, fill=fill, stroke=stroke, width=width), x, y, r=angle)


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(x, y, r, fill=GOLD, stroke=None, width=1.0, inner=0.45, rot=-90):
    return poly(star_points(x, y, r, r * inner, 5, rot), fill=fill, stroke=stroke, width=width)


def sparkle(x, y, r, fill=GOLD):
    pts = star_points(x, y, r, r * 0.22, 4, -90)
    return poly(pts, fill=fill)


def rings(x, y, s, color=GOLD, deep=GOLD_DARK, gem=SILVER_LIGHT):
    out = circle(-13, 4, 20, stroke=color, width=4.5)
    out += circle(13, 4, 20, stroke=deep, width=4.5)
    # Weave: redraw a short piece of the first ring over the second.
    out += path("M-4.55,-14.13 A20,20 0 0 1 3.38,-7.47", stroke=color, width=4.5, cap="butt")
    out += poly([(13, -22), (19, -17), (13, -10), (7, -17)], fill=gem, stroke=SILVER_DARK, width=0.8)
    out += path("M7,-17 L19,-17 M13,-22 L13,-10", stroke=SILVER, width=0.5)
    return g(out, x, y, s=s)


def bow(x, y, s, color=BLUSH, deep=BLUSH_DARK):
    out = path("M0,0 C-10,-14 -30,-16 -30,-4 C-30,8 -12,6 0,0 Z", fill=color, stroke=deep, width=1.2)
    out += path("M0,0 C10,-14 30,-16 30,-4 C30,8 12,6 0,0 Z", fill=color, stroke=deep, width=1.2)
    out += path("M-2,2 C-8,12 -14,20 -20,28 L-13,27 L-10,33 C-5,22 -1,12 2,3 Z", fill=color, stroke=deep, width=1.0)
    out += path("M2,2 C8,12 14,20 20,28 L13,27 L10,33 C5,22 1,12 -2,3 Z", fill=color, stroke=deep, width=1.0)
    out += ellipse(0, 0, 5, 4.5, fill=deep)
    return g(out, x, y, s=s)


def bell(x, y, s, angle=0, color="#DDBE7E", deep=GOLD_DARK, light="#F1E2BE"):
    out = circle(0, 31, 5, fill=deep)
    out += path("M-22,26 C-20,14 -19,0 -15,-12 C-12,-22 -6,-26 0,-26 C6,-26 12,-22 15,-12 "
                "C19,0 20,14 22,26 C26,28 27,31 24,32 L-24,32 C-27,31 -26,28 -22,26 Z",
                fill=color, stroke=deep, width=1.4)
    out += path("M-10,-14 C-13,-4 -14,8 -15,22", stroke=light, width=3)
    out += path("M-22,26 C-8,29 8,29 22,26", stroke=deep, width=1.2)
    out += path("M-4,-26 C-4,-33 4,-33 4,-26", stroke=deep, width=2.2)
    return g(out, x, y, s=s, r=angle)


def dove(x, y, s, facing=1, body=WHITE, line=SILVER_DARK, wing=SILVER_LIGHT):
    """A dove in flight facing right (facing=1) or left (-1), about 110 wide; the
    origin is at the back of the tail, the beak tip at (108, 11)."""
    far = ("M54,10 C56,-12 52,-34 38,-56 C38,-48 35,-44 31,-40 C36,-35 36,-31 33,-26 "
           "C38,-23 39,-19 37,-14 C42,-11 43,-7 42,-2 C47,1 48,5 47,10 Z")
    out = path(far, fill=wing, stroke=line, width=1.2)
    out += path("M0,18 L22,20 C34,14 48,8 62,8 C70,-2 80,-6 88,-4 C96,-2 99,4 98,8 "
                "L108,11 L97,13 C96,20 90,26 80,30 C66,38 46,40 30,34 L22,30 L2,34 "
                "C6,28 6,24 0,18 Z", fill=body, stroke=line, width=1.4)
    out += path("M4,22 L22,24 M4,30 L22,28", stroke=SILVER, width=0.9)
    near = ("M60,14 C60,-10 52,-34 28,-54 C30,-46 28,-42 24,-38 C30,-33 30,-28 26,-23 "
            "C32,-20 34,-16 31,-10 C37,-7 39,-3 37,3 C43,5 45,9 43,15 C50,20 56,19 60,14 Z")
    out += path(near, fill=body, stroke=line, width=1.3)
    out += path("M52,6 C50,-10 44,-26 32,-40 M46,12 C42,0 36,-10 28,-20", stroke=SILVER, width=0.8)
    out += circle(90, 3, 1.8, fill=NAVY)
    return g(out, x, y, sx=s * facing, sy=s)


def dove_fit(w, h, wanted):
    """The largest dove scale up to `wanted` whose wing and body stay in the top band."""
    return min(wanted, (0.2 * h - 44) / 98.0)


def dove_top(s):
    """Where a dove's origin goes so that its raised wing clears the frame."""
    return 42 + 56 * s


def olive_branch(x, y, s, angle=0, mirror=False, flip=False):
    p0, p1, p2, p3 = (0, 0), (30, -6), (60, -4), (92, -16)
    return g(sprig(p0, p1, p2, p3, leaves=8, leaf_len=20, color="#95A68A", stem="#6F7F62",
                   spread=35, berries="#5F6E55", vein="#C3CEB9", leaf_width=0.3, stem_w=1.6), x, y,
             r=angle, sx=-s if mirror else s, sy=-s if flip else s)


def balloon(x, y, s, color=BLUSH, deep=BLUSH_DARK, string_to=None):
    out = ""
    if string_to is not None:
        sx, sy = string_to
        out += path(f"M0,30 C{f(-8)},{f(50)} {f(sx*0.5+8)},{f(sy*0.5)} {f(sx)},{f(sy)}", stroke=SILVER_DARK, width=1.0 / s)
    out += path("M0,-30 C17,-30 24,-16 24,-4 C24,12 10,26 0,28 C-10,26 -24,12 -24,-4 C-24,-16 -17,-30 0,-30 Z",
                fill=color, stroke=deep, width=1.2)
    out += poly([(0, 27), (4, 33), (-4, 33)], fill=deep)
    out += ellipse(-10, -14, 4, 7.5, fill=WHITE, rot=25)
    return g(out, x, y, s=s)


def lily(x, y, s, angle=0, petal=WHITE, line=SILVER_DARK, throat=BLUSH_LIGHT, anther=GOLD):
    """A star lily seen from the front, about 90 across."""
    out = ""
    for i in range(6):
        a = i * 60 + (30 if i % 2 else 0)
        pet = path("M0,0 C15,-10 17,-30 3,-46 C1,-49 -1,-49 -3,-46 C-17,-30 -15,-10 0,0 Z",
                   fill=petal, stroke=line, width=1.1)
        pet += path("M0,-6 L0,-38", stroke=throat, width=3)
        pet += path("M0,-8 L0,-34", stroke=line, width=0.6)
        out += g(pet, 0, 0, r=a, s=1.0 if i % 2 == 0 else 0.86)
    for i in range(6):
        a = math.radians(i * 60 + 15)
        ex, ey = math.cos(a) * 20, math.sin(a) * 20
        out += path(f"M0,0 L{f(ex)},{f(ey)}", stroke=SAGE_DARK, width=0.9)
        out += ellipse(ex, ey, 3.2, 1.6, fill=anther, rot=math.degrees(a) + 90)
    out += circle(0, 0, 3.5, fill=SAGE)
    return g(out, x, y, s=s, r=angle)


def calla(x, y, s, angle=0, color=WHITE, line=SILVER_DARK):
    out = path("M0,60 C2,30 2,10 0,0", stroke=SAGE_DARK, width=2.6)
    out += path("M0,2 C-16,-4 -20,-26 -10,-46 C-6,-52 6,-60 14,-58 C8,-50 10,-40 16,-30 "
                "C20,-16 12,-2 0,2 Z", fill=color, stroke=line, width=1.2)
    out += path("M2,-6 C4,-18 4,-30 2,-40", stroke=GOLD, width=4)
    out += path("M-6,-8 C-10,-20 -8,-34 0,-46", stroke=SILVER_LIGHT, width=1.2)
    return g(out, x, y, s=s, r=angle)


def candle(x, y, s, wax=IVORY, line=SILVER_DARK):
    out = circle(0, -48, 26, fill="#FBF2D5")
    out += circle(0, -48, 16, fill="#F7E7B4")
    out += rect(-10, -30, 20, 70, fill=wax, stroke=line, width=1.2, rx=2)
    out += path("M-10,-26 C-4,-22 4,-30 10,-26", stroke=line, width=1.0)
    out += path("M6,-27 C7,-20 7,-14 5,-10", stroke=SILVER_LIGHT, width=2.4)
    out += path("M0,-30 L0,-36", stroke=NAVY, width=1.2)
    out += path("M0,-62 C5,-52 8,-44 4,-38 C2,-35 -2,-35 -4,-38 C-8,-44 -5,-52 0,-62 Z", fill="#EBC15E", stroke="#D59B3F", width=0.8)
    out += path("M0,-50 C2,-46 2,-42 0,-40 C-2,-42 -2,-46 0,-50 Z", fill="#FFF4D0")
    out += path("M-30,42 C-10,36 10,36 30,42 C20,48 -20,48 -30,42 Z", fill=SILVER_LIGHT, stroke=line, width=1)
    return g(out, x, y, s=s)


def forget_me_not(x, y, r, color=SKY, deep=SKY_DARK, eye=BUTTER):
    out = ""
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out += circle(math.cos(a) * r * 0.55, math.sin(a) * r * 0.55, r * 0.5, fill=color, stroke=deep, width=r * 0.06)
    out += circle(0, 0, r * 0.28, fill=eye)
    out += circle(0, 0, r * 0.1, fill=WHITE)
    return g(out, x, y)


def daisy(x, y, r, petal=WHITE, line=SILVER, eye=BUTTER, n=12):
    out = ""
    for i in range(n):
        a = i * 360 / n
        out += g(ellipse(0, -r * 0.55, r * 0.17, r * 0.46, fill=petal, stroke=line, width=max(0.5, r * 0.04)), 0, 0, r=a)
    out += circle(0, 0, r * 0.26, fill=eye, stroke=GOLD, width=r * 0.04)
    return g(out, x, y)


def small_flower(x, y, r, color, eye=BUTTER, n=5):
    out = ""
    for i in range(n):
        a = math.radians(i * 360 / n - 90)
        out += circle(math.cos(a) * r * 0.5, math.sin(a) * r * 0.5, r * 0.45, fill=color)
    out += circle(0, 0, r * 0.3, fill=eye)
    return g(out, x, y)


def flourish(x, y, s, color=GOLD, sx=1, sy=1, width=2.0):
    """A corner scroll: two sweeping arms from the corner with curled ends."""
    out = path("M6,90 C6,48 22,20 50,10 C62,6 76,6 90,6", stroke=color, width=width)
    out += path("M90,6 C100,6 106,12 103,19 C100,25 92,24 91,18 C90,14 94,12 97,14", stroke=color, width=width * 0.8)
    out += path("M6,90 C6,100 12,106 19,103 C25,100 24,92 18,91 C14,90 12,94 14,97", stroke=color, width=width * 0.8)
    out += path("M16,80 C18,52 32,32 56,22", stroke=color, width=width * 0.6)
    out += path("M24,40 C30,34 38,30 44,32 C40,36 32,40 24,40 Z", fill=color)
    out += path("M40,24 C34,30 30,38 32,44 C36,40 40,32 40,24 Z", fill=color)
    out += circle(6, 6, 4, fill=color)
    out += circle(18, 18, 2.2, fill=color)
    return g(out, x, y, sx=s * sx, sy=s * sy)


def laurel(x, y, s, color=SAGE, stem=SAGE_DARK, mirror=False, leaves=9):
    """One laurel branch rising in an arc to the right."""
    body = sprig((0, 0), (20, -30), (50, -52), (92, -58), leaves=leaves, leaf_len=20, color=color,
                 stem=stem, spread=38, vein=None, leaf_width=0.38, stem_w=1.8)
    return g(body, x, y, sx=-s if mirror else s, sy=s)


def wreath_arc(cx, cy, r, a0, a1, color=SAGE, leaf_len=16, n=14, stem=SAGE_DARK, berries=None):
    """Leaves along an arc of a circle (degrees, y down)."""
    out = ""
    pts = []
    for i in range(41):
        a = math.radians(a0 + (a1 - a0) * i / 40)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + " L".join(f"{f(px)},{f(py)}" for px, py in pts)
    out += path(d, stroke=stem, width=1.6)
    sign = 1 if a1 > a0 else -1
    for i in range(n):
        t = (i + 0.5) / n
        a = a0 + (a1 - a0) * t
        px, py = cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
        tangent = a + 90 * sign
        side = 1 if i % 2 == 0 else -1
        out += leaf(px, py, tangent + side * 35, leaf_len, color, None, 0.4)
        if berries and i % 3 == 1:
            bx = px + math.cos(math.radians(tangent - side * 60)) * 6
            by = py + math.sin(math.radians(tangent - side * 60)) * 6
            out += circle(bx, by, 2.6, fill=berries)
    return out


def mortarboard(x, y, s, color=NAVY, tassel=GOLD):
    out = path("M-26,4 L-26,20 C-14,28 14,28 26,20 L26,4 Z", fill=color)
    out += poly([(0, -20), (52, 0), (0, 20), (-52, 0)], fill=color, stroke=NAVY_LIGHT, width=1.2)
    out += circle(0, 0, 3, fill=tassel)
    out += path("M0,0 C14,2 28,6 36,8 L36,32", stroke=tassel, width=2)
    out += path("M32,30 L40,30 L42,44 L30,44 Z", fill=tassel)
    return g(out, x, y, s=s)


def diploma(x, y, s, angle=0):
    out = rect(-40, -7, 80, 14, fill=IVORY, stroke=SILVER_DARK, width=1.2, rx=7)
    out += ellipse(-40, 0, 4, 7, fill=WHITE, stroke=SILVER_DARK, width=1.0)
    out += rect(-6, -8, 8, 16, fill=BLUSH_DARK)
    out += path("M-2,8 L-8,20 L-4,18 L-2,22 Z M2,8 L6,20 L2,18 L0,22 Z", fill=BLUSH_DARK)
    return g(out, x, y, s=s, r=angle)


def sailboat(x, y, s):
    out = path("M-40,10 L40,10 L30,24 L-30,24 Z", fill=NAVY)
    out += path("M0,8 L0,-62", stroke=NAVY, width=2)
    out += path("M3,-58 C20,-40 30,-20 34,4 L3,4 Z", fill=WHITE, stroke=SILVER_DARK, width=1.2)
    out += path("M-3,-50 C-16,-34 -24,-16 -28,4 L-3,4 Z", fill=SKY, stroke=SKY_DARK, width=1.2)
    out += path("M0,-62 L12,-58 L0,-54 Z", fill=CORAL)
    return g(out, x, y, s=s)


def waves(x0, x1, y, amp=5, wl=40, color=SKY_DARK, width=2.0):
    d = f"M{f(x0)},{f(y)}"
    x = x0
    up = True
    while x < x1:
        nx = min(x1, x + wl / 2)
        d += f" Q{f((x + nx) / 2)},{f(y - amp if up else y + amp)} {f(nx)},{f(y)}"
        up = not up
        x = nx
    return path(d, stroke=color, width=width)


def gull(x, y, s, color=NAVY_LIGHT):
    return g(path("M-12,0 C-8,-6 -3,-6 0,0 C3,-6 8,-6 12,0", stroke=color, width=1.6 / s), x, y, s=s)


def cake(x, y, s):
    out = rect(-46, 0, 92, 34, fill=BLUSH_LIGHT, stroke=BLUSH_DARK, width=1.2, rx=4)
    out += rect(-32, -28, 64, 30, fill=IVORY, stroke=GOLD, width=1.2, rx=4)
    out += path("M-46,6 C-40,14 -34,4 -28,12 C-22,4 -16,14 -10,6 C-4,14 2,4 8,12 C14,4 20,14 26,6 C32,14 38,4 46,6 L46,0 L-46,0 Z",
                fill=WHITE, stroke=BLUSH_DARK, width=1.0)
    out += path("M-32,-22 C-26,-16 -20,-26 -14,-18 C-8,-26 -2,-16 4,-22 C10,-16 16,-26 22,-18 C26,-24 30,-20 32,-22 L32,-28 L-32,-28 Z",
                fill=WHITE, stroke=GOLD, width=1.0)
    for i, cx in enumerate((-36, -18, 0, 18, 36)):
        out += circle(cx, 22, 3, fill=[BLUSH_DARK, GOLD, SKY_DARK, GOLD, BLUSH_DARK][i])
    out += rect(-60, 34, 120, 5, fill=SILVER_LIGHT, stroke=SILVER_DARK, width=1.0, rx=2)
    for i, cx in enumerate((-16, 0, 16)):
        out += rect(cx - 2.5, -46, 5, 18, fill=[SKY, BLUSH, MINT][i], stroke=SILVER_DARK, width=0.6)
        out += path(f"M{f(cx)},-58 C{f(cx+4)},-52 {f(cx+3)},-48 {f(cx)},-47 C{f(cx-3)},-48 {f(cx-4)},-52 {f(cx)},-58 Z", fill="#EBC15E")
    return g(out, x, y, s=s)


def flute(x, y, s, angle=0):
    out = path("M-10,-44 L10,-44 C10,-20 8,-4 0,2 C-8,-4 -10,-20 -10,-44 Z", fill="#F6E7BE", stroke=GOLD_DARK, width=1.2)
    out += path("M-9,-30 L9,-30 C8,-14 6,-4 0,1 C-6,-4 -8,-14 -9,-30 Z", fill=GOLD_LIGHT)
    out += path("M0,2 L0,36", stroke=GOLD_DARK, width=1.6)
    out += path("M-12,38 C-6,34 6,34 12,38 Z", fill=GOLD_LIGHT, stroke=GOLD_DARK, width=1.2)
    for bx, by, br in ((-3, -24, 1.4), (3, -18, 1.1), (-1, -12, 1.0), (2, -34, 1.2)):
        out += circle(bx, by, br, fill=WHITE)
    return g(out, x, y, s=s, r=angle)


def hexagram(x, y, r, color=NAVY, width=3.0, fill="none"):
    t1 = [(x + r * math.cos(math.radians(-90 + i * 120)), y + r * math.sin(math.radians(-90 + i * 120))) for i in range(3)]
    t2 = [(x + r * math.cos(math.radians(90 + i * 120)), y + r * math.sin(math.radians(90 + i * 120))) for i in range(3)]
    return poly(t1, fill=fill, stroke=color, width=width) + poly(t2, fill=fill, stroke=color, width=width)


def diamond_ring(x, y, s):
    out = ellipse(0, 14, 26, 24, stroke=GOLD, width=5)
    out += ellipse(0, 14, 26, 24, stroke=GOLD_LIGHT, width=1.4)
    out += poly([(-8, -12), (8, -12), (4, -8), (-4, -8)], fill=GOLD_DARK)
    out += poly([(-14, -24), (14, -24), (0, -8)], fill="#E4EEF6", stroke=SILVER_DARK, width=1.0)
    out += poly([(-14, -24), (-8, -32), (8, -32), (14, -24)], fill="#F4F8FB", stroke=SILVER_DARK, width=1.0)
    out += path("M-8,-32 L-4,-24 L0,-32 L4,-24 L8,-32 M-14,-24 L14,-24 M-4,-24 L0,-8 L4,-24", stroke=SILVER, width=0.7)
    return g(out, x, y, s=s)


def umbrella(x, y, s, color=BLUSH, deep=BLUSH_DARK):
    out = path("M-50,0 C-48,-30 -26,-48 0,-48 C26,-48 48,-30 50,0 "
               "C44,-6 36,-6 30,0 C24,-6 16,-6 10,0 C4,-6 -4,-6 -10,0 C-16,-6 -24,-6 -30,0 C-36,-6 -44,-6 -50,0 Z",
               fill=color, stroke=deep, width=1.4)
    out += path("M-10,0 C-12,-24 -6,-42 0,-48 M10,0 C12,-24 6,-42 0,-48 M-30,0 C-32,-22 -20,-40 0,-48 M30,0 C32,-22 20,-40 0,-48",
                stroke=deep, width=1.0)
    out += path("M0,-48 L0,-54", stroke=deep, width=2)
    out += path("M0,0 L0,40 C0,48 -10,48 -10,40", stroke=SILVER_DARK, width=2.4)
    return g(out, x, y, s=s)


def drop(x, y, s, color=SKY):
    return g(path("M0,-8 C3,-3 5,0 5,3 C5,6 3,8 0,8 C-3,8 -5,6 -5,3 C-5,0 -3,-3 0,-8 Z", fill=color), x, y, s=s)


def moon(x, y, r, color=BUTTER, deep=GOLD):
    d = (f"M0,{f(-r)} A{f(r)},{f(r)} 0 1 0 0,{f(r)} A{f(r*1.3)},{f(r*1.3)} 0 0 1 0,{f(-r)} Z")
    return g(path(d, fill=color, stroke=deep, width=1.2), x, y, r=-25)


def cloud(x, y, s, color="#EEF4F9", line=SKY_DARK):
    d = ("M-30,10 C-40,10 -40,-4 -30,-4 C-30,-16 -14,-18 -10,-8 C-6,-22 16,-22 16,-6 "
         "C26,-10 34,0 28,10 Z")
    return g(path(d, fill=color, stroke=line, width=1.4), x, y, s=s)


def butterfly(x, y, s, color=LAVENDER, deep="#9A88B3", angle=0):
    out = path("M0,0 C-6,-16 -26,-26 -30,-12 C-32,-2 -16,2 0,0 Z", fill=color, stroke=deep, width=1.0)
    out += path("M0,0 C6,-16 26,-26 30,-12 C32,-2 16,2 0,0 Z", fill=color, stroke=deep, width=1.0)
    out += path("M0,0 C-4,6 -18,14 -20,6 C-20,2 -10,0 0,0 Z", fill=color, stroke=deep, width=1.0)
    out += path("M0,0 C4,6 18,14 20,6 C20,2 10,0 0,0 Z", fill=color, stroke=deep, width=1.0)
    out += ellipse(0, 0, 1.8, 9, fill=deep)
    out += path("M0,-8 C-2,-14 -5,-17 -7,-18 M0,-8 C2,-14 5,-17 7,-18", stroke=deep, width=0.8)
    return g(out, x, y, s=s, r=angle)


def willow_strand(x, y, length, sway, color=SAGE, stem=SAGE_DARK):
    p0, p1, p2, p3 = (x, y), (x + sway, y + length * 0.3), (x + sway * 1.4, y + length * 0.7), (x + sway * 0.6, y + length)
    out = path(f"M{f(p0[0])},{f(p0[1])} C{f(p1[0])},{f(p1[1])} {f(p2[0])},{f(p2[1])} {f(p3[0])},{f(p3[1])}", stroke=stem, width=1.2)
    n = int(length / 14)
    for i in range(n):
        t = 0.1 + 0.88 * i / max(1, n - 1)
        px, py = bezier(p0, p1, p2, p3, t)
        a = bezier_angle(p0, p1, p2, p3, t)
        side = 1 if i % 2 == 0 else -1
        out += leaf(px, py, a + side * 28, 15 * (1 - 0.3 * t), color, None, 0.26)
    return out


# ---------------------------------------------------------------- borders

def frame(w, h, inset, color, width=1.5, rx=0):
    return rect(inset, inset, w - 2 * inset, h - 2 * inset, stroke=color, width=width, rx=rx)


def double_frame(w, h, inset, gap, color, outer=2.2, inner=0.9, rx=0):
    return frame(w, h, inset, color, outer, rx) + frame(w, h, inset + gap, color, inner, max(0, rx - gap) if rx else 0)


def dotted_frame(w, h, inset, color, r=1.8, step=11):
    out = ""
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    def run(ax, ay, bx, by):
        nonlocal out
        length = math.hypot(bx - ax, by - ay)
        n = max(1, round(length / step))
        for i in range(n):
            t = i / n
            out += circle(ax + (bx - ax) * t, ay + (by - ay) * t, r, fill=color)
    run(x0, y0, x1, y0)
    run(x1, y0, x1, y1)
    run(x1, y1, x0, y1)
    run(x0, y1, x0, y0)
    return out


def scallop_frame(w, h, inset, color, fill="none", bump=12, width=1.6):
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    d = f"M{f(x0)},{f(y0)}"
    def side(ax, ay, bx, by, nx, ny):
        nonlocal d
        length = math.hypot(bx - ax, by - ay)
        n = max(1, round(length / (2 * bump)))
        for i in range(n):
            sx_, sy_ = ax + (bx - ax) * i / n, ay + (by - ay) * i / n
            ex, ey = ax + (bx - ax) * (i + 1) / n, ay + (by - ay) * (i + 1) / n
            cx, cy = (sx_ + ex) / 2 + nx * bump, (sy_ + ey) / 2 + ny * bump
            d += f" Q{f(cx)},{f(cy)} {f(ex)},{f(ey)}"
    side(x0, y0, x1, y0, 0, -1)
    side(x1, y0, x1, y1, 1, 0)
    side(x1, y1, x0, y1, 0, 1)
    side(x0, y1, x0, y0, -1, 0)
    d += " Z"
    return path(d, fill=fill, stroke=color, width=width)


def corner_brackets(w, h, inset, arm, color, width=2.0):
    out = ""
    for (cx, cy, dx, dy) in ((inset, inset, 1, 1), (w - inset, inset, -1, 1), (inset, h - inset, 1, -1), (w - inset, h - inset, -1, -1)):
        out += path(f"M{f(cx)},{f(cy + dy*arm)} L{f(cx)},{f(cy)} L{f(cx + dx*arm)},{f(cy)}", stroke=color, width=width)
        out += circle(cx + dx * 8, cy + dy * 8, 2.4, fill=color)
    return out


def four_corners(w, h, inset, s, color, width=2.0):
    return (flourish(inset, inset, s, color, 1, 1, width) + flourish(w - inset, inset, s, color, -1, 1, width)
            + flourish(inset, h - inset, s, color, 1, -1, width) + flourish(w - inset, h - inset, s, color, -1, -1, width))


def confetti(w, h, seed, colors, count, keep_out, avoid=()):
    rnd = random.Random(seed)
    out = ""
    placed = 0
    tries = 0
    x0, y0, x1, y1 = keep_out
    while placed < count and tries < count * 50:
        tries += 1
        x, y = rnd.uniform(28, w - 28), rnd.uniform(28, h - 28)
        if x0 < x < x1 and y0 < y < y1:
            continue
        if any(ax0 < x < ax1 and ay0 < y < ay1 for ax0, ay0, ax1, ay1 in avoid):
            continue
        c = rnd.choice(colors)
        kind = rnd.random()
        if kind < 0.45:
            out += circle(x, y, rnd.uniform(2, 3.6), fill=c)
        elif kind < 0.8:
            out += g(rect(-5, -1.8, 10, 3.6, fill=c, rx=1.2), x, y, r=rnd.uniform(0, 180))
        else:
            out += star(x, y, rnd.uniform(3.5, 5.5), fill=c, rot=rnd.uniform(0, 72))
        placed += 1
    return out


# ---------------------------------------------------------------- designs

def band(w, h):
    """Motif scale: the top and bottom bands are lower on a landscape card."""
    return 1.0 if w < h else 0.66


def diamond(x, y, r, fill):
    return poly([(x, y - r), (x + r * 0.7, y), (x, y + r), (x - r * 0.7, y)], fill=fill)


def elg01(w, h):
    """Fine rule: a slate double rule with small diamonds at the corners, the head and the foot."""
    out = double_frame(w, h, 20, 7, NAVY_LIGHT, outer=1.6, inner=0.7)
    for x, y in ((27, 27), (w - 27, 27), (27, h - 27), (w - 27, h - 27)):
        out += diamond(x, y, 6, NAVY_LIGHT)
    for y in (0.075 * h, 0.925 * h):
        out += path(f"M{f(w/2-70)},{f(y)} L{f(w/2-14)},{f(y)} M{f(w/2+14)},{f(y)} L{f(w/2+70)},{f(y)}",
                    stroke=SILVER, width=0.9)
        out += diamond(w / 2, y, 7, NAVY_LIGHT)
        out += circle(w / 2 - 76, y, 2, fill=SILVER) + circle(w / 2 + 76, y, 2, fill=SILVER)
    return out


def elg02(w, h):
    """Beaded frame: a line of silver beads with a small rosette in each corner."""
    out = frame(w, h, 18, SILVER, 0.8)
    out += dotted_frame(w, h, 28, SILVER_DARK, r=1.5, step=9)
    for x, y in ((28, 28), (w - 28, 28), (28, h - 28), (w - 28, h - 28)):
        for i in range(6):
            a = math.radians(i * 60)
            out += circle(x + math.cos(a) * 6, y + math.sin(a) * 6, 3.4, fill=SILVER_LIGHT, stroke=SILVER_DARK, width=0.6)
        out += circle(x, y, 3, fill=SILVER_DARK)
    return out


def elg03(w, h):
    """Corner scrolls: four soft grey scrolls within a hairline frame."""
    out = frame(w, h, 16, SILVER, 0.9)
    out += four_corners(w, h, 26, 0.75 * band(w, h), SILVER_DARK, 1.5)
    for y in (0.07 * h, 0.93 * h):
        out += path(f"M{f(w/2-40)},{f(y)} C{f(w/2-20)},{f(y-8)} {f(w/2-8)},{f(y-8)} {f(w/2)},{f(y)} "
                    f"C{f(w/2+8)},{f(y+8)} {f(w/2+20)},{f(y+8)} {f(w/2+40)},{f(y)}", stroke=SILVER_DARK, width=1.2)
    return out


def elg04(w, h):
    """Deco lines: stepped taupe rules at the head and the foot inside a hairline frame."""
    out = frame(w, h, 18, TAUPE, 0.9)
    for y, d in ((0.065 * h, 1), (0.935 * h, -1)):
        for i, half in enumerate((110, 80, 50)):
            yy = y + d * i * 6
            out += path(f"M{f(w/2-half)},{f(yy)} L{f(w/2+half)},{f(yy)}", stroke=TAUPE, width=1.4 - i * 0.3)
        out += circle(w / 2, y + d * 20, 2.6, fill=TAUPE)
    return out


def elg05(w, h):
    """Leaf corners: a small pair of sage leaves in each corner of a soft double rule."""
    out = double_frame(w, h, 18, 5, SAGE_DARK, outer=1.2, inner=0.6)
    for (cx, cy, sx, sy) in ((30, 30, 1, 1), (w - 30, 30, -1, 1), (30, h - 30, 1, -1), (w - 30, h - 30, -1, -1)):
        c = leaf(0, 0, 8, 30, SAGE, SAGE_LIGHT, 0.34) + leaf(0, 0, 82, 30, SAGE_LIGHT, SAGE, 0.34)
        c += leaf(0, 0, 45, 22, SAGE, None, 0.3) + circle(0, 0, 2.4, fill=SAGE_DARK)
        out += g(c, cx, cy, sx=sx, sy=sy)
    return out


def elg06(w, h):
    """Rounded panel: a navy panel line with round corners and a fine inner rule."""
    out = frame(w, h, 20, NAVY, 1.4, rx=22)
    out += frame(w, h, 27, NAVY_LIGHT, 0.6, rx=16)
    for y in (27, h - 27):
        out += rect(w / 2 - 18, y - 3, 36, 6, fill=WHITE, stroke=NAVY_LIGHT, width=0.8, rx=3)
    return out


def wed01(w, h):
    """Classic: gold double frame, corner scrolls, interlocked rings between laurel sprigs, a heart at the foot."""
    k = band(w, h)
    out = double_frame(w, h, 16, 8, GOLD)
    out += four_corners(w, h, 30, 0.85 * k, GOLD, 1.8)
    top = 0.115 * h
    out += rings(w / 2, top, 1.5 * k)
    out += laurel(w / 2 - 44 * k, top + 14 * k, 0.85 * k, GOLD, GOLD_DARK, mirror=True, leaves=7)
    out += laurel(w / 2 + 44 * k, top + 14 * k, 0.85 * k, GOLD, GOLD_DARK, leaves=7)
    bottom = 0.9 * h
    out += heart(w / 2, bottom, 26 * k, fill=BLUSH, stroke=BLUSH_DARK, width=1)
    for side in (-1, 1):
        x0 = w / 2 + side * 22 * k
        out += path(f"M{f(x0)},{f(bottom)} C{f(x0 + side*30*k)},{f(bottom-14*k)} {f(x0 + side*60*k)},{f(bottom+12*k)} {f(x0 + side*96*k)},{f(bottom)}",
                    stroke=GOLD, width=1.4)
        out += circle(x0 + side * 100 * k, bottom, 3, fill=GOLD)
    return out


def rose_cluster(x, y, s, angle, mirror=False):
    """Roses with buds and leaves, growing along +x from the origin."""
    out = sprig((0, 0), (40, -10), (90, 10), (150, 0), leaves=6, leaf_len=26, spread=50)
    out += sprig((10, 0), (30, 30), (60, 40), (100, 52), leaves=5, leaf_len=22, spread=48, color=SAGE_LIGHT, vein=SAGE)
    out += leaf(20, -6, -70, 30) + leaf(18, 6, 60, 28, SAGE_LIGHT, SAGE)
    out += bud(130, 2, 9, 80) + bud(96, 50, 8, 115)
    out += rose(30, -4, 22)
    out += rose(68, 14, 17, petal=BLUSH_LIGHT, deep=BLUSH_DARK, light=WHITE)
    out += rose(4, 30, 14, petal="#F3CFC6", deep="#D99A8C", light="#FBE9E4")
    return g(out, x, y, r=angle, sx=-s if mirror else s, sy=s)


def wed02(w, h):
    """Garden roses: blush roses, buds and sage leaves in two opposite corners."""
    k = band(w, h)
    out = frame(w, h, 20, SAGE, 1.2, rx=6)
    out += frame(w, h, 26, SAGE_LIGHT, 0.8, rx=3)
    s = 1.15 if w < h else 0.8
    tilt = 8 if w < h else 4
    out += rose_cluster(46, 48, s, tilt)
    # The foot band is narrower than the head band: a smaller cluster there.
    out += rose_cluster(w - 42, h - 40, s * 0.8, 180 + tilt)
    for (x, y, r, c) in ((w - 70, 52, 7, BLUSH_LIGHT), (w - 50, 70, 5, BLUSH), (w - 88, 40, 4, BLUSH),
                         (70, h - 52, 7, BLUSH_LIGHT), (50, h - 70, 5, BLUSH), (88, h - 40, 4, BLUSH)):
        out += small_flower(x, y, r, c)
    return out


def wed03(w, h):
    """Doves and hearts: two doves carry a ribbon with a heart; navy dotted border."""
    k = band(w, h)
    out = dotted_frame(w, h, 18, NAVY_LIGHT, r=1.7, step=10)
    out += frame(w, h, 28, NAVY, 1.0)
    s = dove_fit(w, h, 0.85)
    top = dove_top(s) + 11 * s
    gap = 96 * k
    # The doves' beaks hold the ribbon's ends.
    lx, rx_ = w / 2 - gap, w / 2 + gap
    out += dove(lx - 108 * s, top - 11 * s, s, 1)
    out += dove(rx_ + 108 * s, top - 11 * s, s, -1)
    out += path(f"M{f(lx)},{f(top)} C{f(w/2-gap*0.5)},{f(top+40*k)} {f(w/2+gap*0.5)},{f(top+40*k)} {f(rx_)},{f(top)}",
                stroke=BLUSH_DARK, width=1.8)
    out += heart(w / 2, top + 36 * k, 34 * k, fill=BLUSH, stroke=BLUSH_DARK, width=1.2)
    by = 0.915 * h
    for i, dx in enumerate((-60, -30, 0, 30, 60)):
        big = i == 2
        out += heart(w / 2 + dx * k, by, (22 if big else 14 - abs(i - 2) * 2) * k,
                     fill=BLUSH if big else BLUSH_LIGHT, stroke=BLUSH_DARK, width=0.8)
    return out


def wed04(w, h):
    """Wedding bells: a pair of gold bells tied with a blush bow, a laurel garland at the foot."""
    k = band(w, h)
    out = double_frame(w, h, 16, 6, SILVER, outer=1.8, inner=0.8, rx=10)
    top = 0.12 * h
    out += bell(w / 2 - 30 * k, top + 10 * k, 1.35 * k, angle=14)
    out += bell(w / 2 + 30 * k, top + 10 * k, 1.35 * k, angle=-14)
    out += bow(w / 2, top - 30 * k, 1.1 * k, BLUSH, BLUSH_DARK)
    by = 0.925 * h
    out += laurel(w / 2 - 8, by + 12 * k, 0.95 * k, mirror=True) + laurel(w / 2 + 8, by + 12 * k, 0.95 * k)
    out += circle(w / 2, by + 10 * k, 5, fill=GOLD)
    return out


def wed05(w, h):
    """Eucalyptus: trailing sage sprigs down both sides inside a gold hairline frame."""
    out = frame(w, h, 22, GOLD, 1.0)
    L = h * 0.82 if w < h else h * 0.78
    for side in (0, 1):
        x = 38 if side == 0 else w - 38
        sway = 8 if side == 0 else -8
        for k, (dy, ln, col) in enumerate(((30, L, SAGE), (60, L * 0.7, SAGE_LIGHT))):
            p0 = (x, dy + (h - L) / 2 - 10)
            p3 = (x + sway * 0.4, p0[1] + ln)
            out += sprig(p0, (x + sway * 1.5, p0[1] + ln * 0.3), (x - sway, p0[1] + ln * 0.7), p3,
                         leaves=int(ln / 24), leaf_len=20 if k == 0 else 16, color=col,
                         vein=SAGE_LIGHT if k == 0 else None, spread=60, leaf_width=0.7, stem_w=1.4)
    for y in (0.065 * h, 0.935 * h):
        out += path(f"M{f(w/2-50)},{f(y)} L{f(w/2-10)},{f(y)} M{f(w/2+10)},{f(y)} L{f(w/2+50)},{f(y)}", stroke=GOLD, width=1)
        out += circle(w / 2, y, 3.5, fill=GOLD)
    return out


def wed06(w, h):
    """Calla lilies: a bouquet of callas tied with a navy bow below an arched double line."""
    k = band(w, h)
    inset = 20
    r = (w - 2 * inset) / 2
    flat = 0.45 if w < h else 0.3
    top = inset + r * flat
    out = ""
    for gap, width, col in ((0, 1.6, NAVY), (7, 0.7, NAVY_LIGHT)):
        out += path(f"M{f(inset+gap)},{f(h-inset-gap)} L{f(inset+gap)},{f(top)} "
                    f"A{f(r-gap)},{f((r-gap)*flat)} 0 0 1 {f(w-inset-gap)},{f(top)} L{f(w-inset-gap)},{f(h-inset-gap)} Z",
                    stroke=col, width=width)
    k = 0.74 * k if w < h else 0.56
    knot = h - 40 * k - 14
    bx, by = w / 2, knot - 34 * k
    s = 0.85 * k
    out += leaf(bx - 10, by + 24 * k, -150, 60 * k, SAGE, SAGE_LIGHT, 0.36) + leaf(bx + 10, by + 24 * k, -30, 60 * k, SAGE, SAGE_LIGHT, 0.36)
    out += calla(bx - 40 * k, by, s, -30) + calla(bx + 40 * k, by, s, 30)
    out += calla(bx - 16 * k, by - 6 * k, s * 1.12, -12) + calla(bx + 16 * k, by - 6 * k, s * 1.12, 12)
    out += bow(bx, by + 34 * k, 0.75 * k, NAVY_LIGHT, NAVY)
    out += star(w / 2, top - r * flat + 26, 7, fill=GOLD)
    return out


def cel01(w, h):
    """Birthday balloons: a bunch of balloons in the top corner, confetti at the foot."""
    out = frame(w, h, 16, SKY_DARK, 1.2, rx=8)
    k = 0.8 if w < h else 0.6
    # The bunch keeps to the corner above the wording; the strings meet beside it.
    tie = (40, 0.2 * h - 4 if w < h else 0.19 * h)
    bal = [(60, 64, BLUSH, BLUSH_DARK), (116, 50, SKY, SKY_DARK), (172, 66, BUTTER, GOLD),
           (96, 104, MINT, "#7FB8A0"), (44, 118, LAVENDER, "#9A88B3")]
    for bx, by, c, d in bal:
        bx, by = 18 + (bx - 18) * k, 18 + (by - 18) * k
        out += balloon(bx, by, 0.95 * k, c, d, string_to=((tie[0] - bx) / (0.95 * k), (tie[1] - by) / (0.95 * k)))
    out += bow(tie[0], tie[1], 0.4, CORAL, "#D88468")
    foot = 0.855 * h if w < h else 0.85 * h
    out += confetti(w, h, 7, [BLUSH, SKY, BUTTER, MINT, LAVENDER, CORAL], 60,
                    (0, 0, w, foot), avoid=((w - 80, h - 100, w, h),))
    out += confetti(w, h, 8, [BLUSH, SKY, BUTTER, MINT], 16, (0, 0.1 * h, w, h),
                    avoid=((0, 0, 180 * k, 0.2 * h),))
    out += balloon(w - 48, h - 62, 0.5, CORAL, "#D88468", string_to=(8 / 0.5, 40 / 0.5))
    return out


def cel02(w, h):
    """Birthday cake with three candles under a garland of little stars, dotted frame."""
    k = band(w, h)
    out = dotted_frame(w, h, 18, GOLD, r=1.6, step=12)
    cx = w / 2
    ck = 0.8 if w < h else 0.55
    out += cake(cx, h - 26 - 39 * ck, ck)
    rnd = random.Random(2)
    n = 11
    for i in range(n):
        x = 50 + (w - 100) * i / (n - 1)
        y = 0.075 * h + 22 * k * math.sin(math.pi * i / (n - 1))
        out += star(x, y, (9 + rnd.random() * 4) * k, fill=[GOLD, BLUSH, SKY][i % 3], rot=rnd.uniform(-90, -60))
    out += path(f"M50,{f(0.075*h)} Q{f(w/2)},{f(0.075*h + 50*k)} {f(w-50)},{f(0.075*h)}", stroke=GOLD_LIGHT, width=1)
    out += sparkle(cx - 110 * k, h - 80 * k, 10) + sparkle(cx + 112 * k, h - 86 * k, 12, BLUSH_DARK) + sparkle(cx + 96 * k, h - 50 * k, 7, SKY_DARK)
    out += sparkle(cx - 96 * k, h - 48 * k, 6, BLUSH_DARK)
    return out


def cel03(w, h):
    """Anniversary toast: two champagne flutes touching, gold frame, hearts and sparkles."""
    k = band(w, h)
    out = double_frame(w, h, 16, 7, GOLD, rx=4)
    top = 0.12 * h
    out += flute(w / 2 - 22 * k, top + 8 * k, 1.35 * k, -14) + flute(w / 2 + 22 * k, top + 8 * k, 1.35 * k, 14)
    out += sparkle(w / 2, top - 56 * k, 11) + sparkle(w / 2 - 34 * k, top - 48 * k, 6) + sparkle(w / 2 + 36 * k, top - 46 * k, 6)
    for dx, sz in ((-120, 12), (-84, 16), (84, 16), (120, 12)):
        out += heart(w / 2 + dx * k, top + 2, sz * k, fill=BLUSH_LIGHT, stroke=BLUSH_DARK, width=0.6)
    out += corner_brackets(w, h, 30, 40, GOLD, 1.4)
    by = 0.915 * h
    out += path(f"M{f(w/2-120*k)},{f(by)} L{f(w/2-20)},{f(by)} M{f(w/2+20)},{f(by)} L{f(w/2+120*k)},{f(by)}", stroke=GOLD, width=1.0)
    out += heart(w / 2, by, 22 * k, fill=GOLD, stroke=GOLD_DARK, width=0.6)
    return out


def cel04(w, h):
    """Anniversary wreath: a laurel wreath with gold berries round two hearts; garland at the foot."""
    k = band(w, h)
    out = frame(w, h, 18, SAGE, 1.3)
    out += frame(w, h, 24, GOLD, 0.8)
    r = 42 * k
    cx, cy = w / 2, 30 + r + 12 * k
    out += wreath_arc(cx, cy, r, 100, 280, SAGE, 17 * k, 13, berries=GOLD)
    out += wreath_arc(cx, cy, r, 80, -100, SAGE, 17 * k, 13, berries=GOLD)
    out += heart(cx - 11 * k, cy + 2, 32 * k, fill=BLUSH, stroke=BLUSH_DARK, width=1.0, angle=-12)
    out += heart(cx + 11 * k, cy + 5, 32 * k, fill=GOLD_LIGHT, stroke=GOLD_DARK, width=1.0, angle=12)
    out += bow(cx, cy + r + 4, 0.55 * k, GOLD_LIGHT, GOLD_DARK)
    by = h - 44 * k - 8
    for side in (-1, 1):
        out += sprig((cx + side * 10, by), (cx + side * 50 * k, by + 8 * k), (cx + side * 100 * k, by + 2 * k),
                     (cx + side * 140 * k, by - 22 * k), leaves=10, leaf_len=16 * k, spread=40,
                     berries=GOLD, vein=None, leaf_width=0.4, stem_w=1.4)
    out += heart(cx, by, 18 * k, fill=GOLD_LIGHT, stroke=GOLD_DARK, width=0.8)
    return out


def cel05(w, h):
    """Graduation: a cap with its tassel between laurel sprigs, a diploma at the foot, navy frame."""
    k = band(w, h)
    out = frame(w, h, 16, NAVY, 2.0)
    out += frame(w, h, 23, GOLD, 0.9)
    top = 0.11 * h
    out += laurel(w / 2 - 80 * k, top + 36 * k, 0.85 * k, mirror=True, leaves=8) + laurel(w / 2 + 80 * k, top + 36 * k, 0.85 * k, leaves=8)
    out += mortarboard(w / 2, top, 1.3 * k)
    by = 0.9 * h
    out += diploma(w / 2, by, 1.35 * k, -8)
    for dx, r, c in ((-100, 8, GOLD), (100, 8, GOLD), (-130, 5, NAVY_LIGHT), (130, 5, NAVY_LIGHT)):
        out += star(w / 2 + dx * k, by + (6 if abs(dx) > 110 else 0), r * k, fill=c)
    return out


def cel06(w, h):
    """Retirement: a sailboat on easy waves under a low sun, gulls overhead."""
    out = frame(w, h, 16, SKY_DARK, 1.4, rx=12)
    base = h - 34
    # The boat and the sun keep to the corners of the foot band, clear of the wording.
    out += path(f"M{f(w-96)},{f(base-14)} A34,34 0 0 1 {f(w-28)},{f(base-14)} Z", fill="#F7D9A8")
    for i in range(4):
        out += waves(28, w - 28, base - 16 + i * 6, amp=3, wl=34 + i * 4, color=[SKY_DARK, SKY, SKY_DARK, SKY][i], width=1.5)
    out += sailboat(58 if w > h else 120, base - 26, 0.72)
    out += gull(w / 2 + 40, 0.09 * h, 1.6) + gull(w / 2 + 84, 0.065 * h, 1.2) + gull(w / 2 + 6, 0.12 * h if w < h else 0.11 * h, 1.0)
    out += gull(80, 0.08 * h, 1.2) + gull(112, 0.06 * h, 0.9)
    return out


def fam01(w, h):
    """Christening: a dove with an olive sprig over soft blue scallops, small stars, drops at the foot."""
    k = band(w, h)
    out = scallop_frame(w, h, 22, SKY_DARK, bump=9, width=1.3)
    out += frame(w, h, 32, SKY, 0.8, rx=4)
    if w < h:
        s = dove_fit(w, h, 1.05)
        x0 = w / 2 - 56 * s
    else:
        s, x0 = 0.84, 44
    top = dove_top(s) + 10 * s
    out += dove(x0, top - 10 * s, s, 1)
    out += g(sprig((0, 0), (12, 4), (26, 4), (42, 0), leaves=5, leaf_len=14, spread=40, stem_w=1.2), x0 + 108 * s, top + 1 * s, s=s, r=14)
    centre = x0 + 54 * s
    stars = ((-130, -10, 6), (-104, 10, 4), (130, 0, 6), (150, -18, 4), (-150, 16, 3.5))
    if w > h:
        # Beside a corner dove the stars trail off towards the middle.
        stars = ((150, -30, 6), (176, -10, 4), (204, -26, 5), (226, -6, 3.5), (120, -44, 4))
    for dx, dy, r in stars:
        out += star(centre + dx * (k if w < h else 1), top + dy * k, r * (k if w < h else 1.2), fill=GOLD_LIGHT, stroke=GOLD, width=0.6)
    by = 0.915 * h
    for i in range(7):
        out += drop(w / 2 + (i - 3) * 24 * k, by + (6 if i % 2 else 0), 1.2 * k, SKY if i % 2 else SKY_DARK)
    return out


def fam02(w, h):
    """Baby: a sleepy crescent moon with stars above and little clouds below, in pastels."""
    k = band(w, h)
    out = frame(w, h, 18, LAVENDER, 1.6, rx=16)
    out += moon(w * 0.76, 0.11 * h, 46 * k)
    rnd = random.Random(5)
    for i in range(11):
        x = 50 + rnd.uniform(0, w * 0.52)
        y = 40 + rnd.uniform(0, 0.12 * h)
        out += star(x, y, rnd.uniform(5, 10) * k, fill=[BUTTER, SKY, BLUSH_LIGHT][i % 3], stroke=GOLD if i % 3 == 0 else None, width=0.5)
    by = h - 62 * k
    out += cloud(84, by, 1.45 * k) + cloud(w - 92, by + 8, 1.6 * k) + cloud(w / 2, by + 14 * k, 1.1 * k)
    out += small_flower(w / 2 - 84 * k, by + 22 * k, 7, BLUSH) + small_flower(w / 2 + 82 * k, by + 20 * k, 7, MINT)
    return out


def fam03(w, h):
    """A six-pointed star in navy and gold over a key-pattern band at top and foot."""
    k = band(w, h)
    out = frame(w, h, 14, NAVY, 2.2)
    for y, flip in ((30, 1), (h - 30, -1)):
        x = 40
        d = ""
        while x + 24 <= w - 40:
            d += (f"M{f(x)},{f(y + 6*flip)} L{f(x)},{f(y - 6*flip)} L{f(x+16)},{f(y - 6*flip)} "
                  f"L{f(x+16)},{f(y + 2*flip)} L{f(x+8)},{f(y + 2*flip)} L{f(x+8)},{f(y - 2*flip)} ")
            x += 24
        out += path(d, stroke=GOLD, width=1.4, cap="square", join="miter")
    out += frame(w, h, 46, NAVY_LIGHT, 0.8)
    cy = 0.135 * h if w < h else 0.172 * h
    rr = 40 * k
    out += circle(w / 2, cy, rr, fill="#EEF1F6", stroke=GOLD_LIGHT, width=1)
    out += hexagram(w / 2, cy, rr * 0.78, NAVY, 3.4)
    out += hexagram(w / 2, cy, rr * 0.78, GOLD_LIGHT, 1.0)
    for dx in (-1, 1):
        out += path(f"M{f(w/2 + dx*(rr+8))},{f(cy)} L{f(w/2 + dx*(rr+90*k))},{f(cy)}", stroke=GOLD, width=1.2)
        out += poly([(w / 2 + dx * (rr + 94 * k), cy - 5), (w / 2 + dx * (rr + 99 * k), cy), (w / 2 + dx * (rr + 94 * k), cy + 5), (w / 2 + dx * (rr + 89 * k), cy)], fill=GOLD)
    out += hexagram(w / 2, h - 72 * k, 12, GOLD, 1.8)
    return out


def fam04(w, h):
    """Engagement: a solitaire ring with sparkles, clusters of blush hearts in the corners."""
    k = band(w, h)
    out = frame(w, h, 18, BLUSH_DARK, 1.2, rx=6)
    out += frame(w, h, 24, BLUSH, 0.7, rx=3)
    top = 0.125 * h
    out += diamond_ring(w / 2, top, 1.55 * k)
    out += sparkle(w / 2 - 48 * k, top - 30 * k, 9) + sparkle(w / 2 + 50 * k, top - 34 * k, 12) + sparkle(w / 2 + 62 * k, top - 4 * k, 5, SILVER)
    for (x, y, a) in ((54, 54, -20), (w - 54, 54, 20), (54, h - 54, -160), (w - 54, h - 54, 160)):
        out += heart(x, y, 34 * k, fill=BLUSH, stroke=BLUSH_DARK, width=0.8, angle=a)
        ox = 30 if x < w / 2 else -30
        oy = 28 if y < h / 2 else -28
        out += heart(x + ox * k, y + oy * 0.25 * k, 16 * k, fill=BLUSH_LIGHT, stroke=BLUSH_DARK, width=0.6, angle=a)
        out += heart(x + ox * 0.25 * k, y + oy * k, 16 * k, fill=BLUSH_LIGHT, stroke=BLUSH_DARK, width=0.6, angle=a)
    by = h - 46
    for i in range(-4, 5):
        x = w / 2 + i * 22 * k
        if i == 0:
            out += sparkle(x, by, 9 * k, GOLD)
        elif i % 2:
            out += circle(x, by, 2.6, fill=BLUSH_DARK)
        else:
            out += sparkle(x, by, 6 * k, BLUSH_DARK if abs(i) == 2 else GOLD)
    return out


def fam05(w, h):
    """Shower: an umbrella with hearts and rain drops falling on both sides, a row of hearts below."""
    k = band(w, h)
    out = frame(w, h, 18, SKY_DARK, 1.2)
    out += dotted_frame(w, h, 26, SKY, 1.2, 9)
    top = 0.11 * h
    out += umbrella(w / 2, top + 18 * k, 1.1 * k)
    rnd = random.Random(11)
    placed = []
    reach = 64 * k
    while len(placed) < 16:
        x = rnd.uniform(44, w - 44)
        y = rnd.uniform(42, 0.2 * h - 12)
        if abs(x - w / 2) < reach + 12 and y > top - 50 * k:
            continue  # under or against the umbrella
        if any(math.hypot(x - px, y - py) < 30 for px, py in placed):
            continue
        placed.append((x, y))
    for i, (x, y) in enumerate(placed):
        if i % 3 == 0:
            out += heart(x, y, 13 * k, fill=BLUSH)
        else:
            out += drop(x, y, 1.1 * k, SKY)
    by = h - 54 * k
    for i in range(9):
        out += heart(w / 2 + (i - 4) * 30 * k, by + (5 if i % 2 else -5) * k, (14 if i % 2 else 18) * k,
                     fill=[BLUSH, SKY, BLUSH_LIGHT][i % 3])
    return out


def fam06(w, h):
    """A daisy chain round the card with a butter-yellow ribbon bow at the top."""
    inset = 34
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    perimeter = 2 * (x1 - x0) + 2 * (y1 - y0)
    n = int(perimeter / 34)
    pts = []
    for i in range(n):
        d = perimeter * i / n
        if d < x1 - x0:
            p = (x0 + d, y0)
        elif d < (x1 - x0) + (y1 - y0):
            p = (x1, y0 + d - (x1 - x0))
        elif d < 2 * (x1 - x0) + (y1 - y0):
            p = (x1 - (d - (x1 - x0) - (y1 - y0)), y1)
        else:
            p = (x0, y1 - (d - 2 * (x1 - x0) - (y1 - y0)))
        pts.append(p)
    out = rect(x0, y0, x1 - x0, y1 - y0, stroke=SAGE, width=1.4)
    for i, (x, y) in enumerate(pts):
        out += leaf(x, y, 45 + i * 67, 15, SAGE, None)
    for i, (x, y) in enumerate(pts):
        if abs(x - w / 2) < 44 and y < h / 2:
            continue
        if i % 2 == 0:
            out += daisy(x, y, 13 if i % 4 == 0 else 10)
        else:
            out += small_flower(x, y, 6, BLUSH_LIGHT if i % 3 else SKY)
    out += bow(w / 2, inset, 1.0, BUTTER, GOLD)
    return out


def rem01(w, h):
    """Dove of peace carrying an olive branch; silver grey double frame."""
    k = band(w, h)
    out = double_frame(w, h, 18, 6, SILVER, outer=1.6, inner=0.7)
    if w < h:
        s = dove_fit(w, h, 1.05)
        x0 = w / 2 - 60 * s
    else:
        # A landscape card has room for a larger dove in its top corner.
        s, x0 = 0.8, 40
    top = dove_top(s) + 10 * s
    out += dove(x0, top - 10 * s, s, 1)
    out += olive_branch(x0 + 104 * s, top + 2 * s, 0.8 * s, 22)
    by = 0.92 * h
    out += path(f"M{f(w/2-90)},{f(by)} L{f(w/2-14)},{f(by)} M{f(w/2+14)},{f(by)} L{f(w/2+90)},{f(by)}", stroke=SILVER, width=1)
    out += poly([(w / 2, by - 6), (w / 2 + 6, by), (w / 2, by + 6), (w / 2 - 6, by)], fill=SILVER_DARK)
    return out


def rem02(w, h):
    """White lilies and a bud on a tall stem rising from the lower corner, a spray in the upper corner; thin navy frame."""
    k = band(w, h)
    out = frame(w, h, 20, NAVY, 1.2)
    out += frame(w, h, 26, SILVER_LIGHT, 0.6)
    # The stem climbs the left border and the flowers keep to the foot band, clear of the wording.
    x, y = 40, h - 40
    tip = y - (230 if w < h else 170)
    out += sprig((x, y + 10), (x - 4, y - 60), (x + 6, (y + tip) / 2), (x + 2, tip),
                 leaves=6, leaf_len=26, spread=22, leaf_width=0.26, stem_w=2.0)
    out += bud(x + 2, tip, 9, 4, WHITE, SILVER_DARK)
    out += leaf(x + 2, y + 4, -64, 70 * k, SAGE, SAGE_LIGHT, 0.24) + leaf(x + 6, y + 4, -24, 80 * k, SAGE_LIGHT, SAGE, 0.22)
    out += leaf(x + 6, y + 4, -8, 60 * k, SAGE, SAGE_LIGHT, 0.22)
    ls = 0.72 if w < h else 0.55
    out += lily(x + 40 * ls + 6, y - 10, ls, -5)
    out += lily(x + 110 * ls + 10, y - 2, ls * 0.8, 25)
    out += bud(x + 150 * ls + 14, y + 2, 8 * ls / 0.72, 70, WHITE, SILVER_DARK)
    tx, ty = w - 64, 66
    out += leaf(tx, ty, 130, 54 * k, SAGE, SAGE_LIGHT, 0.24) + leaf(tx, ty, -160, 48 * k, SAGE_LIGHT, SAGE, 0.24)
    out += bud(tx - 40 * k, ty + 34 * k, 9 * k, -130, WHITE, SILVER_DARK)
    out += lily(tx, ty, 0.75 * k, 30)
    return out


def rem03(w, h):
    """A single lit candle between sprigs of olive; grey double frame with corner marks."""
    k = band(w, h)
    out = double_frame(w, h, 16, 6, SILVER_DARK, outer=1.4, inner=0.6, rx=6)
    s = 0.72 if w < h else 0.48
    cx, cy = w / 2, h - 24 - 48 * s
    out += olive_branch(cx - 30 * s, cy + 42 * s, 0.9 * s, 8, mirror=True) + olive_branch(cx + 30 * s, cy + 42 * s, 0.9 * s, -8)
    out += candle(cx, cy, s)
    out += corner_brackets(w, h, 30, 30, SILVER, 1.2)
    out += path(f"M{f(w/2-60)},{f(0.08*h)} L{f(w/2-10)},{f(0.08*h)} M{f(w/2+10)},{f(0.08*h)} L{f(w/2+60)},{f(0.08*h)}", stroke=SILVER, width=1)
    out += circle(w / 2, 0.08 * h, 3.5, fill=SILVER_DARK)
    return out


def rem04(w, h):
    """Olive branches meeting at the top and the foot, in soft sage."""
    k = band(w, h)
    out = frame(w, h, 18, SAGE_DARK, 1.0)
    top = 0.09 * h
    out += olive_branch(w / 2 - 4, top + 4, 1.55 * k, 4, mirror=True)
    out += olive_branch(w / 2 + 4, top + 4, 1.55 * k, -4)
    by = h - 0.09 * h
    out += olive_branch(w / 2 - 4, by, 1.25 * k, -4, mirror=True, flip=True)
    out += olive_branch(w / 2 + 4, by, 1.25 * k, 4, flip=True)
    out += circle(w / 2, top + 4, 4, fill=SAGE_DARK) + circle(w / 2, by, 3.5, fill=SAGE_DARK)
    return out


def rem05(w, h):
    """Forget-me-nots with small leaves in all four corners."""
    k = band(w, h)
    out = frame(w, h, 20, SKY_DARK, 1.0, rx=4)
    for (cx, cy, sx, sy) in ((30, 30, 1, 1), (w - 30, 30, -1, 1), (30, h - 30, 1, -1), (w - 30, h - 30, -1, -1)):
        c = ""
        c += sprig((0, 0), (30, 6), (60, 10), (100, 6), leaves=5, leaf_len=18, spread=45, stem_w=1.2, tip=False)
        c += sprig((0, 0), (6, 30), (10, 60), (6, 100), leaves=5, leaf_len=18, spread=45, stem_w=1.2, tip=False)
        for (fx, fy, r) in ((12, 12, 12), (36, 10, 9.5), (10, 36, 9.5), (32, 32, 8), (58, 12, 7), (12, 58, 7),
                            (82, 8, 5.5), (8, 82, 5.5), (54, 34, 5), (34, 54, 5)):
            c += forget_me_not(fx, fy, r)
        out += g(c, cx, cy, sx=sx * 1.15 * k, sy=sy * 1.15 * k)
    return out


def rem06(w, h):
    """A weeping willow branch from the top corner, its longest strands down the side; a few leaves drifting and a quiet butterfly."""
    out = frame(w, h, 18, SILVER, 1.2)
    bx, by = w - 22, 26
    curve = ((bx, by), (bx - 70, by + 34), (bx - 180, by + 14), (bx - 290, by + 56))
    out += path(f"M{f(bx)},{f(by)} C{f(curve[1][0])},{f(curve[1][1])} {f(curve[2][0])},{f(curve[2][1])} {f(curve[3][0])},{f(curve[3][1])}",
                stroke=SILVER_DARK, width=2.8)
    twig = ((bx - 110, by + 26), (bx - 140, by + 50), (bx - 170, by + 60), (bx - 200, by + 66))
    out += path(f"M{f(twig[0][0])},{f(twig[0][1])} C{f(twig[1][0])},{f(twig[1][1])} {f(twig[2][0])},{f(twig[2][1])} {f(twig[3][0])},{f(twig[3][1])}",
                stroke=SILVER_DARK, width=1.6)
    rnd = random.Random(9)
    strands = []
    for i in range(15):
        t = 0.04 + i * 0.064
        strands.append(bezier(*curve, t))
    for i in range(4):
        strands.append(bezier(*twig, 0.25 + i * 0.25))
    for i, (px, py) in enumerate(strands):
        # Only the strands over the side band may hang low; the others stop above the wording.
        side = px > 0.9 * w
        deepest = 0.62 * h if side else 0.2 * h - 6
        ln = min(deepest - py, rnd.uniform(0.5, 1.0) * (0.5 * h if side else 0.2 * h))
        if ln > 20:
            out += willow_strand(px, py, ln, rnd.uniform(-10, 8), SAGE if i % 2 else SAGE_LIGHT)
    for i in range(7):
        t = i / 6
        x = 50 + t * w * 0.3 + rnd.uniform(-8, 8)
        y = h - 44 - math.sin(t * math.pi) * 0.04 * h + rnd.uniform(-4, 4)
        out += leaf(x, y, rnd.uniform(0, 360), 16, SAGE_LIGHT if i % 2 else SAGE, None, 0.28)
    out += butterfly(w - 84, h - 66, 0.8, SILVER_LIGHT, SILVER_DARK, -10)
    return out


DESIGNS = {
    "ELG01": elg01, "ELG02": elg02, "ELG03": elg03, "ELG04": elg04, "ELG05": elg05, "ELG06": elg06,
    "WED01": wed01, "WED02": wed02, "WED03": wed03, "WED04": wed04, "WED05": wed05, "WED06": wed06,
    "CEL01": cel01, "CEL02": cel02, "CEL03": cel03, "CEL04": cel04, "CEL05": cel05, "CEL06": cel06,
    "FAM01": fam01, "FAM02": fam02, "FAM03": fam03, "FAM04": fam04, "FAM05": fam05, "FAM06": fam06,
    "REM01": rem01, "REM02": rem02, "REM03": rem03, "REM04": rem04, "REM05": rem05, "REM06": rem06,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    # Custom paper sets name "BLANK.WMF" as their sample picture: plain white paper.
    with open(os.path.join(OUT, "BLANK.svg"), "w", encoding="utf-8") as out:
        out.write(svg(500, 700, rect(0, 0, 500, 700, fill=WHITE),
                      "The sample picture of a custom paper: plain white paper."))
    for code, fn in DESIGNS.items():
        if only and code not in only:
            continue
        for shape, (w, h) in (("P", (500, 700)), ("L", (700, 500))):
            with open(os.path.join(OUT, f"{code}{shape}.svg"), "w", encoding="utf-8") as out:
                out.write(svg(w, h, fn(w, h), fn.__doc__.strip()))


if __name__ == "__main__":
    main()
