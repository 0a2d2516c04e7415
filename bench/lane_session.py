"""The real-window lane's rows of a session: the zoom on a program just started, and the same zoom after a user's
session on the same run of the program, each with the first wheel notch after it and the work the zoom leaves
(the margin's pictures) until the program is idle; then the memory after three drags and a zoom.

On a program started afresh for each repeat (window_lane.py --only session), at zoom 1 as the drawing opens, the
mouse in the canvas's middle:

  fresh zoom     Zoom = then Zoom + through the context menu (as the lane's other zoom rows), watched from the
                 Return that chooses Zoom +;
  fresh notch    the first wheel notch down after it, once the program is quiet, over the figures; its way back up
                 (untimed);
  again zoom     Zoom = and Zoom + again, watched as the first (the first zoom of the program's life grows the
                 lists it keeps to their size), then Zoom = (untimed);
  the session    the wheel three notches each way (down, up, right and left, Shift held for the last two: the view
                 ends where it began), a drag of the point the first table drags (100 steps 20 ms apart, released),
                 a second one back from where the first left it, the Delete key on a segment (its question
                 answered No) and Ctrl+Z, each until quiet;
  session zoom   Zoom = then Zoom + again, watched as the fresh one;
  session notch  the first notch down after it, as the fresh one;
  memory         a third drag (of a large polygon's vertex in that zoomed view, 100 steps), Zoom = and Zoom +
                 (until quiet): the resident size (VmRSS) and its peak over the program's life (VmHWM).

Each zoom: `first` frame, `answer` (a move sent 5 ms after the Return, seen on the position line), `last` (its final
picture: the last change of the watched canvas patches), `wall` and `cpu` until quiet for 0.4 s (the process's
CPU, every thread), and what comes after the final picture until then: `after_wall` and `after_cpu` (the margin's
pictures and what else the zoom set off); and from the Return to the final picture, the event loop's thread's time
on a core, `loop_run`, and its time ready to run but kept waiting for one, `loop_waited` (the kernel's schedstat:
the program's other threads and other processes on its cores; a final picture late by that much is the machine's,
not the program's work). Each notch: `first` frame, `answer`, `wall`, `cpu` (as bench/lane_rows.py
defines them). The resident size and peak after the fresh zoom are noted too.

Only standard modules; called by window_lane.py with its X helpers and the program's process.
"""
import time

import lane_rows

DRAG_STEPS, DRAG_GAP_MS = 100, 20
SESSION_NOTCHES = 3


class CpuWatch(lane_rows.Watch):
    """A Watch that notes the process's CPU at each of its samples too."""

    def __init__(self, prog, *args):
        super().__init__(*args)
        self.prog = prog
        self.cpus = []
        self.loop = []

    def tick(self, now):
        super().tick(now)
        self.cpus.append(self.prog.cpu_ms())
        self.loop.append(self.prog.loop_sched_ms())


