"""The installer's rows of `make bench` (compare.py):

  first install of 200 MB in 2,000 files   against `unzip` of the same package
                                           followed by a sync of its file
                                           system (syncfs), as the installer
                                           syncs its staged files
  replacing that install                   against the same
  reinstall of an add-on of 1,000 packs    against the first install of it, and
                                           against that and an `rm -rf` of the
                                           old copies, which a reinstall removes

Every figure is the median of several runs, each pair measured alternately;
the installer's tree is compared with unzip's, byte for byte.
"""

import ctypes
import filecmp
import json
import os
import shutil
import statistics
import subprocess
import time
import zipfile

MIB = 1024 * 1024
LIBC = ctypes.CDLL(None, use_errno=True)


def syncfs(folder):
    fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        if LIBC.syncfs(fd) != 0:
            raise OSError(ctypes.get_errno(), "syncfs " + folder)
    finally:
        os.close(fd)


def manifest(name, uuid, kind="resources"):
    module = "%08x-1111-4111-8111-%012x" % (int(uuid[:8], 16), int(uuid[-12:], 16))
    return json.dumps({"format_version": 2,
                       "header": {"name": name, "uuid": uuid, "version": [1, 0, 0]},
                       "modules": [{"type": kind, "uuid": module, "version": [1, 0, 0]}]})


def make_large_package(path, files=2000, megabytes=200):
    """One pack of `files` files and `megabytes` MB unpacked: every other
    file random bytes (as pictures are, they do not pack down), the rest
    text (as JSON is, it packs about tenfold)."""
    size = megabytes * MIB // files
    text = b"".join(b'{"minecraft:texture_%d": {"textures": "textures/blocks/stone_%d"}},\n' % (i, i)
                    for i in range(4000))
    text = (text * (size // len(text) + 1))[:size]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        package.writestr("manifest.json", manifest("Large", "1a000000-0000-4000-8000-000000000001"))
        for i in range(files - 1):
            data = os.urandom(size) if i % 2 == 0 else text
            package.writestr("textures/set%02d/f%04d.bin" % (i // 100, i), data)


def make_many_packs(path, packs=1000):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as addon:
        for i in range(packs):
            uuid = "%08x-0000-4000-8000-%012x" % (i + 1, i + 1)
            addon.writestr("p%04d/manifest.json" % i, manifest("pack.name", uuid))
            addon.writestr("p%04d/texts/en_US.lang" % i, "pack.name=Pack %d\n" % i)
            addon.writestr("p%04d/textures/terrain_texture.json" % i, '{"texture_name": "atlas.terrain %d"}' % i)


def timed(argv):
    start = time.monotonic()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def same_tree(a, b):
    compared = filecmp.dircmp(a, b)
    if compared.left_only or compared.right_only or compared.funny_files:
        return False
    if filecmp.cmpfiles(a, b, compared.common_files, shallow=False)[1:] != ([], []):
        return False
    return all(same_tree(os.path.join(a, sub), os.path.join(b, sub)) for sub in compared.common_dirs)


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    # What earlier runs left dirty is written out before the clock starts.
    os.sync()


def install_rows(build, source, work):
    addons = os.path.join(build, "addons")
    settings = os.path.join(work, "install-settings.toml")
    open(settings, "w").close()
    game = os.path.join(work, "install-game")

    def install(package):
        return timed([addons, "install", "--config", settings, "--game", game, package])

    large = os.path.join(work, "large.mcpack")
    make_large_package(large)
    unpacked = os.path.join(work, "unzipped")
    unzips, firsts, replaces = [], [], []
    for _ in range(5):
        fresh(unpacked)
        start = time.monotonic()
        subprocess.run(["unzip", "-q", "-o", large, "-d", unpacked], check=True)
        syncfs(unpacked)
        unzips.append(time.monotonic() - start)
        fresh(game)
        firsts.append(install(large))
        os.sync()
        replaces.append(install(large))
    same = same_tree(unpacked, os.path.join(game, "resource_packs", "Large"))
    unzip = statistics.median(unzips)
    first, replace = statistics.median(firsts), statistics.median(replaces)
    remark = "" if same else "THE INSTALLED FILES DIFFER FROM UNZIP'S"
    rows = [
        ("install 200 MB in 2,000 files, first", f"{first * 1000:.0f} ms", f"unzip + syncfs {unzip * 1000:.0f} ms",
         f"{first / unzip:.2f}x", "<= 1.0x", remark),
        ("install 200 MB in 2,000 files, replacing", f"{replace * 1000:.0f} ms",
         f"unzip + syncfs {unzip * 1000:.0f} ms", f"{replace / unzip:.2f}x", "<= 1.2x", remark),
    ]
    shutil.rmtree(unpacked, ignore_errors=True)
    os.remove(large)

    many = os.path.join(work, "many.mcaddon")
    make_many_packs(many)
    firsts, agains, removals = [], [], []
    copies = os.path.join(work, "old-copies")
    for _ in range(3):
        fresh(game)
        firsts.append(install(many))
        os.sync()
        agains.append(install(many))
        # What a reinstall adds to a first install is the removal of the old
        # copies: `rm -rf` of as many, on the same file system.
        shutil.rmtree(copies, ignore_errors=True)
        shutil.copytree(os.path.join(game, "resource_packs"), copies)
        os.sync()
        removals.append(timed(["rm", "-rf", copies]))
    installed = len(os.listdir(os.path.join(game, "resource_packs")))
    first, again, removal = statistics.median(firsts), statistics.median(agains), statistics.median(removals)
    rows.append(("reinstall of 1,000 packs", f"{again * 1000:.0f} ms",
                 f"their first install {first * 1000:.0f} ms; + rm -rf of the old copies {(first + removal) * 1000:.0f} ms",
                 f"{again / first:.2f}x; {again / (first + removal):.2f}x", "about 1x first + rm -rf (linear)",
                 "" if installed == 1000 else f"{installed} PACK FOLDERS, NOT 1000"))
    shutil.rmtree(game, ignore_errors=True)
    os.remove(many)
    return rows
