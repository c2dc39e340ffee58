#!/usr/bin/env python3
"""Runs the benchmarks of the player and prints each measured row next to
its baseline, measured in the same run, as a ratio:

  export of an add-on package (1, 16, 256 MB)  against `cp` of the same file
                                               (and `cp` followed by fsync),
                                               without cp's process start
  peak memory of the export                    against its bound
  longest frame while the export runs          against a 60 Hz frame
  longest frame of an export of 256 MB and     against a 60 Hz frame
    about 1 GiB: fresh, replacing an earlier
    copy, and of a package that is refused
  cold start to the first frame in the window  against a plain SDL window of
                                               the same size and renderer
  resident memory of the window at home after  against the same plain window
  30 s of idling
  one idle frame of the main scene             against an empty world's frame
  a 60-second scenario                         against 60 s of real time
  the combat packs' scripts per game tick      against the fake game world's own
    (4 players, 50 mobs, packs/test/bench.ts)  tick without packs
  installing into the game's folder            against unzip and a sync, and a
    (bench/install_rows.py)                    reinstall against the first install

The machine may be shared: every figure is the median of several runs, and
each pair of a row is measured alternately, so that both see the same load.

Each group of rows is a function (build, source, work) -> rows in
ROW_GROUPS; a row is (name, measured, baseline, ratio, goal, remark).

  compare.py BUILD_FOLDER SOURCE_FOLDER
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

from install_rows import install_rows

ADDON_FILE = "1quellmarjavaPCGui.mcpack"  # the catalogue's FileName1
MIB = 1024 * 1024


def peak_mib_of(argv, env=None):
    """Runs a program and returns (wall seconds, its peak resident MiB, stdout)."""
    start = time.monotonic()
    process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    pid, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    out = process.stdout.read().decode()
    err = process.stderr.read().decode()
    process.stdout.close()
    process.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise RuntimeError(f"{' '.join(argv)} failed ({code}):\n{err}")
    return seconds, usage.ru_maxrss / 1024.0, out


def values(text):
    out = {}
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 2:
            try:
                out[parts[0]] = float(parts[1])
            except ValueError:
                pass
    return out


def cp_seconds(source, target, empty):
    """The time `cp` takes to copy `source`, without the time it takes to
    start and end a process: a `cp` of the empty file `empty`, timed
    right after, is taken off."""
    seconds, _, _ = peak_mib_of(["cp", source, target])
    start_and_end, _, _ = peak_mib_of(["cp", empty, target + ".empty"])
    os.remove(target + ".empty")
    return max(seconds - start_and_end, 1e-6)


def same_bytes(a_path, b_path):
    with open(a_path, "rb") as a, open(b_path, "rb") as b:
        while True:
            a_chunk, b_chunk = a.read(MIB), b.read(MIB)
            if a_chunk != b_chunk:
                return False
            if not a_chunk:
                return True


def fsync_file(path):
    fd = os.open(path, os.O_RDONLY)
    try:
        os.fsync(fd)
    finally:
        os.close(fd)


def add_filler(path, mode, name, size):
    """Adds a stored entry of `size` random bytes to the zip archive."""
    chunk = os.urandom(MIB)
    with zipfile.ZipFile(path, mode, compression=zipfile.ZIP_STORED) as package:
        with package.open(name, "w", force_zip64=True) as out:
            while size > 0:
                out.write(chunk[:min(size, MIB)])
                size -= min(size, MIB)


def make_package(path, megabytes, shipped):
    """A package of about `megabytes` MB that the exporter accepts: the
    shipped package with a stored filler entry of random bytes added."""
    shutil.copyfile(shipped, path)
    add_filler(path, "a", "textures/filler.bin", max(0, megabytes * MIB - os.path.getsize(shipped) - 4096))


def export_rows(build, source_dir, work):
    rows = []
    probe = os.path.join(build, "bench", "export_probe")
    for megabytes, runs in ((1, 9), (16, 5), (256, 3)):
        assets = os.path.join(work, f"assets{megabytes}")
        data = os.path.join(work, f"data{megabytes}")
        os.makedirs(assets, exist_ok=True)
        os.makedirs(data, exist_ok=True)
        source = os.path.join(assets, ADDON_FILE)
        make_package(source, megabytes, os.path.join(source_dir, "assets", ADDON_FILE))
        cp_target = os.path.join(work, f"cp{megabytes}")
        empty = os.path.join(work, "empty")
        open(empty, "wb").close()
        cp_times, cp_sync_times, export_times, export_peaks, frames = [], [], [], [], []
        for _ in range(runs):
            for target in (cp_target, os.path.join(data, ADDON_FILE)):
                if os.path.exists(target):
                    os.remove(target)
            seconds = cp_seconds(source, cp_target, empty)
            cp_times.append(seconds)
            start = time.monotonic()
            fsync_file(cp_target)
            cp_sync_times.append(seconds + time.monotonic() - start)
            _, _, out = peak_mib_of([probe, assets, data])
            measured = values(out)
            export_times.append(measured["seconds"])
            # The probe's own high-water mark: a forked child's ru_maxrss
            # starts at the parent's.
            export_peaks.append(measured["peak_rss_mib"])
            frames.append(measured["max_frame_ms"])
        same = same_bytes(source, os.path.join(data, ADDON_FILE))
        cp = statistics.median(cp_times)
        cp_sync = statistics.median(cp_sync_times)
        export = statistics.median(export_times)
        rows.append((f"export {megabytes} MB, time", f"{export * 1000:.1f} ms",
                     f"cp {cp * 1000:.1f} ms; cp+fsync {cp_sync * 1000:.1f} ms",
                     f"{export / cp:.2f}x cp; {export / cp_sync:.2f}x cp+fsync", "<= 1.2x cp",
                     "" if same else "THE COPY DIFFERS"))
        rows.append((f"export {megabytes} MB, peak memory", f"{max(export_peaks):.1f} MiB",
                     "bound 64 MiB", f"{max(export_peaks) / 64:.2f}x bound", "<= 64 MiB", ""))
        rows.append((f"export {megabytes} MB, longest frame", f"{max(frames):.2f} ms", "frame 16 ms",
                     f"{max(frames) / 16:.2f}x", "<= 16 ms", ""))
        shutil.rmtree(assets)
        shutil.rmtree(data)
        os.remove(cp_target)
    return rows


def make_refused_package(path, megabytes):
    """A zip archive of about `megabytes` MB that holds no pack: the
    exporter refuses it."""
    add_filler(path, "w", "filler.bin", max(0, megabytes * MIB - 4096))


def export_frame_rows(build, source_dir, work):
    """No export may hold a frame: the longest frame of a fresh export, of
    one that replaces an earlier copy (whose blocks are freed), and of a
    package that is refused (found by its central directory, never
    copied). About 1 GiB is 1000 MB for the packages the exporter takes
    (the reader's limit is 1 GiB unpacked) and 1024 MB for a refused one."""
    rows = []
    probe = os.path.join(build, "bench", "export_probe")
    shipped = os.path.join(source_dir, "assets", ADDON_FILE)
    for accepted_mb, refused_mb, runs in ((256, 256, 3), (1000, 1024, 2)):
        assets = os.path.join(work, f"frame-assets{accepted_mb}")
        data = os.path.join(work, f"frame-data{accepted_mb}")
        os.makedirs(assets, exist_ok=True)
        os.makedirs(data, exist_ok=True)
        package = os.path.join(assets, ADDON_FILE)
        target = os.path.join(data, ADDON_FILE)
        accepted = os.path.join(work, f"accepted{accepted_mb}")
        make_package(accepted, accepted_mb, shipped)
        refused = os.path.join(work, f"refused{refused_mb}")
        make_refused_package(refused, refused_mb)
        for kind, megabytes in (("fresh", accepted_mb), ("replacing", accepted_mb), ("refused", refused_mb)):
            frames = []
            for _ in range(runs):
                if os.path.exists(target):
                    os.remove(target)
                if kind == "replacing":
                    # An earlier copy on the disk, whose blocks the rename frees.
                    shutil.copyfile(accepted, target)
                    fsync_file(target)
                os.link(refused if kind == "refused" else accepted, package)
                argv = [probe, assets, data] + (["--refused"] if kind == "refused" else [])
                _, _, out = peak_mib_of(argv)
                frames.append(values(out)["max_frame_ms"])
                os.remove(package)
            longest = max(frames)
            rows.append((f"export {megabytes} MB {kind}, longest frame", f"{longest:.2f} ms", "frame 16 ms",
                         f"{longest / 16:.2f}x", "<= 16 ms", ""))
        shutil.rmtree(assets)
        shutil.rmtree(data)
        os.remove(refused)
        os.remove(accepted)
    return rows


class VirtualDisplay:
    """An Xvfb server on a free display number, for the window rows."""

    def __init__(self, work):
        self.process = None
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            return
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [xvfb, "-displayfd", str(write_end), "-screen", "0", "720x1280x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.number = numbers.readline().strip()
        if not self.number:
            self.close()

    def env(self):
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env["DISPLAY"] = ":" + self.number
        return env

    def close(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
            self.process = None


HOME_IDLE_SECONDS = 30


def window_rows(build, source, work):
    display = VirtualDisplay(work)
    if not display.process:
        return [("window rows", "skipped", "Xvfb is not installed (tools/setup.sh installs it)", "", "", "")]
    try:
        settings = os.path.join(work, "settings.toml")
        with open(settings, "w") as out:
            out.write(f'[folders]\ndata = "{work}/window-data"\npictures = "{work}/window-pictures"\n'
                      "[ads]\ninit_delay = 0\nload_delay = 0\n[consent]\nform_required = false\n")
        probe = [os.path.join(build, "bench", "window_probe"), os.path.join(source, "assets"),
                 os.path.join(source, "scenes"), settings]
        plain = [os.path.join(build, "bench", "plain_window_probe")]
        starts, plain_starts, plain_rss = [], [], []
        for _ in range(7):
            for argv, into in ((plain, plain_starts), (probe, starts)):
                env = display.env()
                env["ADDONS_PROBE_SPAWN_NS"] = str(time.monotonic_ns())
                _, _, out = peak_mib_of(argv, env)
                measured = values(out)
                into.append(measured["first_frame_ms"])
                if argv is plain:
                    plain_rss.append(measured["rss_mib"])
        # The idling runs side by side: an idle window waits, it does not
        # compete for the processor.
        idling = [subprocess.Popen(probe + ["--home", str(HOME_IDLE_SECONDS)], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, env=display.env()) for _ in range(3)]
        home = []
        for process in idling:
            out, err = process.communicate()
            if process.returncode != 0:
                raise RuntimeError(f"window_probe --home failed ({process.returncode}):\n{err}")
            home.append(values(out))
        start, plain_start = statistics.median(starts), statistics.median(plain_starts)
        plain_resident = statistics.median(plain_rss)
        rss = statistics.median(run["home_rss_mib"] for run in home)
        parts = ", ".join(f"{name} {statistics.median(run[f'home_{name}_mib'] for run in home):.1f}"
                          for name in ("anon", "file", "shmem"))
        return [
            ("cold start to first frame", f"{start:.1f} ms", f"plain SDL window {plain_start:.1f} ms",
             f"{start / plain_start:.2f}x", "<= 1.2x", ""),
            (f"resident memory at home after {HOME_IDLE_SECONDS} s", f"{rss:.1f} MiB",
             f"plain SDL window {plain_resident:.1f} MiB", f"{rss / plain_resident:.2f}x", "<= 32 MiB",
             f"({parts} MiB)"),
        ]
    finally:
        display.close()


def benchmark_rows(build, source, work):
    out = subprocess.run([os.path.join(build, "bench", "benchmarks"), "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                          "--benchmark_filter=IdleFrame|EmptyFrame|SixtySecondScenario"],
                         check=True, capture_output=True, text=True).stdout
    results = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            results[entry["run_name"]] = entry
    idle, empty = results["IdleFrameOfTheMainScene"], results["EmptyFrame"]
    scenario = results["SixtySecondScenario"]
    to_us = {"ns": 1e-3, "us": 1.0, "ms": 1e3}
    idle_us = idle["real_time"] * to_us[idle["time_unit"]]
    empty_us = empty["real_time"] * to_us[empty["time_unit"]]
    scenario_ms = scenario["real_time"] * to_us[scenario["time_unit"]] / 1e3
    return [
        ("idle frame of the main scene", f"{idle_us:.3f} us", f"empty world {empty_us:.3f} us",
         f"{idle_us / empty_us:.2f}x", "<= 1 us", ""),
        ("idle frame allocations", f"{idle['allocations_per_frame']:.2f}", "empty world "
         f"{empty['allocations_per_frame']:.2f}", "", "0", ""),
        ("60 s scenario", f"{scenario_ms:.0f} ms", "real time 60000 ms", f"{scenario_ms / 60000:.4f}x",
         "(faster than real time)", ""),
    ]


def pack_script_rows(build, source, work):
    """The time both combat packs' scripts take per tick in the fake game world."""
    sys.path.insert(0, os.path.join(source, "tools"))
    import test_pack_scripts  # noqa: E402
    from packtools import stage  # noqa: E402
    try:
        out, env = test_pack_scripts.prepare_world(os.path.join(work, "packs"))
        measured = values(test_pack_scripts.node_in_world(out, env, [os.path.join(out, "bench.js")],
                                                          "the pack script benchmark"))
    except stage.BuildError as error:
        return [("combat scripts per tick", "failed", str(error).splitlines()[0], "", "", "")]
    script, bare = measured["packs_script_us_per_tick"], measured["bare_tick_us"]
    return [("combat scripts per tick (4 players, 50 mobs)", f"{script:.1f} us",
             f"fake world's own tick {bare:.1f} us", f"{script / bare:.2f}x", "<= 2500 us (5% of a tick)", "")]


ROW_GROUPS = [
    export_rows,
    export_frame_rows,
    window_rows,
    benchmark_rows,
    pack_script_rows,
    install_rows,
]


def main():
    build, source = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="addons-bench-")
    try:
        rows = [("row", "measured", "baseline (same run)", "ratio", "goal", "")]
        for group in ROW_GROUPS:
            rows += group(build, source, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    widths = [max(len(row[i]) for row in rows) for i in range(5)]
    for row in rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)) + ("  " + row[5] if row[5] else ""))


if __name__ == "__main__":
    main()
