#!/usr/bin/env python3
"""The real-window lane's table moves alone, several rounds a start of the program.

The moves of window_lane.py's "mouse move, CPU" row (150 moves of (7, 5) pixels 40 ms apart over the
canvas, the CPU of the whole process until quiet, per move), on a private Xvfb with openbox, the program
started on DRAWING (a .qora file, packed or not) STARTS times, ROUNDS rounds of moves each; prints each
start's rounds and the median (min-max) of all. --env NAME=VALUE (repeated) goes into the program's
environment, to set one build's runs beside another's in turn.

    bench/lane_moves.py --build build/bench --drawing FILE [--starts 3] [--rounds 3]
                        [--cpus 3-5] [--display N] [--env NAME=VALUE ...]

Where the canvas lies on the window is asked of bench_interaction (`--lane-points`), as the lane does,
on its drawing of 100,000 elements (QUILLORA_DRAWINGS, as the lane takes it).
"""
import argparse
import gzip
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_lane as lane  # noqa: E402  (beside this file)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default="build/bench")
    ap.add_argument("--drawing", required=True)
    ap.add_argument("--starts", type=int, default=3)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--cpus", default="")
    ap.add_argument("--display", type=int, default=72)
    ap.add_argument("--env", action="append", default=[])
    args = ap.parse_args()
    if not shutil.which("Xvfb"):
        lane.skip("no Xvfb")
    points = lane.lane_points(args.build, 100000, dict(os.environ))
    if points is None:
        lane.skip("bench_interaction gave no points")
    work_dir = tempfile.mkdtemp(prefix="quillora-moves-")
    drawing = args.drawing
    if drawing.endswith(".gz"):
        drawing = os.path.join(work_dir, os.path.basename(drawing)[:-3])
        with gzip.open(args.drawing, "rb") as src, open(drawing, "wb") as dst:
            shutil.copyfileobj(src, dst)
    display, helpers, _ = lane.private_screen(args.display)
    try:
        def moves(x, prog, window, points):
            wx, wy = x.origin(window)
            cx, cy, cw, ch = points["canvas"]

            def at(k):
                return wx + cx + 20 + (k * 7) % (cw - 40), wy + cy + 20 + (k * 5) % (ch - 40)

            return [lane.cpu_per_move(x, prog, at) for _ in range(args.rounds)]

        # The program's own environment alone: not the X server's nor the window manager's.
        for pair in args.env:
            name, _, value = pair.partition("=")
            os.environ[name] = value
        every = []
        for s in range(args.starts):
            runs = lane.run_program(args.build, drawing, display, args.cpus, points, 1, work=moves)
            print("start %d: %s ms a move" % (s + 1, ", ".join("%.3f" % r for r in runs)), flush=True)
            every += runs
        print("median %.3f (%.3f-%.3f) ms a move over %d rounds" % (statistics.median(every), min(every),
                                                                    max(every), len(every)))
    finally:
        for h in reversed(helpers):
            h.terminate()
            h.wait(10)
        shutil.rmtree(work_dir, ignore_errors=True)


if __name__ == "__main__":
    main()
