"""The real-window lane's rows of long work: the commands that work on the whole drawing, each timed until its
result, with the longest the window did not answer meanwhile.

The program is started on the drawing with a script (its --script, see src/app/ScriptRunner.h) that waits at a
gate before each row ("ready" a file, then "waitfor" the lane's file: the event loop runs meanwhile) and runs
what a script can run; what it cannot (a file chooser's name, a dialog's OK, the log window's menu) the lane
types on the real window with X's own keys. The rows, as bench_long_work makes them offscreen:

  png          File > Save image > as PNG (the script's "menu"), the name typed in the file chooser; from the
               Return that confirms it to the end of the command (the script's next "ready");
  style        Element style (the script's "context" on a segment near the middle), the dialog confirmed with
               Return (OK, its default button, nothing changed: the step is taken and the element redrawn all
               the same); from the Return to the end of the command;
  undo_style   Edit > Undo right after it (the script's "menu"), to the end of the command;
  undo_delete  the Delete key on that segment (the question answered No), 0.3 s of the event loop, then
               Edit > Undo (the script's "wait" and "menu"): the Undo, to the end of the command;
  rtf          the log window opened (Ctrl+L), its File > Save (its Ctrl+S), the name typed: from the Return to
               the file in place;
  pdf          its File > Print (its Ctrl+I): the page setup and the print dialog confirmed with Return (the
               pages going to the print dialog's PDF file): from the last Return to the file in place;
  open         File > New, then File > Open (the script's "menu"), the document's name typed: from the Return
               to the end of the command.

Each row: `result` (ms, as above), `cpu` (the process's over that time) and `late`: the longest the window took
to answer a _NET_WM_PING, sent to the main window every 10 ms, from the row's start until it answers every ping
within 50 ms again for a second, half a second after the result at least (`late_work`: until the result only;
the ping is the window manager's test of a hung window, and Qt answers it from the event loop). `progress` is when a progress dialog (a new window of the program, not a
dialog the row opened) first showed, -1 when none did.

Only standard modules; called by window_lane.py (--only long) with its X helpers.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

ROWS = ("png", "style", "undo_style", "undo_delete", "rtf", "pdf", "open")
LABELS = {
    "pdf": "listing File > Print to a PDF",
    "undo_style": "Undo right after Element style OK",
    "png": "File > Save image > as PNG",
    "rtf": "listing File > Save (RTF)",
    "style": "Element style OK on one element",
    "open": "File > Open",
    "undo_delete": "Ctrl+Z 0.3 s after a Delete",
}
# The offscreen rows of bench_long_work (range(2)) beside these.
OFFSCREEN_COMMAND = {"pdf": 0, "undo_style": 1, "png": 2, "rtf": 3, "style": 4, "open": 5, "undo_delete": 6}
PING_EVERY_S = 0.010


class XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY = 1 << 17
SUBSTRUCTURE_NOTIFY = 1 << 19
SUBSTRUCTURE_REDIRECT = 1 << 20


class Pinger:
    """_NET_WM_PING to `window` every 10 ms on a connection of its own; the answers come back to the root
    window, where this connection listens (for its structure's events, to which Qt sends them). Keeps (sent, answered or None) for every ping."""

    def __init__(self, x, display, window):
        lib = x.x
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(XEvent)]
        lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.lib, self.window = lib, window
        self.d = lib.XOpenDisplay(display.encode())
        self.root = lib.XDefaultRootWindow(self.d)
        self.protocols = lib.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        self.ping = lib.XInternAtom(self.d, b"_NET_WM_PING", 0)
        # Qt sends the answer to the root window for those that watch its structure (StructureNotify).
        lib.XSelectInput(self.d, self.root, STRUCTURE_NOTIFY | SUBSTRUCTURE_NOTIFY)
        lib.XSync(self.d, 0)
        self.sent = {}
        self.answered = {}
        self.stop = False
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        serial = 0x10000000
        e = XEvent()
        next_at = time.monotonic()
        while not self.stop:
            now = time.monotonic()
            if now >= next_at:
                serial += 1
                m = XEvent()
                m.xclient.type = CLIENT_MESSAGE
                m.xclient.window = self.window
                m.xclient.message_type = self.protocols
                m.xclient.format = 32
                m.xclient.l[0] = self.ping
                m.xclient.l[1] = serial
                m.xclient.l[2] = self.window
                self.sent[serial] = now
                self.lib.XSendEvent(self.d, self.window, 0, 0, ctypes.byref(m))
                self.lib.XFlush(self.d)
                next_at += PING_EVERY_S
                if next_at < now:
                    next_at = now + PING_EVERY_S
            while self.lib.XPending(self.d):
                self.lib.XNextEvent(self.d, ctypes.byref(e))
                c = e.xclient
                if e.type == CLIENT_MESSAGE and c.message_type == self.protocols and c.l[0] == self.ping:
                    serial_back = c.l[1] & 0xFFFFFFFF
                    if serial_back in self.sent and serial_back not in self.answered:
                        self.answered[serial_back] = time.monotonic()
            time.sleep(0.001)

    def longest(self, t0, t1):
        """The longest a ping sent from t0 to t1 waited for its answer (until t1 at most), in ms; None when
        no ping was answered at all (the window does not answer pings)."""
        if not self.answered:
            return None
        worst = 0.0
        for serial, sent in list(self.sent.items()):
            if sent < t0 or sent > t1:
                continue
            back = self.answered.get(serial, t1)
            worst = max(worst, min(back, t1) - sent)
        return worst * 1000

    def close(self):
        self.stop = True
        self.thread.join(2)
        self.lib.XCloseDisplay(self.d)


