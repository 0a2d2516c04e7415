#!/usr/bin/env python3
"""The toolkit's floor of a mouse move on a real X window.

Starts a private Xvfb (with openbox when installed) and, for each level of
bench/move_floor (0: the event alone; 1: a ring repainted about the mouse; 2:
and a status-bar label set to the mouse's position; 3: and a tool window's
label), the lane's 150 moves of (7, 5) pixels 40 ms apart, three runs; prints
the CPU of the whole process per move, as window_lane.py's "mouse move, CPU"
row counts it for the program.

    bench/move_floor.py --build build/bench [--cpus 12-14] [--display N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_lane as lane  # noqa: E402  (beside this file)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default="build/bench")
    ap.add_argument("--cpus", default="")
    ap.add_argument("--display", type=int, default=71)
    args = ap.parse_args()
    program = os.path.join(args.build, "bench", "move_floor")
    if not shutil.which("Xvfb") or not os.access(program, os.X_OK):
        lane.skip("no Xvfb or no move_floor program")
    display, helpers, env = lane.private_screen(args.display)
    try:
        x = lane.XDisplay(display)
        pin = ["taskset", "-c", args.cpus] if args.cpus else []
        print("level | CPU per move, ms (three runs) | median")
        for level in range(4):
            p = subprocess.Popen(pin + [program, str(level)], env=env, stderr=subprocess.DEVNULL)
            time.sleep(1.5)
            prog = lane.Program(p.pid)
            runs = [lane.cpu_per_move(x, prog, lambda k: (200 + (k * 7) % 1100, 200 + (k * 5) % 600))
                    for _ in range(3)]
            p.kill()
            p.wait()
            print(f"{level} | {' '.join('%.3f' % r for r in runs)} | {statistics.median(runs):.3f}", flush=True)
    finally:
        for h in reversed(helpers):
            h.terminate()
            h.wait(10)


if __name__ == "__main__":
    main()
