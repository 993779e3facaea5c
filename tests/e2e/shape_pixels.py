#!/usr/bin/python3
"""A window's X shapes against its pixels on the screen, all in the X server's
pixels, for the end-to-end tests of a scaled window.

  shape_pixels.py [--screen PNG] COMMAND ...
      The screen's pixels are read from the X server, or with --screen from a
      shot of the whole screen that the compositor took (under a Wayland
      compositor XWayland's root window holds no picture of its windows).

  shape_pixels.py shapes SECONDS WINDOW BENEATH [X,Y ...]
      The pixels seen are those of the window's rectangle on the screen that
      are not BENEATH ("r,g,b"), the one colour of a plain window lying
      beneath it. They must be exactly the pixels of the bounding shape and of
      the input shape, none of them pure white, and hold each X,Y given
      (window coordinates). A window with an alpha channel (depth 32), whose
      white a compositor leaves see-through, may keep the whole window as its
      bounding shape; its own pixels, read from the X server, must then be
      opaque on the input shape and fully transparent elsewhere: a pixel half
      see-through shows blended with what lies beneath it, whether the
      pointer there reaches the window or passes. Looks again for up to
      SECONDS while they do not (the window may still be taking its look).
      Prints the counts; exits 1 when anything differs.

  shape_pixels.py whole WINDOW
      Exits 1 when a bounding shape cuts the window (where the compositor
      draws its alpha channel, it cuts nothing).

  shape_pixels.py picture WINDOW BENEATH BMP RATIO LEFT TOP [X Y]
      The picture BMP drawn in the window with its top-left corner at layout
      pixel LEFT,TOP (device pixel round(LEFT * RATIO), halves up), scaled by
      nearest neighbour: source pixel x covers the device pixels from
      round(x * RATIO) to round((x + 1) * RATIO) after that corner, each of its
      own colour, or of BENEATH where the source is white (BENEATH "any":
      white source pixels are not looked at). With X Y, WINDOW is a screen
      (root) and the window's top-left device pixel lies at X, Y of it.
      Prints the number of pixels that differ; exits 1 when any does.
"""
import math
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import shape


SCREEN_SHOT = None  # the path given with --screen


def screen_part(d, left, top, width, height):
    """{(x, y): (r, g, b)} of a rectangle of the screen, x and y from 0."""
    pixels = {}
    if SCREEN_SHOT:
        crop = f"{width}x{height}+{left}+{top}"
        raw = subprocess.run(["convert", SCREEN_SHOT, "-alpha", "off", "-crop", crop, "+repage", "-depth", "8",
                              "rgb:-"], check=True, capture_output=True).stdout
        for y in range(height):
            for x in range(width):
                i = 3 * (y * width + x)
                pixels[(x, y)] = tuple(raw[i : i + 3])
        return pixels
    image = d.screen().root.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    stride = len(data) // height
    for y in range(height):
        for x in range(width):
            b, g, r = data[y * stride + 4 * x : y * stride + 4 * x + 3]
            pixels[(x, y)] = (r, g, b)
    return pixels


def window_pixels(d, window, part=None):
    """(width, height, {(x, y): (r, g, b)}) of the window's rectangle on the
    screen, or of the part (x, y, width, height) of it given."""
    root = d.screen().root
    origin = root.translate_coords(window, 0, 0)
    if part is None:
        geometry = window.get_geometry()
        part = (0, 0, geometry.width, geometry.height)
    left, top, width, height = part
    found = screen_part(d, origin.x + left, origin.y + top, width, height)
    pixels = {(left + x, top + y): c for (x, y), c in found.items()}
    return width, height, pixels


def shape_points(window, kind, width, height):
    points = set()
    for rect in window.shape_get_rectangles(kind).rectangles:
        for y in range(max(rect.y, 0), min(rect.y + rect.height, height)):
            for x in range(max(rect.x, 0), min(rect.x + rect.width, width)):
                points.add((x, y))
    return points


def window_alpha(window, width, height):
    """{(x, y): alpha} of the window's own pixels (a window with an alpha channel)."""
    data = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF).data
    stride = len(data) // height
    return {(x, y): data[y * stride + 4 * x + 3] for y in range(height) for x in range(width)}


def colour(text):
    return tuple(int(v) for v in text.split(","))


