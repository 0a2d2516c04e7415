#!/usr/bin/env python3
"""The real-window lane: the program measured on a real X window.

Starts a private Xvfb (1600 x 1000, the screen the figures are taken on),
a window manager when one is installed (openbox; --no-wm goes without),
then the release program on each user's drawing, and drives it as a user's
mouse and keys would, through the X server's XTest extension: the inputs,
their order and their clock are those of `BM_TableRows` in bench_interaction,
which runs the same rows offscreen (on a screen of the same size), so that
the two columns can be set side by side. Each input is timed from the moment before it is sent until the
program has been quiet for 0.4 s (the CPU of all its threads, read from the
kernel's clock of the process every 2 ms; quiet: less than 1.5 % of the
span, at least 3 ms); the CPU is the whole process's over that time.

    bench/window_lane.py --build build/bench [--cpus 0-2] [--repeats 3]
                         [--counts 10000,100000] [--no-wm] [--no-offscreen] [--display N] [--raw FILE]
                         [--middle-only]
                         [--only table,drag,quickdrag,notches,zoom,quick,zoom1,listing,undo,undofill,long,session]

After those rows come the later ones (bench/lane_rows.py, whose docstring defines each measure), watched
on the screen as well: the first step of a drag on a vertex of a large polygon; a wheel notch down, up,
right and left (Shift held with the wheel, as the program reads it) with the mouse over figures and over
the paper's empty corner, and a click on each of the four scroll-bar arrows, zoomed in once and at zoom 1
(the first frame, the answer to a mouse move sent right after, until quiet); Zoom + through the context
menu from zoom 1 (first frame, answer, final picture); ten notches 16 ms apart each way (the lag after the
last until its frame shows and until quiet); the listing opened with Ctrl+L and closed by its button
(resident memory before, shown, peak, after); and, on a program started afresh for each repeat, Ctrl+Z
right after the Delete key on a segment (the question answered No): its frame (BM_UndoRightAfterCommand of
bench_undo_after makes it offscreen); `undofill` the same on the outline of one of the largest filled
figures in the view. Last, on a program started with a script of its own, the commands that work on the whole drawing (bench/lane_long_work.py, whose docstring defines each measure): the listing's print
to a PDF and its RTF, the PNG export, Element style OK and the Undo right after, File > Open, Ctrl+Z 0.3 s
after a Delete, each until its result with the longest the window took to answer a _NET_WM_PING sent every
10 ms (bench_long_work makes them offscreen). Then, on a program started afresh for each repeat, a zoom within a
session (bench/lane_session.py, whose docstring defines each measure): Zoom + on the program just started and again
after scrolls every way, two drags, a Delete and its Undo, each with its final picture, the first notch down after
it, and the CPU and wall time after its final picture until idle; the resident size and peak after a third drag
and a zoom (the real window only). BM_TableRows makes the same inputs offscreen after its own
(QUILLORA_ROWS_MORE=0 leaves them out there). --display N runs the private Xvfb on :N (else it picks a
free number).

The drawings are d10000.qora.gz and d100000.qora.gz of QUILLORA_DRAWINGS
(else ../shared/drawings beside the source tree), unpacked by the offscreen
benchmark into the build folder. Where the inputs go (the point to drag, the
scroll bar's arrows) is asked of bench_interaction (`--lane-points N`), which
opens the drawing on a window of the same size offscreen.

Only standard modules: X is reached through ctypes (libX11, libXtst). No
Xvfb, no XTest or no display to be had: the lane is skipped with a line that
says so, and the exit status is 0.
"""
import argparse
import ctypes
import ctypes.util
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lane_long_work  # noqa: E402  (beside this file)
import lane_rows  # noqa: E402  (beside this file)
import lane_session  # noqa: E402  (beside this file)

SCREEN = (1600, 1000)
MOVES, MOVE_GAP_MS, DRAG_STEPS, DRAG_GAP_MS = 150, 40, 100, 20
QUIET_S = 0.4
# The first pause of 50 ms ends the answer to an input (before what a change
# sets off later: the copy of the drawing written aside, memory given back).
ANSWER_GAP_S = 0.05


