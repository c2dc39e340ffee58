"""Writes pictures as Radiance HDR files (RGBE, run-length encoded scanlines),
the format of the game's high-dynamic-range interface pictures.

A pixel is three linear-light values sharing one exponent byte. The colours
of a Canvas are sRGB bytes; from_canvas() turns them into linear light, so
the HDR picture shows what the PNG one shows. Rows that repeat are encoded
once, which keeps enlarged blocky pictures fast to write.
"""

import math

_HEADER = b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n"
_MIN_RUN = 4  # shorter runs cost more as runs than as literal bytes


def linear(byte):
    """The linear-light value of an sRGB byte."""
    v = byte / 255
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def rgbe(r, g, b):
    """Four bytes for one linear RGB pixel."""
    top = max(r, g, b)
    if top < 1e-32:
        return bytes(4)
    mantissa, exponent = math.frexp(top)
    scale = mantissa * 256 / top
    return bytes((min(255, int(r * scale)), min(255, int(g * scale)), min(255, int(b * scale)), exponent + 128))


def _channel(values):
    """The run-length code of one channel of one scanline: a count byte
    above 128 repeats the next byte count-128 times, one of 128 or below
    is followed by that many literal bytes."""
    out = bytearray()
    i, n = 0, len(values)
    while i < n:
        run = 1
        while i + run < n and run < 127 and values[i + run] == values[i]:
            run += 1
        if run >= _MIN_RUN:
            out += bytes((128 + run, values[i]))
            i += run
            continue
        start = i
        # Literal bytes up to the next run worth encoding as one.
        while i < n and i - start < 128:
            ahead = 1
            while i + ahead < n and ahead < _MIN_RUN and values[i + ahead] == values[i]:
                ahead += 1
            if ahead >= _MIN_RUN:
                break
            i += 1
        out.append(i - start)
        out += values[start:i]
    return bytes(out)


def encode_rows(width, rows):
    """An HDR file of scanlines given as bytes of width RGBE pixels each, top row first."""
    if not 8 <= width < 32768:
        raise ValueError(f"run-length encoded scanlines must be 8 to 32767 pixels wide, not {width}")
    out = bytearray(_HEADER + f"-Y {len(rows)} +X {width}\n".encode())
    done = {}
    for row in rows:
        if len(row) != width * 4:
            raise ValueError(f"a scanline of {len(row)} bytes does not hold {width} RGBE pixels")
        code = done.get(row)
        if code is None:
            code = bytes((2, 2, width >> 8, width & 255)) + b"".join(_channel(row[c::4]) for c in range(4))
            done[row] = code
        out += code
    return bytes(out)


def from_canvas(canvas, exposure=1.0):
    """The canvas as an HDR file in linear light times exposure; alpha is
    dropped, as the format has none."""
    stride = canvas.width * 4
    pixels = {}

    def pixel(rgba):
        if rgba not in pixels:
            pixels[rgba] = rgbe(*(linear(v) * exposure for v in rgba[:3]))
        return pixels[rgba]

    rows, converted = [], {}
    for y in range(canvas.height):
        source = bytes(canvas.data[y * stride:(y + 1) * stride])
        if source not in converted:
            converted[source] = b"".join(pixel(source[i:i + 4]) for i in range(0, stride, 4))
        rows.append(converted[source])
    return encode_rows(canvas.width, rows)