def keysym_of(ch):
    names = {"/": ("slash", False), ".": ("period", False), "-": ("minus", False), "_": ("underscore", True)}
    if ch in names:
        return names[ch]
    if ch.isupper():
        return ch, True
    return ch, False


def press(x, *names):
    """Keys pressed in order and released the other way, 12 ms apart, as a hand (and xdotool) gives them: a
    release right after its press is lost on some dialogs."""
    for n in names:
        x.key(n, True)
        time.sleep(0.012)
    for n in reversed(names):
        x.key(n, False)
        time.sleep(0.012)


def type_text(x, text):
    for ch in text:
        name, shifted = keysym_of(ch)
        if shifted:
            x.key("Shift_L", True)
        press(x, name)
        if shifted:
            x.key("Shift_L", False)
        time.sleep(0.003)


class Session:
    """One start of the program on the drawing, its script's gates and the rows."""

    def __init__(self, x, prog, window, display, home, points):
        self.x, self.prog, self.window, self.home = x, prog, window, home
        self.points = points
        self.pinger = Pinger(x, display, window)
        self.rows = {}
        self.missing = []

    def mark(self, name):
        return os.path.join(self.home, name)

    def wait_for(self, name, timeout=600):
        path = self.mark(name)
        deadline = time.monotonic() + timeout
        while not os.path.exists(path):
            if time.monotonic() > deadline:
                raise RuntimeError("the script did not reach " + name)
            time.sleep(0.002)
        return time.monotonic()

    def go(self, name):
        open(self.mark(name), "w").close()

    def windows(self):
        return {w: (width, height) for w, width, height in self.x.windows_of(self.prog.pid)}

    def new_window(self, before, timeout=30):
        """A window of the program not among `before`, once it shows (the largest); None after `timeout`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            now = self.windows()
            fresh = [(w, s) for w, s in now.items() if w not in before]
            if fresh:
                time.sleep(0.3)  # laid out and given the focus
                return max(fresh, key=lambda e: e[1][0] * e[1][1])[0]
            time.sleep(0.01)
        return None

    def gone(self, window, timeout=5):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if window not in self.windows():
                return True
            time.sleep(0.01)
        return False

    def activate(self, window):
        """The window given the focus as a pager asks the window manager (_NET_ACTIVE_WINDOW)."""
        x = self.x
        x.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(XEvent)]
        m = XEvent()
        m.xclient.type = CLIENT_MESSAGE
        m.xclient.window = window
        m.xclient.message_type = x.x.XInternAtom(x.d, b"_NET_ACTIVE_WINDOW", 0)
        m.xclient.format = 32
        m.xclient.l[0] = 2
        x.x.XSendEvent(x.d, x.root, 0, SUBSTRUCTURE_NOTIFY | SUBSTRUCTURE_REDIRECT, ctypes.byref(m))
        x.flush()
        time.sleep(0.2)

    def press_until_gone(self, window, what):
        """Return pressed in `window` (given the focus first) until it goes, a second apart: the moment of
        the press that closed it, or None."""
        for _ in range(4):
            self.activate(window)
            self.start_cpu = self.prog.cpu_ms()
            sent = time.monotonic()
            press(self.x, "Return")
            if self.gone(window, 1.0):
                return sent
        self.missing.append(what + " did not close at Return")
        return None

    def confirm_name(self, before, path):
        """The file chooser that shows after `before` given `path`: typed over its name, then Return (again
        when a completion list took the first). The moment of the Return that closed it, or None."""
        dialog = self.new_window(before)
        if dialog is None:
            self.missing.append("no file chooser showed")
            return None
        self.activate(dialog)
        press(self.x, "Control_L", "a")
        type_text(self.x, path)
        time.sleep(0.3)
        return self.press_until_gone(dialog, "the file chooser")

    def record(self, name, start, result_at, watched_until=None):
        """The row from `start` to its result at `result_at`: the process's CPU over that time; the longest
        a ping sent from the start until the result waited (`late_work`), and until the window has answered
        every ping within 50 ms for a second, half a second after the result at least (`late`: what the
        command does after its result, the window's painting, counted; two minutes at most). The script's
        "waitfor" and "wait" run the event loop without pause, so that the program is never quiet between
        the rows: no "quiet" is measured here."""
        if start is None or result_at is None:
            self.missing.append(name + ": no result")
            return
        cpu = self.prog.cpu_ms() - self.start_cpu
        if watched_until is None:
            end = result_at + 0.5
            while True:
                now = time.monotonic()
                recent = self.pinger.longest(now - 1.0, now)
                if now >= end and (recent is None or recent < 50) or now > result_at + 120:
                    end = now
                    break
                time.sleep(0.05)
        else:
            end = watched_until
            while time.monotonic() < end:
                time.sleep(0.01)
        late = self.pinger.longest(start, end)
        work = self.pinger.longest(start, result_at)
        if work is not None:
            self.rows.setdefault(name + "_late_work_ms", []).append(work)
        r = self.rows
        r.setdefault(name + "_result_ms", []).append((result_at - start) * 1000)
        r.setdefault(name + "_cpu_ms", []).append(cpu)
        if late is not None:
            r.setdefault(name + "_late_ms", []).append(late)
        else:
            self.missing.append(name + ": the window answered no ping")
        shown = self.progress_seen
        r.setdefault(name + "_progress_ms", []).append(-1 if shown is None else max(0.0, (shown - start) * 1000))
        self.known = set(self.windows())

    def watch_progress(self, until, opened=()):
        """Runs until `until()` gives a time (polled every 2 ms), noting the first new window that is not
        one of `opened` (a progress dialog); returns that time."""
        self.progress_seen = None
        known = set(self.known) | set(opened)
        k = 0
        # A window of a dialog's size (not a completion list) seen at two looks in a row, 50 ms apart.
        candidate = None
        while True:
            t = until()
            if t is not None:
                return t
            k += 1
            if self.progress_seen is None and k % 25 == 0:
                now = time.monotonic()
                fresh = {w for w, (width, height) in self.windows().items()
                         if w not in known and width >= 200 and height >= 60}
                if candidate and candidate[0] & fresh:
                    self.progress_seen = candidate[1]
                candidate = (fresh, now) if fresh and not (candidate and candidate[0] & fresh) else candidate
                if not fresh:
                    candidate = None
            time.sleep(0.002)

    def begin(self):
        self.start_cpu = self.prog.cpu_ms()
        return time.monotonic()

    def marker(self, name):
        path = self.mark(name)
        return lambda: time.monotonic() if os.path.exists(path) else None

    def file_in_place(self, path):
        return lambda: time.monotonic() if os.path.exists(path) and os.path.getsize(path) > 0 else None

    def run(self):
        x = self.x
        self.known = set(self.windows())
        self.progress_seen = None
        # png
        self.wait_for("r_png")
        png = os.path.join(self.home, "out", "drawing.png")
        before = set(self.windows())
        self.go("g_png")
        sent = self.confirm_name(before, png)
        if sent is not None:
            done = self.watch_progress(self.marker("d_png"))
            self.record("png", sent, done if os.path.exists(png) else None)
        else:
            self.wait_for("d_png")
        # style, then its undo
        self.wait_for("r_style")
        before = set(self.windows())
        self.go("g_style")
        dialog = self.new_window(before)
        if dialog is None:
            self.missing.append("style: no dialog showed")
        else:
            time.sleep(0.3)
            start = self.press_until_gone(dialog, "the style dialog")
            done = self.watch_progress(self.marker("d_style"), opened=[dialog])
            style_cpu = self.prog.cpu_ms() - self.start_cpu
            self.start_cpu = self.prog.cpu_ms()
            # The Undo begins as the style's command ends.
            undone = self.watch_progress(self.marker("d_undo_style"))
            undo_cpu = self.prog.cpu_ms() - self.start_cpu
            self.start_cpu = self.prog.cpu_ms() - style_cpu
            self.record("style", start, done, watched_until=done)
            self.start_cpu = self.prog.cpu_ms() - undo_cpu
            self.record("undo_style", done, undone)
        self.wait_for("d_undo_style")
        # Delete, then the Undo 0.3 s after
        self.wait_for("r_delete")
        self.go("g_delete")
        deleted = self.wait_for("d_delete")
        while time.monotonic() < deleted + 0.3:
            time.sleep(0.002)
        self.start_cpu = self.prog.cpu_ms()
        undone = self.watch_progress(self.marker("d_undo_delete"))
        self.record("undo_delete", deleted + 0.3, undone)
        # The listing (View > Show the log, the script's "menu"), then its Save and its Print
        self.wait_for("r_listing")
        before = set(self.windows())
        self.go("g_log")
        self.wait_for("d_log")
        log = self.new_window(before, timeout=120)
        if log is None:
            self.missing.append("listing: no log window showed")
        else:
            time.sleep(2.0)
            self.activate(log)
            self.known = set(self.windows())
            rtf = os.path.join(self.home, "out", "listing.rtf")
            before = set(self.windows())
            press(x, "Control_L", "s")
            sent = self.confirm_name(before, rtf)
            if sent is not None:
                done = self.watch_progress(self.file_in_place(rtf))
                self.record("rtf", sent, done)
            time.sleep(2.0)
            self.activate(log)
            self.print_listing()
        self.go("g_listing")
        # open
        self.wait_for("r_open")
        before = set(self.windows())
        self.go("g_open")
        sent = self.confirm_name(before, self.document)
        if sent is not None:
            done = self.watch_progress(self.marker("d_open"))
            self.record("open", sent, done)
        self.wait_for("d_open")
        self.go("g_end")

    def print_listing(self):
        """Ctrl+I in the log window: the page setup (when no printer is installed) and the print dialog
        confirmed with Return; the PDF file the print dialog offers, found in the folders it may name."""
        x = self.x
        self.known = set(self.windows())
        before = set(self.windows())
        press(x, "Control_L", "i")
        first = self.new_window(before)
        if first is None:
            self.missing.append("pdf: no dialog showed")
            return
        time.sleep(0.3)
        start = self.press_until_gone(first, "the page setup or print dialog")
        second = self.new_window(before | {first}, timeout=3)
        if second is not None:
            time.sleep(0.3)
            start = self.press_until_gone(second, "the print dialog")
        if start is None:
            return
        folders = [self.home, os.path.join(self.home, "out")]

        def pdf_in_place():
            for f in folders:
                for name in os.listdir(f):
                    if name.endswith(".pdf") and not name.startswith(".") and os.path.getsize(os.path.join(f, name)):
                        return time.monotonic()
            return None
        done = self.watch_progress(pdf_in_place, opened=[first] + ([second] if second else []))
        self.record("pdf", start, done)

    def close(self):
        self.pinger.close()


def script(home, at):
    """The script of a start: the gates and what the script runs of each row."""
    m = lambda name: os.path.join(home, name)  # noqa: E731
    sx, sy = at
    lines = [
        # The Delete's question (whether its points go too) and New's (save the changes?): No.
        "answer 7", "answer 7",
        "ready " + m("r_png"), "waitfor " + m("g_png"),
        "menu MenuSavePictPNG", "ready " + m("d_png"),
        "move %d %d" % (sx, sy), "wait 300",
        "ready " + m("r_style"), "waitfor " + m("g_style"),
        "context %d %d elementstyle" % (sx, sy), "ready " + m("d_style"),
        "menu EditUndo", "ready " + m("d_undo_style"),
        "wait 1500",
        "move %d %d" % (sx, sy), "wait 300",
        "ready " + m("r_delete"), "waitfor " + m("g_delete"),
        "key Delete", "ready " + m("d_delete"), "wait 300",
        "menu EditUndo", "ready " + m("d_undo_delete"),
        "wait 1500",
        "ready " + m("r_listing"), "waitfor " + m("g_log"),
        "menu MenuVisuLog", "ready " + m("d_log"), "waitfor " + m("g_listing"),
        "menu MenuNew", "wait 1000",
        "ready " + m("r_open"), "waitfor " + m("g_open"),
        "menu MenuOpenMetafile", "ready " + m("d_open"),
        "waitfor " + m("g_end"), "quit",
    ]
    return "\n".join(lines) + "\n"


def run(build, drawing, display, cpus, points, XDisplay, Program):
    """One start of the program on `drawing` with the rows' script; {row_measure_ms: [value]} and what was
    not seen."""
    home = "/tmp/qlane%d" % os.getpid()
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(os.path.join(home, "out"))
    if "delete_at" not in points:
        return {}, ["no segment near the middle (delete_at)"]
    path = os.path.join(home, "rows.script")
    with open(path, "w") as f:
        f.write(script(home, points["delete_at"]))
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home)
    command = [os.path.join(os.path.abspath(build), "src", "quillora"), os.path.abspath(drawing), "--script", path]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    log = open(os.path.join(home, "log"), "w")
    p = subprocess.Popen(command, env=env, cwd=home, stdout=subprocess.DEVNULL, stderr=log)
    x = XDisplay(display)
    session = None
    try:
        prog = Program(p.pid)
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
        session = Session(x, prog, window, display, home, points)
        session.document = os.path.abspath(drawing)
        try:
            session.run()
        except RuntimeError as e:
            session.missing.append(str(e))
        return session.rows, session.missing
    finally:
        if session:
            session.close()
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(20)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        shutil.rmtree(home, ignore_errors=True)


def offscreen(build, counts, cpus, env):
    """bench_long_work's figures on the shared drawings: {count: {row_measure_ms: value}}."""
    import json
    command = [os.path.join(build, "bench", "bench_long_work"),
               "--benchmark_filter=BM_LongWork/(%s)/2/" % "|".join(map(str, counts)), "--benchmark_format=json"]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    e = {k: v for k, v in env.items() if k != "QT_QPA_PLATFORM"}
    r = subprocess.run(command, env=e, capture_output=True, text=True)
    out = {}
    try:
        for b in json.loads(r.stdout)["benchmarks"]:
            if b.get("error_occurred"):
                continue
            n = int(b["elements"])
            row = next((k for k, v in OFFSCREEN_COMMAND.items() if b["name"].split("/")[3] == str(v)), None)
            if row is None:
                continue
            for k in ("result", "quiet", "cpu", "late", "late_work", "progress"):
                out.setdefault(n, {})[f"{row}_{k}_ms"] = b[f"{k}_ms"]
    except (ValueError, KeyError):
        pass
    return out


def print_table(counts, real, off):
    """result / late / progress (ms), offscreen beside the real window."""
    def num(v):
        return "-" if v is None else ("%.0f" % v)

    def med(v):
        if v is None:
            return None
        if not isinstance(v, list):
            return v
        v = sorted(v)
        return v[len(v) // 2]
    print("\nLong work (ms; each cell: result / longest not answering until the result / the same until the "
          "window answers again / progress shown, -1 never)")
    heads = []
    for n in counts:
        heads += [f"{n // 1000}k offscreen", f"{n // 1000}k real window"]
    print("| command | " + " | ".join(heads) + " |")
    print("|---" * (len(heads) + 1) + "|")
    for row in ("pdf", "undo_style", "png", "rtf", "style", "open", "undo_delete"):
        cells = []
        for n in counts:
            for values in (off.get(n, {}), real.get(n, {})):
                cells.append(" / ".join(num(med(values.get(f"{row}_{k}_ms"))) for k in ("result", "late_work", "late", "progress")))
        print(f"| {LABELS[row]} | " + " | ".join(cells) + " |")