def skip(why):
    print(f"real-window lane skipped: {why}", flush=True)
    sys.exit(0)


# ---------------------------------------------------------------- X through ctypes
class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XDisplay:
    """The few Xlib and XTest calls the lane needs."""

    IS_VIEWABLE = 2

    def __init__(self, name):
        x11 = ctypes.util.find_library("X11") or "libX11.so.6"
        xtst = ctypes.util.find_library("Xtst") or "libXtst.so.6"
        try:
            self.x = ctypes.CDLL(x11)
            self.t = ctypes.CDLL(xtst)
        except OSError as e:
            skip(f"no Xlib or XTest library ({e})")
        x, t = self.x, self.t
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                         ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                         ctypes.POINTER(ctypes.c_void_p)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                            ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_ulong)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSetErrorHandler.restype = ctypes.c_void_p
        t.XTestQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 4
        t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.d = x.XOpenDisplay(name.encode())
        if not self.d:
            skip(f"the display {name} cannot be opened")
        # A window that goes while the tree is walked is no error of the lane.
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        x.XSetErrorHandler(self._handler)
        i = [ctypes.c_int() for _ in range(4)]
        if not t.XTestQueryExtension(self.d, *[ctypes.byref(v) for v in i]):
            skip("the X server has no XTest extension")
        self.root = x.XDefaultRootWindow(self.d)
        self.pid_atom = x.XInternAtom(self.d, b"_NET_WM_PID", 0)

    def children(self, w):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        kids, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.d, w, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                                 ctypes.byref(n)):
            return []
        out = [kids[i] for i in range(n.value)]
        if kids:
            self.x.XFree(kids)
        return out

    def pid_of(self, w):
        kind, fmt, n, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if self.x.XGetWindowProperty(self.d, w, self.pid_atom, 0, 1, 0, 6, ctypes.byref(kind), ctypes.byref(fmt),
                                     ctypes.byref(n), ctypes.byref(after), ctypes.byref(data)) != 0:
            return None
        pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if data and n.value else None
        if data:
            self.x.XFree(data)
        return pid

    def attributes(self, w):
        a = XWindowAttributes()
        return a if self.x.XGetWindowAttributes(self.d, w, ctypes.byref(a)) else None

    def windows_of(self, pid):
        """The viewable windows of the process (any depth under a frame), with their sizes."""
        found, todo = [], [(self.root, 0)]
        while todo:
            w, depth = todo.pop()
            for c in self.children(w):
                if self.pid_of(c) == pid:
                    a = self.attributes(c)
                    if a and a.map_state == self.IS_VIEWABLE:
                        found.append((c, a.width, a.height))
                elif depth < 3:
                    todo.append((c, depth + 1))
        return found

    def origin(self, w):
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x.XTranslateCoordinates(self.d, w, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
        return x.value, y.value

    def flush(self):
        self.x.XFlush(self.d)

    def move(self, x, y):
        self.t.XTestFakeMotionEvent(self.d, -1, int(x), int(y), 0)
        self.flush()

    def button(self, b, press):
        self.t.XTestFakeButtonEvent(self.d, b, 1 if press else 0, 0)
        self.flush()

    def click(self, b):
        self.t.XTestFakeButtonEvent(self.d, b, 1, 0)
        self.t.XTestFakeButtonEvent(self.d, b, 0, 0)
        self.flush()

    def key(self, name, press):
        code = self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(name.encode()))
        self.t.XTestFakeKeyEvent(self.d, code, 1 if press else 0, 0)
        self.flush()

    def tap(self, *names):
        """Keys pressed in order and released the other way: ("Control_L", "z")."""
        for n in names:
            self.key(n, True)
        for n in reversed(names):
            self.key(n, False)


# ---------------------------------------------------------------- the program's CPU
libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)


def process_clock(pid):
    """The kernel's CPU clock of the whole process (every thread, those ended too)."""
    clock = ctypes.c_int()
    if libc.clock_getcpuclockid(pid, ctypes.byref(clock)) != 0:
        raise OSError("no CPU clock for the program's process")
    return clock.value


