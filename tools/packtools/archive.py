"""Deterministic zip archives: the same entries always give the same bytes.

Entries are sorted by name and carry a fixed time stamp, fixed Unix
permissions and the same compression level, so nothing of the machine or
the moment of the build leaks into the package. The deflate output itself
comes from zlib, whose output for a given level has not changed in years.
"""

import io
import zipfile

ZIP_TIME = (2024, 1, 1, 0, 0, 0)
FILE_MODE = 0o100644
LEVEL = 9


def zip_bytes(entries):
    """A zip of {name: bytes}; names use "/" and name files only."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = FILE_MODE << 16
            archive.writestr(info, entries[name], compresslevel=LEVEL)
    return buffer.getvalue()