def shapes(d, window, beneath, required):
    width, height, pixels = window_pixels(d, window)
    seen = {p for p, c in pixels.items() if c != beneath}
    white = [p for p in seen if pixels[p] == (255, 255, 255)]
    bounding = shape_points(window, shape.SK.Bounding, width, height)
    taking = shape_points(window, shape.SK.Input, width, height)
    missing = [p for p in required if p not in seen]
    drawn_with_alpha = window.get_geometry().depth == 32
    alpha = window_alpha(window, width, height) if drawn_with_alpha else {}
    half = {p for p, a in alpha.items() if 0 < a < 255}
    opaque = {p for p, a in alpha.items() if a == 255} if drawn_with_alpha else taking
    print(
        f"window {width}x{height}: seen {len(seen)}, bounding shape {len(bounding)}, "
        f"input shape {len(taking)}; seen but not in the input shape "
        f"{len(seen - taking)}, in it but not seen {len(taking - seen)}, "
        f"bounding shape unlike the input shape {len(bounding ^ taking)}, "
        f"pure white seen {len(white)}, required points not seen {missing}"
    )
    if drawn_with_alpha:
        print(f"  own pixels: half see-through {len(half)}, opaque but not in the input shape "
              f"{len(opaque - taking)}, in it but not opaque {len(taking - opaque)}")
    for name, points in (("seen, not taking", seen - taking), ("taking, not seen", taking - seen),
                         ("half see-through", half)):
        if points:
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            sample = [(p, pixels[p]) for p in sorted(points)[:4]]
            print(f"  {name}: within x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}; {sample}")
    whole = {(x, y) for x in range(width) for y in range(height)}
    drawn_by_alpha = drawn_with_alpha and bounding == whole
    return (seen and seen == taking and (bounding == taking or drawn_by_alpha) and not white
            and not missing and not half and opaque == taking)


def picture(d, window, beneath, bmp, ratio, left, top, origin=(0, 0)):
    size = subprocess.run(["identify", "-format", "%w %h", bmp], check=True, capture_output=True)
    source_width, source_height = (int(v) for v in size.stdout.split())
    raw = subprocess.run(["convert", bmp, "-depth", "8", "rgb:-"], check=True, capture_output=True)
    source = raw.stdout

    def edge(v):
        return math.floor(v * ratio + 0.5)

    part = (origin[0] + edge(left), origin[1] + edge(top), edge(source_width), edge(source_height))
    _, _, pixels = window_pixels(d, window, part)

    wrong = []
    for sy in range(source_height):
        for sx in range(source_width):
            i = 3 * (sy * source_width + sx)
            want = tuple(source[i : i + 3])
            if want == (255, 255, 255):
                if beneath is None:
                    continue
                want = beneath
            for y in range(edge(top) + edge(sy), edge(top) + edge(sy + 1)):
                for x in range(edge(left) + edge(sx), edge(left) + edge(sx + 1)):
                    seen = pixels[(origin[0] + x, origin[1] + y)]
                    if seen != want:
                        wrong.append(((x, y), seen, want))
    print(f"picture {source_width}x{source_height} at {ratio}: {len(wrong)} device pixels differ "
          f"{wrong[:5]}")
    return not wrong


def main():
    global SCREEN_SHOT
    if sys.argv[1] == "--screen":
        SCREEN_SHOT = sys.argv[2]
        del sys.argv[1:3]
    d = display.Display()
    what = sys.argv[1]
    if what == "shapes":
        deadline = time.monotonic() + float(sys.argv[2])
        window = d.create_resource_object("window", int(sys.argv[3], 0))
        beneath = colour(sys.argv[4])
        required = [colour(p) for p in sys.argv[5:]]
        while not (ok := shapes(d, window, beneath, required)) and time.monotonic() < deadline:
            time.sleep(0.5)
    elif what == "whole":
        window = d.create_resource_object("window", int(sys.argv[2], 0))
        ok = not window.shape_query_extents().bounding_shaped
    else:
        window = d.create_resource_object("window", int(sys.argv[2], 0))
        beneath = None if sys.argv[3] == "any" else colour(sys.argv[3])
        origin = (int(sys.argv[8]), int(sys.argv[9])) if len(sys.argv) > 9 else (0, 0)
        ok = picture(d, window, beneath, sys.argv[4], float(sys.argv[5]), int(sys.argv[6]),
                     int(sys.argv[7]), origin)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