class Program:
    def __init__(self, pid):
        self.pid = pid
        self.clock = process_clock(pid)

    def cpu_ms(self):
        return time.clock_gettime_ns(self.clock) / 1e6

    def now(self):
        return time.monotonic(), self.cpu_ms()

    def loop_sched_ms(self):
        """The event loop's thread (the main one): (ms run on a core, ms ready to run but kept waiting for one),
        as the kernel counts them (/proc/PID/task/PID/schedstat); (None, None) where it counts nothing."""
        try:
            with open(f"/proc/{self.pid}/task/{self.pid}/schedstat") as f:
                run, wait = f.read().split()[:2]
            return int(run) / 1e6, int(wait) / 1e6
        except (OSError, ValueError):
            return None, None

    def until_quiet(self, start, quiet=QUIET_S, tick=None):
        """(wall ms, CPU ms, answer ms) from `start` to the end of the last work before `quiet` s without
        any (the answer: before the first pause of ANSWER_GAP_S); `tick(now)` is called at each sample."""
        t0, c0 = start
        idle = max(3.0, quiet * 1000 * 0.015)
        cpu = self.cpu_ms()
        last, cpu_last = (time.monotonic(), cpu) if cpu - c0 > 0.25 else (None, cpu)
        answered = None
        while True:
            time.sleep(0.002)
            now, used = time.monotonic(), self.cpu_ms()
            if tick:
                tick(now)
            if used - cpu > 0.25:
                last, cpu_last = now, used
            cpu = used
            if answered is None and now - (last if last is not None else t0) >= ANSWER_GAP_S:
                answered = last if last is not None else t0
            if now - (last if last is not None else t0) < quiet:
                continue
            if cpu - cpu_last < idle:
                break
            last, cpu_last = now, cpu
        if last is None:
            return 0.0, 0.0, 0.0
        return (last - t0) * 1000, cpu_last - c0, ((answered if answered is not None else last) - t0) * 1000

    def status_mb(self, field):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1]) / 1024
        return 0.0


def on_a_clock(first, last, gap_ms, send):
    """Sends steps first..last, one every gap_ms, as a user's hand does, whatever the program does."""
    t0 = time.monotonic()
    for k in range(first, last + 1):
        due = t0 + (k - first) * gap_ms / 1000
        wait = due - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        send(k)


def cpu_per_move(x, prog, at):
    """The table row's moves (MOVES of them, MOVE_GAP_MS apart, the k-th to `at(k)`) from a quiet start: the
    process's CPU until quiet again, ms a move."""
    x.move(*at(0))
    prog.until_quiet(prog.now())
    start = prog.now()
    on_a_clock(1, MOVES, MOVE_GAP_MS, lambda k: x.move(*at(k)))
    return prog.until_quiet(start)[1] / MOVES


def private_screen(number):
    """Xvfb on :NUMBER with the lane's screen, and openbox on it when installed. Returns (display, helpers,
    env): the processes to end, last first, and this environment for a program on that display."""
    display = ":%d" % number
    helpers = [subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    while not os.path.exists("/tmp/.X11-unix/X%d" % number):
        if helpers[0].poll() is not None:
            skip(f"Xvfb did not start on {display}")
        time.sleep(0.05)
    env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
    env["DISPLAY"] = display
    if shutil.which("openbox"):
        helpers.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1.0)
    return display, helpers, env