class Session:
    def __init__(self, x, prog, window, points, screen, rows):
        self.r = lane_rows.Rows(x, prog, window, points, screen, rows)
        self.r.repeats = 1
        self.x, self.prog, self.points, self.rows = x, prog, points, rows
        self.missing = self.r.missing
        self.middle = self.r.at(self.r.cw // 2, self.r.ch // 2)

    def note(self, name, value):
        self.rows.setdefault(name, []).append(value)

    def zoom(self, name):
        """Zoom = (untimed), then Zoom + watched from its Return, with the CPU at its final picture."""
        r = self.r
        mx, my = self.middle
        r.menu_zoom(1)()  # Zoom =
        r.settle()
        avoid = [(mx, my), (mx + lane_rows.PROBE_PX, my), (mx - lane_rows.PROBE_PX, my)]
        w = CpuWatch(self.prog, self.x, r.canvas_rects(avoid), r.line)
        choose = r.menu_zoom(0)
        began, before = [], w.read()

        def send():
            began.append(self.prog.cpu_ms())
            began.append(self.prog.loop_sched_ms())
            choose()
        m = lane_rows.measure(self.prog, w, send, r.probe_from(mx, my))
        r.probe_way = -r.probe_way
        # The sample of the final picture: the last whose canvas patches differ from the one before.
        n, prev, at = w.n, before[:w.n], None
        for i, (t, f) in enumerate(w.frames):
            if f[:n] != prev:
                at = i
            prev = f[:n]
        if m.get("last") is not None and at is not None:
            m["after_wall"] = max(0.0, m["wall"] - m["last"])
            m["after_cpu"] = max(0.0, began[0] + m["cpu"] - w.cpus[at])
            (run0, wait0), (run1, wait1) = began[1], w.loop[at]
            if run0 is not None and run1 is not None:
                m["loop_run"], m["loop_waited"] = run1 - run0, wait1 - wait0
        r.record(name, m, keys=("first", "answer", "last", "wall", "cpu", "after_wall", "after_cpu", "loop_run",
                                "loop_waited"))
        self.x.move(mx, my)
        r.settle()
        w.close()

    def first_notch(self, name):
        """The first wheel notch down after the zoom, over the figures in the middle; then back up (untimed)."""
        r = self.r
        mx, my = self.middle
        self.x.move(mx, my)
        r.settle()
        w = r.watch(avoid=[(mx, my), (mx + lane_rows.PROBE_PX, my), (mx - lane_rows.PROBE_PX, my)])
        m = lane_rows.measure(self.prog, w, lambda: r.notch("down"), r.probe_from(mx, my))
        r.probe_way = -r.probe_way
        r.record(name, m, keys=("first", "answer", "wall", "cpu"))
        r.notch("up")
        r.settle()
        w.close()

    def scrolls(self):
        r = self.r
        self.x.move(*self.middle)
        r.settle()
        for way in ("down", "up", "right", "left"):
            r.shift(way, True)
            for _ in range(SESSION_NOTCHES):
                r.notch(way)
                r.settle()
            r.shift(way, False)
        r.settle()

    def drag(self, name, sx, sy, dx, dy):
        """A drag from (sx, sy) by (dx, dy) a step, DRAG_STEPS steps on the clock, released; until quiet."""
        r = self.r
        self.x.move(sx, sy)
        r.settle()
        w = lane_rows.Watch(self.x, [lane_rows.inside((sx - 70, sy - 50, 140, 100), r.screen)], None)
        before = w.read()
        self.x.button(1, True)
        r.settle()
        t0 = time.monotonic()
        for k in range(1, DRAG_STEPS + 1):
            wait = t0 + (k - 1) * DRAG_GAP_MS / 1000 - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            self.x.move(sx + dx * k, sy + dy * k)
        r.settle()
        self.x.button(1, False)
        r.settle()
        self.x.move(sx + dx * DRAG_STEPS, sy + dy * DRAG_STEPS)
        r.settle()
        if w.read() == before:
            self.missing.append(f"session: the {name} drag moved nothing where it began")
        w.close()

    def delete_and_undo(self):
        r = self.r
        if "delete_at" not in self.points:
            self.missing.append("session: no segment to delete")
            return
        sx, sy = r.at(*self.points["delete_at"])
        if r.under_tool_window(sx, sy):
            self.missing.append("session: the segment is under the tool window")
            return
        self.x.move(sx, sy)
        r.settle()
        w = lane_rows.Watch(self.x, [lane_rows.inside((sx - 70, sy - 50, 140, 100), r.screen)], None)
        before = w.read()
        self.x.tap("Delete")
        r.settle()
        self.x.tap("n")
        r.settle()
        if w.read() == before:
            self.missing.append("session: the Delete key deleted nothing")
        self.x.tap("Control_L", "z")
        r.settle()
        if w.read() != before:
            self.missing.append("session: the canvas near the segment is not as before the Delete")
        w.close()

    def peak_now(self, step):
        """The peak so far (VmHWM), noted after `step`: where in the session it rises."""
        self.note(f"{step}_peak_so_far_MB", self.prog.status_mb("VmHWM"))

    def run(self):
        r = self.r
        self.zoom("fresh_zoom")
        self.note("fresh_rss_MB", self.prog.status_mb("VmRSS"))
        self.note("fresh_peak_MB", self.prog.status_mb("VmHWM"))
        self.first_notch("fresh_notch")
        # The first zoom of the program's life grows its lists to their size: the same zoom again, before any
        # session, is what the session's is compared with too.
        self.zoom("again_zoom")
        self.peak_now("again_zoom")
        r.back_to_zoom1()
        self.peak_now("zoom1")
        self.scrolls()
        self.peak_now("scrolls")
        gx, gy = self.points["grip"]
        sx, sy = r.at(gx, gy)
        self.drag("first", sx, sy, 2, 1)
        self.drag("second", sx + 2 * DRAG_STEPS, sy + DRAG_STEPS, -2, -1)
        self.peak_now("drags")
        self.delete_and_undo()
        self.peak_now("undo")
        self.zoom("session_zoom")
        self.first_notch("session_notch")
        self.peak_now("session_zoom")
        # The third drag, in the view the zoom left; then a zoom again, and the memory.
        if "grip_large" in self.points:
            lx, ly = r.at(*self.points["grip_large"])
            self.drag("third", lx, ly, 2, 1)
        else:
            self.missing.append("session: no large figure's grip for the third drag")
        self.peak_now("third_drag")
        r.back_to_zoom1()
        self.peak_now("last_zoom1")
        r.menu_zoom(0)()
        r.settle()
        self.note("session_rss_MB", self.prog.status_mb("VmRSS"))
        self.note("session_peak_MB", self.prog.status_mb("VmHWM"))


def run(x, prog, window, points, screen, rows):
    """The session's rows on a program just started, into `rows`; returns what was not seen."""
    s = Session(x, prog, window, points, screen, rows)
    s.run()
    return s.missing


ZOOMS = (("Zoom + on a program just started", "fresh_zoom"),
         ("the same again, before the session", "again_zoom"),
         ("Zoom + after the session (scrolls, two drags, Delete and Undo)", "session_zoom"))
NOTCHES = (("first notch down after it, on a program just started", "fresh_notch"),
           ("first notch down after it, after the session", "session_notch"))
ZOOM_MEASURES = ("first", "answer", "last", "wall", "cpu", "after_wall", "after_cpu", "loop_run", "loop_waited")
NOTCH_MEASURES = ("first", "answer", "wall", "cpu")
MEMORY = (("resident / peak after the fresh zoom", ("fresh_rss_MB", "fresh_peak_MB")),
          ("resident / peak after three drags and a zoom", ("session_rss_MB", "session_peak_MB")))
HEAD = dict(lane_rows.HEAD, after_wall="after the final picture: wall", after_cpu="its CPU",
            loop_run="until it: the event loop's thread on a core", loop_waited="ready but waiting for one")


def print_table(counts, real):
    """The real window's medians, then its min-max over the repeats."""
    for how, title in (("median", "medians"), ("range", "min-max over the repeats")):
        print(f"\nA zoom within a session, the real window, {title} (ms, or MB; each cell: the measures named)")
        print("| row | measures | " + " | ".join(f"{n // 1000}k" for n in counts) + " |")
        print("|---" * (len(counts) + 2) + "|")
        for rows, measures in ((ZOOMS, ZOOM_MEASURES), (NOTCHES, NOTCH_MEASURES)):
            for label, name in rows:
                cells = [lane_rows.cell(real.get(n, {}), name, measures, how) for n in counts]
                print(f"| {label} | " + " / ".join(HEAD[m] for m in measures) + " | " + " | ".join(cells) + " |")
        for label, keys in MEMORY:
            cells = []
            for n in counts:
                vs = [lane_rows.value(real.get(n, {}), k, how) for k in keys]
                cells.append(" / ".join("-" if v is None else lane_rows.number(v) if how == "median"
                                        else f"{lane_rows.number(v[0])}-{lane_rows.number(v[1])}" for v in vs))
            print(f"| {label} | MB | " + " | ".join(cells) + " |")
