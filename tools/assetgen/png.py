"""Writes RGBA pictures as PNG files.

Only the standard library is used. Rows that repeat the previous row are
stored with the "Up" filter (all zero bytes), which is what makes the blocky,
upscaled pictures compress to a small size; other rows are stored unfiltered.
"""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind: bytes, data: bytes) -> bytes:
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def encode_rgba(width: int, height: int, pixels: bytes) -> bytes:
    """Encodes width x height RGBA pixels (row-major, 4 bytes each)."""
    if width <= 0 or height <= 0:
        raise ValueError(f"picture size {width}x{height} is empty")
    stride = width * 4
    if len(pixels) != stride * height:
        raise ValueError(f"{len(pixels)} pixel bytes do not make a {width}x{height} RGBA picture")
    zero_row = bytes(stride)
    rows = []
    previous = None
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        if row == previous:
            rows.append(b"\x02" + zero_row)
        else:
            rows.append(b"\x00" + row)
        previous = row
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    idat = zlib.compress(b"".join(rows), 9)
    return PNG_SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", idat) + _chunk(b"IEND", b"")
