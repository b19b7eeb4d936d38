#!/usr/bin/env python3
"""Draws the plug-in's icon (src/resources/qvt.ico): a 32 x 32 and a 16 x 16 image of a light
yellow card with three statistics bars, one of them a lit lamp colour. Run it again after a
change and commit the .ico."""
import struct
import sys

YELLOW = (255, 250, 198)
BORDER = (120, 100, 40)
BARS = [(0, 170, 0), (255, 0, 255), (0, 120, 215)]


def image(size):
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    m = max(1, size // 16)  # margin
    for y in range(m, size - m):
        for x in range(m, size - m):
            edge = x in (m, size - m - 1) or y in (m, size - m - 1)
            px[y][x] = (*(BORDER if edge else YELLOW), 255)
    inner = size - 4 * m
    bar_w = max(2, inner // 5)
    heights = [0.45, 0.8, 0.6]
    for i, (colour, h) in enumerate(zip(BARS, heights)):
        x0 = 2 * m + (i * 2 + 1) * inner // 7 - bar_w // 2 + m
        top = size - 2 * m - 1 - int((size - 4 * m) * h)
        for y in range(top, size - 2 * m - 1):
            for x in range(x0, min(x0 + bar_w, size - 2 * m)):
                px[y][x] = (*colour, 255)
    # BMP rows bottom-up, BGRA, then the AND mask (all zero: alpha decides).
    data = bytearray(struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0))
    for row in reversed(px):
        for r, g, b, a in row:
            data += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    data += bytes(mask_row * size)
    return bytes(data)


def main(path):
    images = [(32, image(32)), (16, image(16))]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'src/resources/qvt.ico')
