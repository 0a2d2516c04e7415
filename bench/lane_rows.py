"""The real-window lane's rows of what the user sees: scrolls every way, runs of quick notches, a zoom through
the context menu watched on the screen, the first step of a drag on a large figure, and the listing's memory.

What the screen shows is read back from the X server (XGetSubImage of a few patches, at every sample of the
program's CPU, about every 2 ms). For an input:

  first   the time from the input to the first picture in which a canvas patch differs from before it: the
          first frame the input brought;
  last    the time to the last change of a canvas patch before the program went quiet (a run of notches: from
          the last notch, with patches along the canvas's four edges watched too, where what the run uncovered
          beyond the margin lies; a zoom: its final picture);
  answer  the time from the input until the tool window's position line shows the answer to a mouse move
          sent 5 ms after the input: the first picture of the line equal to the one it holds once the
          program is quiet (the place of the mouse after the move, in the view the input left); the position
          line is written at each move of the mouse over the canvas, so it shows when the window has served
          the move queued behind the input. The move is one of 6 pixels sideways over figures; from the
          margin beside the paper (where a move shows nothing) and from a scroll-bar arrow it goes onto the
          canvas, 80 pixels inside its left edge (more than a notch moves the paper
          sideways at zoom 1) or back to the figures. (A press and release followed at
          once by a move lose the click on the real window: hence the 5 ms.)
  wall    until the program has been quiet for 0.4 s (its CPU beside it), as the lane's other rows.

Only standard modules; called by window_lane.py with its display, program and points.
"""
import ctypes
import os
import signal
import subprocess
import time

ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)
Z_PIXMAP = 2
QUICK_NOTCHES, QUICK_GAP_MS = 10, 16
PROBE_PX = 6
PROBE_AFTER_S = 0.005


class XImage(ctypes.Structure):
    # The head of Xlib's XImage: what reading the pixels needs.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Patches:
    """Rectangles of the screen (root pixels), read into images made once."""

    def __init__(self, x, rects):
        lib = x.x
        lib.XGetImage.restype = ctypes.POINTER(XImage)
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XGetSubImage.restype = ctypes.POINTER(XImage)
        lib.XGetSubImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int, ctypes.POINTER(XImage),
                                     ctypes.c_int, ctypes.c_int]
        lib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x, self.lib = x, lib
        self.rects, self.images = [], []
        for (px, py, w, h) in rects:
            im = lib.XGetImage(x.d, x.root, px, py, w, h, ALL_PLANES, Z_PIXMAP)
            if im:
                self.rects.append((px, py, w, h))
                self.images.append(im)

    def read(self):
        out = []
        for (px, py, w, h), im in zip(self.rects, self.images):
            self.lib.XGetSubImage(self.x.d, self.x.root, px, py, w, h, ALL_PLANES, Z_PIXMAP, im, 0, 0)
            out.append(hash(ctypes.string_at(im.contents.data, im.contents.bytes_per_line * h)))
        return tuple(out)

    def close(self):
        for im in self.images:
            self.lib.XDestroyImage(im)
        self.images = []


def inside(rect, screen):
    x, y, w, h = rect
    x, y = max(0, x), max(0, y)
    w, h = min(w, screen[0] - x), min(h, screen[1] - y)
    return (x, y, w, h) if w > 8 and h > 8 else None


def apart(a, b):
    return a[0] + a[2] <= b[0] or b[0] + b[2] <= a[0] or a[1] + a[3] <= b[1] or b[1] + b[3] <= a[1]


class Watch:
    """The canvas patches (and, last, the tool window's position line) of one input, sampled with the CPU."""

    def __init__(self, x, canvas_rects, line_rect):
        self.canvas = Patches(x, canvas_rects)
        self.n = len(self.canvas.rects)
        self.line = Patches(x, [line_rect]) if line_rect else None
        self.frames = []

    def read(self):
        return self.canvas.read() + (self.line.read() if self.line else ())

    def tick(self, now):
        self.frames.append((now, self.read()))

    def close(self):
        self.canvas.close()
        if self.line:
            self.line.close()