# ---------------------------------------------------------------- the rows
def drive(x, prog, window, points, repeats, more=True):
    """The rows of BM_TableRows, in its order, on the real window. Returns {row: [values]}."""
    wx, wy = x.origin(window)
    cx, cy, cw, ch = points["canvas"]

    def at(px, py):  # a canvas pixel on the screen
        return wx + cx + px, wy + cy + py

    def win(px, py):  # a main window pixel on the screen
        return wx + px, wy + py

    rows = {}

    def record(name, cost):
        rows.setdefault(name + "_ms", []).append(cost[0])
        rows.setdefault(name + "_cpu_ms", []).append(cost[1])
        rows.setdefault(name + "_answer_ms", []).append(cost[2])

    def settle():
        prog.until_quiet(prog.now())

    def move_at(k):
        return at(20 + (k * 7) % (cw - 40), 20 + (k * 5) % (ch - 40))

    middle = at(cw // 2, ch // 2)
    table = lane_rows.wanted("table")
    for _ in range(repeats if table else 0):
        rows.setdefault("move_cpu_ms", []).append(cpu_per_move(x, prog, move_at))
    gx, gy = points["grip"]

    def step_at(k):
        return at(gx + 2 * k, gy + k)

    for _ in range(repeats if table else 0):
        x.move(*at(gx, gy))
        settle()
        s = prog.now()
        x.button(1, True)
        record("press", prog.until_quiet(s))
        s = prog.now()
        x.move(*step_at(1))
        record("first_step", prog.until_quiet(s))
        on_a_clock(2, 5, DRAG_GAP_MS, lambda k: x.move(*step_at(k)))
        settle()
        s = prog.now()
        on_a_clock(6, DRAG_STEPS, DRAG_GAP_MS, lambda k: x.move(*step_at(k)))
        rows.setdefault("drag_cpu_ms", []).append(prog.until_quiet(s)[1] / (DRAG_STEPS - 5))
        s = prog.now()
        x.button(1, False)
        record("release", prog.until_quiet(s))
        s = prog.now()
        x.tap("Control_L", "z")
        record("undo", prog.until_quiet(s))
    x.move(*middle)
    settle()
    for _ in range(repeats if table else 0):
        s = prog.now()
        x.click(5)
        record("wheel_zoom1", prog.until_quiet(s))
        x.click(4)
        settle()
    # Zoom + through the context menu: the right click, then the keys a
    # user's hand would take (Up to the last item, Zoom; Right opens it on
    # its first, Zoom +; Return chooses it).
    s = prog.now()
    x.click(3)
    settle()
    x.tap("Up")
    settle()
    x.tap("Right")
    settle()
    x.tap("Return")
    record("zoom_menu", prog.until_quiet(s))
    for _ in range(repeats if table else 0):
        x.move(*middle)
        settle()
        s = prog.now()
        x.click(5)
        record("wheel_zoomed", prog.until_quiet(s))
        x.click(4)
        settle()
        x.move(*win(*points["arrow_down"]))
        settle()
        s = prog.now()
        x.click(1)
        record("arrow_zoomed", prog.until_quiet(s))
        x.move(*win(*points["arrow_up"]))
        x.click(1)
        settle()
    rows["rss_MB"] = [prog.status_mb("VmRSS")]
    rows["peak_MB"] = [prog.status_mb("VmHWM")]
    if more:
        later = lane_rows.Rows(x, prog, window, points, SCREEN, rows)
        later.run(repeats)
        for line in sorted(set(later.missing)):
            print("    (not seen: " + line + ")", flush=True)
    return rows


def undo_row(x, prog, window, points, rows, fill=False):
    """One Ctrl+Z right after a command (lane_rows.Rows.undo_after_command), into `rows`; with `fill`, the
    Delete on one of the largest filled figures."""
    later = lane_rows.Rows(x, prog, window, points, SCREEN, rows)
    if fill:
        later.undo_after_command(at="fill_delete_at", name="undo_after_fill")
    else:
        later.undo_after_command()
    for line in sorted(set(later.missing)):
        print("    (not seen: " + line + ")", flush=True)
    return rows


def session_rows(x, prog, window, points, rows):
    """The rows of a zoom within a session (lane_session.py) on a program just started, into `rows`."""
    for line in sorted(set(lane_session.run(x, prog, window, points, SCREEN, rows))):
        print("    (session, not seen: " + line + ")", flush=True)
    return rows


def offscreen_env(env):
    """The offscreen platform with a screen of the lane's size (see bench_interaction's main)."""
    out = {k: v for k, v in env.items() if k != "QT_QPA_PLATFORM"}
    out["QUILLORA_BENCH_SCREEN"] = "%dx%d" % SCREEN
    return out


def lane_points(build, elements, env):
    r = subprocess.run([os.path.join(build, "bench", "bench_interaction"), "--lane-points", str(elements)],
                       env=offscreen_env(env), capture_output=True, text=True, timeout=600)
    points = {}
    for line in r.stdout.splitlines():
        name, _, rest = line.partition(" ")
        if name == "drawing":
            points[name] = rest
            continue
        points[name] = [int(v) for v in rest.split()]
    if r.returncode != 0 or "grip" not in points:
        return None
    return points


def run_program(build, drawing, display, cpus, points, repeats, work=None):
    """The program started on `drawing`, its rows driven (`work(x, prog, window, points)` in place of the
    table's and the later rows), then ended."""
    home = tempfile.mkdtemp(prefix="quillora-lane-")
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home)
    command = [os.path.join(build, "src", "quillora"), drawing]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    log = open(os.path.join(home, "log"), "w")
    p = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=log)
    x = XDisplay(display)
    try:
        prog = Program(p.pid)
        started = prog.now()
        want = tuple(points["window"])
        window, deadline = None, time.monotonic() + 120
        while window is None:
            if p.poll() is not None:
                raise RuntimeError("the program ended: " + open(os.path.join(home, "log")).read()[-2000:])
            if time.monotonic() > deadline:
                raise RuntimeError("no main window of %d x %d came" % want)
            for w, width, height in x.windows_of(p.pid):
                if (width, height) == want:
                    window = w
            time.sleep(0.05)
        # The drawing is opened once the main window shows: until it is quiet.
        opened = prog.until_quiet(started, quiet=1.0)
        if work:
            return work(x, prog, window, points)
        rows = drive(x, prog, window, points, repeats)
        rows["open_ms"] = [opened[0]]
        return rows
    finally:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(20)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        shutil.rmtree(home, ignore_errors=True)


