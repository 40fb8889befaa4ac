#!/usr/bin/env python3
"""Writes the program's icon as PNG files of the hicolor sizes: a page with segment lines."""
import struct
import sys
import zlib
from pathlib import Path


def pixel(size, x, y):
    margin = size // 8
    fold = size // 4
    left, right, top, bottom = margin + size // 16, size - margin - size // 16, margin, size - margin
    inside = left <= x < right and top <= y < bottom and not (x >= right - fold and y < top + fold - (right - x))
    if not inside:
        return (0, 0, 0, 0)
    edge = max(1, size // 32)
    if x < left + edge or x >= right - edge or y < top + edge or y >= bottom - edge:
        return (40, 70, 120, 255)
    rows = range(top + size // 5, bottom - size // 10, max(3, size // 9))
    for row in rows:
        if row <= y < row + max(1, size // 24) and left + size // 8 <= x < right - size // 8 - (row % 3) * size // 16:
            return (30, 110, 190, 255)
    return (250, 250, 246, 255)


def png(size):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(size, x, y)) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1])
    for size in (16, 32, 48, 64, 128, 256):
        folder = out / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "vellumar.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