def measure(prog, watch, send, probe=None, origin_after=None):
    """Sends the input (then the probe at once), samples until quiet; the figures in ms from the moment the
    input was sent (or, `origin_after`, from the time send() returns, for a run of notches)."""
    before = watch.read()
    watch.frames = []
    s = prog.now()
    send()
    t_in = time.monotonic() if origin_after else s[0]
    if probe:
        probe()
    wall, cpu, answer_gap = prog.until_quiet(s, tick=watch.tick)
    final = watch.read()
    n = watch.n
    first = last = answered = None
    prev = before[:n]
    for t, f in watch.frames:
        if first is None and f[:n] != before[:n]:
            first = t
        if f[:n] != prev:
            last = t
        prev = f[:n]
        if probe and watch.line and answered is None and f[n:] == final[n:] and final[n:] != before[n:]:
            answered = t
    ms = (lambda t: None if t is None else max(0.0, (t - t_in) * 1000))
    return {"first": ms(first), "last": ms(last), "answer": ms(answered), "wall": wall - (t_in - s[0]) * 1000,
            "cpu": cpu, "gap": answer_gap}


# The groups of rows to run (--only); empty: every one.
ONLY = set()
# Whether a run of quick notches watches the canvas's edges as well as its middle band (--middle-only: not).
EDGES = True


def wanted(group):
    return not ONLY or group in ONLY