def offscreen_rows(build, counts, cpus, env):
    command = [os.path.join(build, "bench", "bench_interaction"),
               "--benchmark_filter=BM_TableRows/(%s)/" % "|".join(map(str, counts)), "--benchmark_format=json"]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    r = subprocess.run(command, env=offscreen_env(env), capture_output=True, text=True)
    out = {}
    try:
        for b in json.loads(r.stdout)["benchmarks"]:
            if "error_occurred" in b and b["error_occurred"]:
                continue
            out[int(b["elements"])] = b
    except (ValueError, KeyError):
        print("offscreen rows not read:", r.stderr[-1000:], file=sys.stderr)
    return out


# The table's rows: (label, wall or main key, CPU key beside it or None).
# "wall" is until quiet for 0.4 s, "answer" until the first pause of 50 ms.
TABLE = [
    ("wheel notch at zoom 1, down: wall (CPU)", "wheel_zoom1_ms", "wheel_zoom1_cpu_ms"),
    ("  the same, answer", "wheel_zoom1_answer_ms", None),
    ("wheel after one zoom in: wall (CPU)", "wheel_zoomed_ms", "wheel_zoomed_cpu_ms"),
    ("  the same, answer", "wheel_zoomed_answer_ms", None),
    ("arrow after one zoom in: wall (CPU)", "arrow_zoomed_ms", "arrow_zoomed_cpu_ms"),
    ("  the same, answer", "arrow_zoomed_answer_ms", None),
    ("mouse move, CPU", "move_cpu_ms", None),
    ("drag, CPU per move (steps 6-100)", "drag_cpu_ms", None),
    ("first step of a drag: wall (CPU)", "first_step_ms", "first_step_cpu_ms"),
    ("release: wall (CPU)", "release_ms", "release_cpu_ms"),
    ("  the same, answer", "release_answer_ms", None),
    ("Undo of a drag: wall (CPU)", "undo_ms", "undo_cpu_ms"),
    ("  the same, answer", "undo_answer_ms", None),
    ("resident / peak", "rss_MB", "peak_MB"),
]


def figure(value, key):
    if value is None:
        return "-"
    unit = " MB" if key.endswith("_MB") else " ms"
    return (f"{value:.2f}" if value < 10 else f"{value:.0f}") + unit


def cell(values, key, second):
    if key not in values:
        return "-"
    main = figure(values[key], key)
    if second and second in values:
        sep = " / " if key.endswith("_MB") else " ("
        end = "" if key.endswith("_MB") else ")"
        return main + sep + figure(values[second], second).replace(" ms", "") + end
    return main


