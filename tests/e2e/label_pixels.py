#!/usr/bin/python3
"""Whether the captions of a window's labels show whole, read from the window's
pixels on the X server.

  label_pixels.py SECONDS WINDOW TOP,HEIGHT ...

Each TOP,HEIGHT is the band of rows (window pixels) of one label whose caption
ends in a colon and has a control beside it on the right. In each band the
control is the first column whose every pixel differs from the background (its
frame); left of it the caption's last column of ink must be its colon's (two
dots one above the other, nothing tall), with at least two columns of
background before the control. A caption cut by the control ends in part of a letter instead, or
runs into it. Looks again for up to SECONDS while any band fails (the window may
still be painting); prints each band's findings; exits 1 when one fails."""
import sys
import time

from Xlib import X, display

INK = 48  # the least difference from the background, in any channel, that counts as ink


def band_findings(pixel, width, top, height):
    background = pixel(1, top + height // 2)

    def ink(x, y):
        return max(abs(a - b) for a, b in zip(pixel(x, y), background)) >= INK

    rows = range(top, top + height)
    field = next((x for x in range(width) if all(ink(x, y) for y in rows)), None)
    if field is None:
        return False, "no control beside the caption"
    columns = [x for x in range(field) if any(ink(x, y) for y in rows)]
    if not columns:
        return False, f"no caption left of the control at {field}"
    last = columns[-1]
    if field - last - 1 < 2:
        return False, f"the caption runs into the control at {field} (ink at {last})"
    inked = [y for y in rows if ink(last, y)]
    runs = []
    for y in inked:
        if runs and runs[-1][1] == y - 1:
            runs[-1][1] = y
        else:
            runs.append([y, y])
    tallest = max(b - a + 1 for a, b in runs)
    dots = len(runs) == 2 and tallest <= max(3, height // 4) and runs[1][0] - runs[0][1] > 1
    text = f"caption {columns[0]}..{last}, control at {field}, its last column's ink in rows {runs}"
    return dots, text if dots else text + ": not a whole colon"


def check(d, window, bands):
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    data, stride = image.data, geometry.width * 4

    def pixel(x, y):
        i = y * stride + x * 4
        return data[i + 2], data[i + 1], data[i]  # BGRX

    return [band_findings(pixel, geometry.width, top, height) for top, height in bands]


def main():
    seconds, window_id = float(sys.argv[1]), int(sys.argv[2], 0)
    bands = [tuple(int(v) for v in band.split(",")) for band in sys.argv[3:]]
    d = display.Display()
    window = d.create_resource_object("window", window_id)
    deadline = time.monotonic() + seconds
    while True:
        findings = check(d, window, bands)
        if all(ok for ok, _ in findings) or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    for (top, height), (ok, text) in zip(bands, findings):
        print(f"rows {top}..{top + height - 1}: {'ok' if ok else 'FAIL'}: {text}")
    sys.exit(0 if all(ok for ok, _ in findings) else 1)


main()