class Rows:
    """The new rows of the lane on the real window; figures in `rows` ({name: [values]})."""

    def __init__(self, x, prog, window, points, screen, rows):
        self.x, self.prog, self.points, self.rows = x, prog, points, rows
        self.wx, self.wy = x.origin(window)
        cx, cy, self.cw, self.ch = points["canvas"]
        self.cx, self.cy = self.wx + cx, self.wy + cy
        self.screen = screen
        self.probe_way = 1
        self.line = self.find_line()
        self.missing = []

    # -- where things are
    def at(self, px, py):
        return self.cx + px, self.cy + py

    def find_line(self):
        """The tool window's position line on the screen, found as the window of the tool window's size."""
        if "hint" not in self.points:
            return None
        hw, hh, lx, ly, lw, lh = self.points["hint"]
        for w, width, height in self.x.windows_of(self.prog.pid):
            if (width, height) == (hw, hh):
                ox, oy = self.x.origin(w)
                return inside((ox + lx, oy + ly, lw, lh), self.screen)
        return None

    def tool_window(self):
        """The tool window's rectangle on the screen, or None."""
        if not self.line:
            return None
        hw, hh, lx, ly = self.points["hint"][:4]
        return (self.line[0] - lx, self.line[1] - ly, hw, hh)

    def under_tool_window(self, px, py):
        t = self.tool_window()
        return t is not None and t[0] <= px < t[0] + t[2] and t[1] <= py < t[1] + t[3]

    def _patch(self, r, avoid):
        """`r` cut to the screen, or None when it meets the tool window or one of the mouse's places."""
        r = inside(r, self.screen)
        if not r:
            return None
        if self.line:
            hw, hh, lx, ly = self.points["hint"][:4]
            if not apart(r, (self.line[0] - lx - 4, self.line[1] - ly - 4, hw + 8, hh + 8)):
                return None
        if any(not apart(r, (ax - 30, ay - 30, 60, 60)) for ax, ay in avoid):
            return None
        return r

    def canvas_rects(self, avoid=()):
        """Three patches of the canvas in its busy middle band, off the tool window and the mouse's places."""
        out = []
        for fx, fy in ((0.22, 0.35), (0.62, 0.62), (0.35, 0.78), (0.78, 0.3), (0.12, 0.6)):
            r = self._patch((self.cx + int(self.cw * fx) - 90, self.cy + int(self.ch * fy) - 60, 180, 120), avoid)
            if r:
                out.append(r)
            if len(out) == 3:
                break
        return out

    def edge_rects(self, avoid=()):
        """Patches along the canvas's four edges (40 pixels deep, a little inside), off the tool window and the
        mouse's places: what a run of notches uncovers beyond the margin lies along an edge, outside the middle
        band."""
        out = []
        d, w = 40, 180
        for f in (0.2, 0.5, 0.8):
            for r in ((self.cx + int(self.cw * f) - w // 2, self.cy + 8, w, d),
                      (self.cx + int(self.cw * f) - w // 2, self.cy + self.ch - 8 - d, w, d),
                      (self.cx + 8, self.cy + int(self.ch * f) - w // 2, d, w),
                      (self.cx + self.cw - 8 - d, self.cy + int(self.ch * f) - w // 2, d, w)):
                r = self._patch(r, avoid)
                if r:
                    out.append(r)
        return out

    def watch(self, avoid=(), edges=False):
        return Watch(self.x, self.canvas_rects(avoid) + (self.edge_rects(avoid) if edges else []), self.line)

    def settle(self, quiet=None):
        self.prog.until_quiet(self.prog.now(), **({"quiet": quiet} if quiet else {}))

    def probe_from(self, mx, my):
        def probe():
            time.sleep(PROBE_AFTER_S)
            if mx < self.cx:  # the margin beside the paper: onto the canvas
                self.x.move(self.cx + 80, my)
            else:
                self.x.move(mx + PROBE_PX * self.probe_way, my)
        return probe

    def record(self, name, m, keys=("first", "answer", "last", "wall", "cpu")):
        for k in keys:
            if m.get(k) is None:
                if k in ("first", "answer", "back"):
                    self.missing.append(f"{name}: no {k} seen")
                continue
            self.rows.setdefault(f"{name}_{k}_ms", []).append(m[k])

    # -- inputs
    def notch(self, way):
        """One wheel notch: down, up, right (Shift with the wheel down) or left (Shift with it up)."""
        button = 5 if way in ("down", "right") else 4
        self.x.click(button)

    def shift(self, way, press):
        if way in ("right", "left"):
            self.x.key("Shift_L", press)

    def arrow(self, way):
        ax, ay = self.points["arrow_" + way]
        return self.wx + ax, self.wy + ay

    # -- the rows
    def single_notches(self, view, places):
        """Each wheel direction and each scroll-bar arrow, one notch or click, with the mouse at each place;
        each followed by its way back (untimed), so that the view stays where it was."""
        back = {"down": "up", "up": "down", "right": "left", "left": "right"}
        for place, (mx, my) in places:
            for way in ("down", "up", "right", "left"):
                # Up and left first go down and right untimed, so that the view can move back.
                first, second = (way, back[way]) if way in ("down", "right") else (back[way], way)
                for r in range(self.repeats):
                    self.x.move(mx, my)
                    self.shift(way, True)
                    self.settle()
                    w = self.watch(avoid=[(mx, my), (mx + PROBE_PX, my), (mx - PROBE_PX, my)])
                    if first != way:
                        self.notch(first)
                        self.settle()
                    m = measure(self.prog, w, lambda: self.notch(way), self.probe_from(mx, my))
                    self.probe_way = -self.probe_way
                    self.record(f"{view}_wheel_{way}_{place}", m)
                    if second != way:
                        self.notch(second)
                    self.settle()
                    self.shift(way, False)
                    w.close()
        # The arrows once: the mouse on the arrow, the probe a move back onto the figures. An arrow under
        # the tool window (on the lane's screen the vertical bar's up arrow is) cannot be clicked: left out.
        mx, my = places[0][1]
        for way in ("down", "up", "right", "left"):
            if "arrow_" + way not in self.points:
                continue
            if self.under_tool_window(*self.arrow(way)):
                self.missing.append(f"{view}_arrow_{way}: the arrow is under the tool window")
                continue
            first, second = (way, back[way]) if way in ("down", "right") else (back[way], way)
            for r in range(self.repeats):
                self.x.move(mx, my)
                self.settle()
                w = self.watch(avoid=[(mx, my), (mx + PROBE_PX, my), (mx - PROBE_PX, my)])
                if first != way:
                    self.x.move(*self.arrow(first))
                    self.x.click(1)
                    self.settle()
                self.x.move(*self.arrow(way))
                self.settle()
                m = measure(self.prog, w, lambda: self.x.click(1), self.probe_from(mx, my))
                self.probe_way = -self.probe_way
                self.record(f"{view}_arrow_{way}", m)
                if second != way and not self.under_tool_window(*self.arrow(second)):
                    self.x.move(*self.arrow(second))
                    self.x.click(1)
                    self.settle()
                self.x.move(mx, my)
                self.settle()
                w.close()

    def quick_notches(self, view, mx, my):
        """Ten notches 16 ms apart each way (down, then up back where it was, right, then left): the lag
        after the last notch until its frame shows (the last change of the canvas) and until quiet."""
        for way in ("down", "up", "right", "left"):
            for r in range(self.repeats):
                self.x.move(mx, my)
                self.shift(way, True)
                self.settle()
                w = self.watch(avoid=[(mx, my)], edges=EDGES)

                def run():
                    t0 = time.monotonic()
                    for k in range(QUICK_NOTCHES):
                        wait = t0 + k * QUICK_GAP_MS / 1000 - time.monotonic()
                        if wait > 0:
                            time.sleep(wait)
                        self.notch(way)
                m = measure(self.prog, w, run, None, origin_after=True)
                self.record(f"{view}_ten_{way}", m, keys=("last", "wall", "cpu"))
                self.shift(way, False)
                self.settle()
                w.close()

    def menu_zoom(self, item_downs):
        """Right click at the middle, Up to the last item (Zoom), Right to open it, Down `item_downs` times,
        then Return; returns the send of the Return."""
        mx, my = self.at(self.cw // 2, self.ch // 2)
        self.x.move(mx, my)
        self.settle()
        self.x.click(3)
        self.settle()
        self.x.tap("Up")
        self.settle()
        self.x.tap("Right")
        self.settle()
        for _ in range(item_downs):
            self.x.tap("Down")
            self.settle()
        return lambda: self.x.tap("Return")

    def zoom_rows(self):
        """Zoom + from zoom 1 through the context menu, watched from the Return that chooses it: first frame,
        answer to a move sent right after, final picture; Zoom = before each (untimed)."""
        mx, my = self.at(self.cw // 2, self.ch // 2)
        for r in range(self.repeats):
            self.menu_zoom(1)()  # Zoom =
            self.settle()
            w = self.watch(avoid=[(mx, my), (mx + PROBE_PX, my), (mx - PROBE_PX, my)])
            send = self.menu_zoom(0)
            m = measure(self.prog, w, send, self.probe_from(mx, my))
            self.probe_way = -self.probe_way
            self.record("zoom_menu_watched", m)
            self.x.move(mx, my)
            self.settle()
            w.close()

    def steps_and_release(self, sx, sy):
        """Steps 2-5 of a drag from (sx, sy), 20 ms apart, then the release (untimed)."""
        for k in range(2, 6):
            time.sleep(0.02)
            self.x.move(sx + 2 * k, sy + k)
        self.settle()
        self.x.button(1, False)
        self.settle()

    def large_drag(self):
        """The first step of a drag on a vertex of the largest polygon in view (press untimed), its frame
        watched near the vertex; steps 2-5 and the release untimed; then Ctrl+Z (first frame, answer, last
        frame, quiet)."""
        if "grip_large" not in self.points:
            self.missing.append("large_drag: no large figure's grip")
            return
        gx, gy = self.points["grip_large"]
        sx, sy = self.at(gx, gy)
        for r in range(self.repeats):
            self.x.move(sx, sy)
            self.settle()
            self.x.button(1, True)
            self.settle()
            w = Watch(self.x, [inside((sx - 70, sy - 50, 140, 100), self.screen)], None)
            m = measure(self.prog, w, lambda: self.x.move(sx + 2, sy + 1))
            self.record("large_first_step", m, keys=("first", "gap", "wall", "cpu"))
            self.steps_and_release(sx, sy)
            w.close()
            # Ctrl+Z, watched on the same patch, answered as the position line follows a move.
            w = Watch(self.x, [inside((sx - 70, sy - 50, 140, 100), self.screen)], self.line)
            m = measure(self.prog, w, lambda: self.x.tap("Control_L", "z"), self.probe_from(sx, sy))
            self.record("large_undo", m)
            w.close()

    def quick_drags(self, held_s=0.15):
        """A quick drag: the button held `held_s` (150 ms) on a vertex of the largest polygon in view, and on
        the point the first table drags, then the first step sent; its frame watched near the place (the
        press, steps 2-5, the release and Ctrl+Z untimed)."""
        places = [(name, self.points[key]) for name, key in (("vertex", "grip_large"), ("point", "grip"))
                  if key in self.points]
        if not places:
            self.missing.append("quick_drags: no place to drag from")
        for name, (gx, gy) in places:
            sx, sy = self.at(gx, gy)
            for r in range(self.repeats):
                self.x.move(sx, sy)
                self.settle()
                w = Watch(self.x, [inside((sx - 70, sy - 50, 140, 100), self.screen)], None)
                self.x.button(1, True)
                time.sleep(held_s)
                m = measure(self.prog, w, lambda: self.x.move(sx + 2, sy + 1))
                self.record(f"quick_first_step_{name}", m, keys=("first", "gap", "wall", "cpu"))
                self.steps_and_release(sx, sy)
                self.x.tap("Control_L", "z")
                self.settle()
                w.close()

    def undo_after_command(self, gap_s=0.3, at="delete_at", name="undo_after_command"):
        """Ctrl+Z right after a command, on a drawing just opened (no copy for crash recovery holds it yet, so
        that the command's undo step is written by a copy of the program): the mouse over a segment near the
        middle (`at` "delete_at"; "fill_delete_at", on the outline of one of the largest filled figures in the
        view, recorded as `name`), the Delete key, the question whether its points go too answered No (its "n" key), then Ctrl+Z
        sent `gap_s` after the frame without the segment (neither the segment nor the box over it shown).
        Watched near the segment: the frame that shows it back (the patch as it was before the Delete), the
        first frame after the Ctrl+Z, the last, quiet. Once per start of the program (window_lane.py starts one
        for each repeat). With QUILLORA_LANE_PERF naming a file, perf records the program's threads (dwarf call
        graphs, the monotonic clock) from the pause before the Ctrl+Z until quiet, and FILE.times holds the
        moment the Ctrl+Z was sent and the segment's frame came, on that clock."""
        if at not in self.points:
            self.missing.append(f"{name}: nothing to delete")
            return
        sx, sy = self.at(*self.points[at])
        if self.under_tool_window(sx, sy):
            self.missing.append(f"{name}: the element is under the tool window")
            return
        self.x.move(sx, sy)
        self.settle()
        w = Watch(self.x, [inside((sx - 70, sy - 50, 140, 100), self.screen)], None)
        before = w.read()
        windows = {c for c, _, _ in self.x.windows_of(self.prog.pid)}
        self.x.tap("Delete")
        self.settle()
        # The question box may cover the segment: the frame without it is one that shows neither the
        # segment nor the box, once the box has left the screen (the deletion is carried out after).
        asked = w.read()
        self.x.tap("n")
        deadline = time.monotonic() + 30
        while True:
            frame = w.read()
            if frame not in (before, asked) and \
                    not {c for c, _, _ in self.x.windows_of(self.prog.pid)} - windows:
                break
            if time.monotonic() > deadline:
                self.missing.append(f"{name}: the Delete key deleted nothing")
                w.close()
                return
            time.sleep(0.002)
        perf = None
        if os.environ.get("QUILLORA_LANE_PERF"):
            # A profile of the program's threads over the Ctrl+Z alone (perf started in the pause before it).
            perf = subprocess.Popen(["perf", "record", "-q", "-k", "CLOCK_MONOTONIC", "-g", "--call-graph", "dwarf,32768", "-F", "2000",
                                     "-p", str(self.prog.pid), "-o", os.environ["QUILLORA_LANE_PERF"]],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(gap_s)
        sent = time.monotonic()
        m = measure(self.prog, w, lambda: self.x.tap("Control_L", "z"))
        if perf:
            perf.send_signal(signal.SIGINT)
            perf.wait()
        # The segment back: the first picture of the patch as it was before the Delete.
        back = next((t for t, f in w.frames if f[:w.n] == before[:w.n]), None)
        m["back"] = None if back is None else max(0.0, (back - sent) * 1000)
        if perf:
            with open(os.environ["QUILLORA_LANE_PERF"] + ".times", "w") as f:
                f.write(f"{sent:.6f} {back if back is not None else 0:.6f}\n")
        self.record(name, m, keys=("back", "first", "last", "wall", "cpu"))
        if w.read() != before:
            self.missing.append(f"{name}: the canvas near the element is not as before the Delete")
        w.close()

    def listing(self):
        """View > Show the log (Ctrl+L) on the drawing: the resident memory before, with the listing shown
        (quiet for 1 s), its peak, and after its Close button (quiet for 1 s, then 3 s more)."""
        pid = self.prog.pid
        self.x.move(*self.at(self.cw // 2, self.ch // 2))
        self.settle(1.0)
        before_windows = {w for w, _, _ in self.x.windows_of(pid)}
        self.rows.setdefault("listing_before_MB", []).append(self.prog.status_mb("VmRSS"))
        try:
            with open(f"/proc/{pid}/clear_refs", "w") as f:
                f.write("5")
            peak_reset = True
        except OSError:
            peak_reset = False
        s = self.prog.now()
        self.x.tap("Control_L", "l")
        wall, cpu, answer = self.prog.until_quiet(s, quiet=1.0)
        self.rows.setdefault("listing_open_ms", []).append(wall)
        self.rows.setdefault("listing_open_cpu_ms", []).append(cpu)
        self.rows.setdefault("listing_rss_MB", []).append(self.prog.status_mb("VmRSS"))
        if peak_reset:
            self.rows.setdefault("listing_peak_MB", []).append(self.prog.status_mb("VmHWM"))
        log = [(w, width, height) for w, width, height in self.x.windows_of(pid) if w not in before_windows]
        if not log:
            self.missing.append("listing: no log window came")
            return
        w, width, height = max(log, key=lambda e: e[1] * e[2])
        ox, oy = self.x.origin(w)
        # The Close button: in the middle of the window's last row (20 pixels from the bottom, 20 high).
        self.x.move(ox + width // 2, oy + height - 30)
        time.sleep(0.1)
        self.x.click(1)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and any(v == w for v, _, _ in self.x.windows_of(pid)):
            time.sleep(0.05)
        if any(v == w for v, _, _ in self.x.windows_of(pid)):
            self.missing.append("listing: the Close button did not close it")
        self.settle(1.0)
        time.sleep(3.0)
        self.settle(1.0)
        self.rows.setdefault("listing_closed_MB", []).append(self.prog.status_mb("VmRSS"))

    def back_to_zoom1(self):
        """Zoom = through the context menu at the middle: where the rows at zoom 1 start (as BackToZoom1)."""
        self.menu_zoom(1)()
        self.settle()

    def run(self, repeats):
        """In this order (the offscreen BM_TableRows makes the same), from the view the table's rows leave
        (zoomed in once about the middle): the drag of a large figure, the single notches, Zoom + through
        the menu from zoom 1 (three times), the ten quick notches, back at zoom 1 the single notches again,
        the listing."""
        self.repeats = repeats
        middle = self.at(self.cw // 2, self.ch // 2)

        def places(view):
            out = [("figures", middle)]
            corner = self.points.get("corner_" + view, [-1, -1])
            if list(corner) != [-1, -1]:
                out.append(("margin", self.at(*corner)))
            else:
                self.missing.append(f"no empty corner found {view}: no row over the margin")
            return out
        if wanted("drag"):
            self.large_drag()
        if wanted("quickdrag"):
            self.quick_drags()
        if wanted("notches"):
            self.single_notches("zoomed", places("zoomed"))
        if wanted("zoom"):
            self.zoom_rows()
        if wanted("quick"):
            self.quick_notches("zoomed", *middle)
        self.back_to_zoom1()
        if wanted("zoom1"):
            self.single_notches("zoom1", places("zoom1"))
        if wanted("listing"):
            self.listing()


# ---------------------------------------------------------------- the tables of these rows
WAYS = ("down", "up", "right", "left")


def table_rows():
    """(label, row name, measures): the measures of each input, in the order of a cell."""
    out = []
    for view, said in (("zoom1", "at zoom 1"), ("zoomed", "zoomed in once")):
        for place, where in (("figures", "over figures"), ("margin", "over the margin")):
            for way in WAYS:
                out.append((f"{said}: wheel {way}{' (Shift)' if way in ('right', 'left') else ''}, {where}",
                            f"{view}_wheel_{way}_{place}", ("first", "answer", "wall", "cpu")))
        for way in WAYS:
            out.append((f"{said}: scroll-bar arrow {way}", f"{view}_arrow_{way}", ("first", "answer", "wall", "cpu")))
    for way in WAYS:
        out.append((f"zoomed in once: ten notches {way}, 16 ms apart, after the last", f"zoomed_ten_{way}",
                    ("last", "wall", "cpu")))
    out.append(("Zoom + through the menu, from Return", "zoom_menu_watched", ("first", "answer", "last", "wall", "cpu")))
    out.append(("first step of a drag on a large polygon's vertex", "large_first_step", ("first", "gap", "wall", "cpu")))
    out.append(("Ctrl+Z of that drag", "large_undo", ("first", "answer", "last", "wall", "cpu")))
    out.append(("Ctrl+Z right after a command (Delete, No; 0.3 s after its frame)", "undo_after_command",
                ("back", "first", "last", "wall", "cpu")))
    out.append(("the same on a large filled figure's outline", "undo_after_fill", ("back", "first", "last", "wall", "cpu")))
    for name, said in (("vertex", "a large polygon's vertex"), ("point", "a point")):
        out.append((f"quick drag (held 150 ms) on {said}: first step", f"quick_first_step_{name}",
                    ("first", "gap", "wall", "cpu")))
    return out


MEMORY = [("listing: resident before / shown / peak / after Close", ("listing_before_MB", "listing_rss_MB",
                                                                     "listing_peak_MB", "listing_closed_MB")),
          ("listing: open, wall (CPU)", ("listing_open_ms", "listing_open_cpu_ms"))]

HEAD = {"back": "segment back", "first": "first frame", "answer": "answer", "last": "last frame", "wall": "quiet", "cpu": "CPU",
        "gap": "answer (pause)"}


def number(v):
    return "-" if v is None else (f"{v:.1f}" if v < 10 else f"{v:.0f}")


def value(values, key, how):
    v = values.get(key)
    if v is None:
        return None
    if not isinstance(v, list):
        return v
    v = sorted(v)
    if how == "median":
        return v[len(v) // 2] if len(v) % 2 else (v[len(v) // 2 - 1] + v[len(v) // 2]) / 2
    return (v[0], v[-1])


def cell(values, name, measures, how):
    parts = []
    for m in measures:
        v = value(values, f"{name}_{m}_ms", how)
        parts.append("-" if v is None else number(v) if how == "median" else f"{number(v[0])}-{number(v[1])}")
    return " / ".join(parts)


def print_tables(counts, real, offscreen):
    """Medians side by side (offscreen, real window), then the real window's min-max over the repeats."""
    for how, title in (("median", "medians"), ("range", "the real window's min-max over the repeats")):
        print(f"\nLater rows, {title} (ms; each cell: the measures named in the row)")
        heads = []
        for n in counts:
            heads += ([f"{n // 1000}k offscreen"] if how == "median" else []) + [f"{n // 1000}k real window"]
        print("| row | measures | " + " | ".join(heads) + " |")
        print("|---" * (len(heads) + 2) + "|")
        for label, name, measures in table_rows():
            cells = []
            for n in counts:
                if how == "median":
                    cells.append(cell(offscreen.get(n, {}), name, measures, how))
                cells.append(cell(real.get(n, {}), name, measures, how))
            print(f"| {label} | " + " / ".join(HEAD[m] for m in measures) + " | " + " | ".join(cells) + " |")
        for label, keys in MEMORY:
            cells = []
            for n in counts:
                for values in ([offscreen.get(n, {})] if how == "median" else []) + [real.get(n, {})]:
                    vs = [value(values, k, how) for k in keys]
                    cells.append(" / ".join("-" if v is None else number(v) if how == "median"
                                            else f"{number(v[0])}-{number(v[1])}" for v in vs))
            unit = "MB" if keys[0].endswith("_MB") else "ms"
            print(f"| {label} | {unit} | " + " | ".join(cells) + " |")