def print_table(counts, real, offscreen):
    heads = []
    for n in counts:
        heads += [f"{n // 1000}k offscreen", f"{n // 1000}k real window"]
    print("| row | " + " | ".join(heads) + " |")
    print("|---" * (len(heads) + 1) + "|")
    apart = []
    for label, key, second in TABLE:
        cells = []
        for n in counts:
            off, rw = offscreen.get(n, {}), real.get(n, {})
            cells += [cell(off, key, second), cell(rw, key, second)]
            if key in off and key in rw and max(off[key], rw[key]) > 0:
                gap = abs(off[key] - rw[key]) / max(off[key], rw[key])
                if gap > 0.30:
                    apart.append(f"{label} at {n // 1000}k: {figure(off[key], key)} offscreen, "
                                 f"{figure(rw[key], key)} on the real window")
        print(f"| {label} | " + " | ".join(cells) + " |")
    if apart:
        print("\nApart by more than 30 %:")
        for line in apart:
            print("  " + line)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default="build/bench")
    ap.add_argument("--cpus", default="", help="the program's cores (taskset -c); the lane keeps off them")
    ap.add_argument("--repeats", type=int, default=3)
    ap.add_argument("--counts", default="10000,100000")
    ap.add_argument("--no-wm", action="store_true", help="no window manager, even when one is installed")
    ap.add_argument("--no-offscreen", action="store_true", help="only the real window's column")
    ap.add_argument("--no-real", action="store_true", help="only the offscreen column")
    ap.add_argument("--only", default="",
                    help="only these groups of rows, comma-separated: table (the first table's rows), drag, "
                         "quickdrag (the button held 150 ms), notches (zoomed in), zoom, quick, zoom1 (the "
                         "notches at zoom 1), listing, undo (Ctrl+Z right after a command, on a program started "
                         "for each repeat), long (the commands that work on the whole drawing, on a program "
                         "started with a script for each repeat), session (a zoom on a program just started and "
                         "after a session of scrolls, drags, a Delete and its Undo, on a program started for each "
                         "repeat)")
    ap.add_argument("--middle-only", action="store_true",
                    help="a run of quick notches watches only the canvas's middle band, not its edges")
    ap.add_argument("--raw", default="",
                    help="write every repeat's figures of the real window there (JSON: count -> row -> values)")
    ap.add_argument("--display", type=int, default=None,
                    help="the X server's display number (else Xvfb picks a free one)")
    args = ap.parse_args()
    lane_rows.ONLY = set(g for g in args.only.split(",") if g)
    lane_rows.EDGES = not args.middle_only
    counts = [int(c) for c in args.counts.split(",") if c]
    if not shutil.which("Xvfb"):
        skip("Xvfb is not installed (Debian: xvfb)")
    program = os.path.join(args.build, "src", "quillora")
    if not os.access(program, os.X_OK):
        skip(f"no program at {program}")
    env = dict(os.environ)
    env["QUILLORA_ROWS_REPEATS"] = str(args.repeats)
    if args.cpus:
        # The lane, the X server and the window manager keep off the program's cores.
        mine = set()
        for part in args.cpus.split(","):
            a, _, b = part.partition("-")
            mine.update(range(int(a), int(b or a) + 1))
        others = os.sched_getaffinity(0) - mine
        if others:
            os.sched_setaffinity(0, others)

    read, write = os.pipe()
    where = [":%d" % args.display] if args.display is not None else ["-displayfd", str(write)]
    xvfb = subprocess.Popen(["Xvfb"] + where + ["-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    if args.display is not None:
        # Xvfb writes nothing to the pipe: the display's number is known, wait for its socket.
        deadline = time.monotonic() + 20
        while not os.path.exists("/tmp/.X11-unix/X%d" % args.display):
            if xvfb.poll() is not None or time.monotonic() > deadline:
                xvfb.kill()
                skip(f"Xvfb did not start on :{args.display}")
            time.sleep(0.05)
        os.close(read)
        read = None
    helpers = [xvfb]
    try:
        number = (b"%d\n" % args.display) if read is None else b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                skip("Xvfb did not start")
            number += chunk
        display = ":" + number.decode().strip()
        wm = None if args.no_wm else shutil.which("openbox")
        if wm:
            helpers.append(subprocess.Popen([wm], env={**env, "DISPLAY": display}, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
            time.sleep(1.0)
        load = " ".join(open("/proc/loadavg").read().split()[:3])
        print(f"real-window lane: Xvfb {display} {SCREEN[0]}x{SCREEN[1]}, window manager: "
              f"{os.path.basename(wm) if wm else 'none'}, program on cores {args.cpus or 'any'}, "
              f"{args.repeats} repeats, load {load}", flush=True)
        real, raw = {}, {}
        for n in ([] if args.no_real else counts):
            points = lane_points(args.build, n, env)
            if points is None:
                print(f"  {n}: no user's drawing of {n} elements (QUILLORA_DRAWINGS)", flush=True)
                continue
            # The program opens the unpacked document the offscreen benchmark reads.
            drawing = points.get("drawing") or os.path.join(args.build, "bench", "drawings", f"d{n}.qora")
            print(f"  {n}: window {points['window']}, canvas {points['canvas']}, drag from {points['grip']}",
                  flush=True)
            rows = {}
            if not lane_rows.ONLY or lane_rows.ONLY - {"undo", "undofill", "long", "session"}:
                rows = run_program(args.build, drawing, display, args.cpus, points, args.repeats)
            if lane_rows.wanted("undo"):
                # A start of its own for each repeat: the first command after an open has no copy for crash
                # recovery to share, and its step is written by a copy of the program.
                for _ in range(args.repeats):
                    run_program(args.build, drawing, display, args.cpus, points, args.repeats,
                                work=lambda x, prog, window, p: undo_row(x, prog, window, p, rows))
            if lane_rows.wanted("undofill"):
                # The same on the outline of one of the largest filled figures in the view.
                for _ in range(args.repeats):
                    run_program(args.build, drawing, display, args.cpus, points, args.repeats,
                                work=lambda x, prog, window, p: undo_row(x, prog, window, p, rows, fill=True))
            if lane_rows.wanted("long"):
                for _ in range(args.repeats):
                    found, missing = lane_long_work.run(args.build, drawing, display, args.cpus, points, XDisplay,
                                                        Program)
                    for k, v in found.items():
                        rows.setdefault(k, []).extend(v)
                    for line in sorted(set(missing)):
                        print("    (long work, not seen: " + line + ")", flush=True)
            if lane_rows.wanted("session"):
                for _ in range(args.repeats):
                    run_program(args.build, drawing, display, args.cpus, points, args.repeats,
                                work=lambda x, prog, window, p: session_rows(x, prog, window, p, rows))
            raw[n] = rows
            real[n] = {k: statistics.median(v) for k, v in rows.items()}
            print(f"  {n}: " + ", ".join(f"{k}={v:.2f}" for k, v in sorted(real[n].items())), flush=True)
    finally:
        for h in reversed(helpers):
            h.terminate()
            try:
                h.wait(10)
            except subprocess.TimeoutExpired:
                h.kill()
    if args.raw:
        with open(args.raw, "w") as f:
            json.dump({str(n): rows for n, rows in raw.items()}, f, indent=1)
    # The first tables' rows (offscreen beside the real window), unless only the groups of their own were run.
    tables = not lane_rows.ONLY or bool(lane_rows.ONLY - {"long", "session"})
    offscreen = {} if args.no_offscreen or not tables else offscreen_rows(args.build, counts, args.cpus, env)
    if tables:
        print()
        print_table(counts, real, offscreen)
        lane_rows.print_tables(counts, raw, offscreen)
    if lane_rows.wanted("long"):
        long_off = {} if args.no_offscreen else lane_long_work.offscreen(args.build, counts, args.cpus, env)
        lane_long_work.print_table(counts, raw, long_off)
    if lane_rows.wanted("session"):
        lane_session.print_table(counts, raw)


if __name__ == "__main__":
    main()
