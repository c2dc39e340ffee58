"""Writing a generated file whole or not at all.

The bytes go to a temporary file beside the target, which is renamed over
it only once complete, so a failed or interrupted run never leaves a
truncated asset or package behind.
"""

import os
import tempfile


def write_atomically(path, data):
    fd, temp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".tmp-")
    try:
        with os.fdopen(fd, "wb") as handle:
            handle.write(data)
        os.chmod(temp, 0o644)
        os.replace(temp, path)
    except BaseException:
        if os.path.exists(temp):
            os.unlink(temp)
        raise
