#!/usr/bin/env python3
"""Window tests of the desktop shell, on a private Xvfb display with openbox
(plain Xvfb has no window manager, so nothing could be minimised).

Suites:
  window  the real program: its window, minimum size, single instance
  page    the program built on the test page set: security policy, bridge,
          other origins, storage that survives a restart

Each suite starts its own display on a free number and gives every program
it starts a fresh home, configuration, data, cache and runtime folder.
Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb on this machine).
"""

import argparse
import json
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

from xsession import TITLE, Display, descendants, wait_until

SKIPPED = 77
IDENTIFIER = "work.mirtel.work"
PAGE_ORIGIN = "app://localhost"
FORWARD_FAILURE = (
    "single_instance failed to forward arguments to the running instance "
    "within 10000ms (error 110)"
)


class Checks:
    """Collects failed expectations so one run reports all of them."""

    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        print(("  ok   " if condition else "  FAIL ") + what, flush=True)
        if not condition:
            self.failures.append(what)
        return condition

    def equal(self, actual, expected, what):
        return self.expect(actual == expected, f"{what}: {actual!r} (expected {expected!r})")

    def exit_status(self):
        if self.failures:
            print(f"{len(self.failures)} check(s) failed")
            return 1
        return 0


def unable_to_run(*tools):
    """The exit status when the tests cannot run here (with the reason printed), else None."""
    if shutil.which("Xvfb") is None:
        print("SKIPPED: Xvfb is not installed (Debian package xvfb)")
        return SKIPPED
    for tool in ("openbox", "xdotool", "xwininfo", "xprop", *tools):
        if shutil.which(tool) is None:
            print(f"FAILED: {tool} is missing (see scripts/debian-packages.txt)")
            return 1
    return None


class Sandbox:
    """The folders of one test user."""

    def __init__(self, root, display_env):
        self.root = Path(root)
        self.config = self.root / "config" / IDENTIFIER
        self.data = self.root / "data" / IDENTIFIER
        self.runtime = self.root / "run"
        self.runtime.mkdir(mode=0o700, parents=True)
        (self.root / "home").mkdir()
        self.env = {**display_env,
                    "HOME": str(self.root / "home"),
                    "XDG_CONFIG_HOME": str(self.root / "config"),
                    "XDG_DATA_HOME": str(self.root / "data"),
                    "XDG_CACHE_HOME": str(self.root / "cache"),
                    "XDG_RUNTIME_DIR": str(self.runtime)}

    @property
    def token_file(self):
        return self.config / "auth.json"

    def start(self, program, name):
        out = open(self.root / f"{name}.log", "wb")
        return subprocess.Popen([program], env=self.env, stdout=out, stderr=subprocess.STDOUT)

    def run(self, program, timeout):
        began = time.monotonic()
        result = subprocess.run([program, "--second", "start"], env=self.env,
                                capture_output=True, text=True, timeout=timeout)
        return result, time.monotonic() - began


def stop(process):
    if process.poll() is None:
        os.kill(process.pid, signal.SIGCONT)
        process.terminate()
    try:
        return process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.wait()


def mode(path):
    return oct(path.stat().st_mode & 0o777)


def socket_inode(path):
    for line in Path("/proc/net/unix").read_text().splitlines()[1:]:
        fields = line.split()
        if len(fields) >= 8 and fields[7] == str(path):
            return fields[6]
    return None


def open_targets(pid):
    targets = []
    for fd in Path(f"/proc/{pid}/fd").iterdir():
        try:
            targets.append(os.readlink(fd))
        except OSError:
            pass
    return targets


# --------------------------------------------------------------------------
# window suite


def window_suite(args, display, checks, root):
    without_display = Sandbox(Path(root) / "no-display", {**display.env, "DISPLAY": ""})
    result, _ = without_display.run(args.shell, timeout=15)
    checks.equal(result.returncode, 1, "without a display the program stops with status 1")
    checks.expect(result.stderr.startswith("error while running Mirtel Work"),
                  f"and the fatal message ({result.stderr.strip()!r})")

    sandbox = Sandbox(Path(root) / "user", display.env)
    first = sandbox.start(args.shell, "first")
    try:
        windows = wait_until(display.main_windows, 20)
        if not checks.equal(len(windows), 1, "one window appears"):
            return
        window = windows[0]
        wait_until(lambda: display.window_info(window)["viewable"], 10)
        checks.equal(display.x("xdotool", "getwindowname", str(window)).strip(), TITLE,
                     "window title")
        checks.expect(IDENTIFIER in display.x("xprop", "-id", str(window), "WM_CLASS"),
                      "window class names the program")
        checks.expect("_NET_WM_ICON(CARDINAL) = " in display.x(
            "xprop", "-id", str(window), "_NET_WM_ICON"), "window has the program icon")

        info = display.window_info(window)
        checks.equal((info["width"], info["height"]), (1440, 900), "initial inner size")
        centre = (info["x"] + info["width"] / 2, info["y"] + info["height"] / 2)
        # GTK centres before the frame is known: the title bar may push it down a little.
        checks.expect(abs(centre[0] - 960) <= 4 and 0 <= centre[1] - 540 <= 32,
                      f"window centred on the screen (centre at {centre})")

        display.x("xdotool", "windowsize", str(window), "1200", "800")
        checks.expect(wait_until(lambda: display.window_info(window)["width"] == 1200, 3),
                      "window can be resized")
        display.x("xdotool", "windowsize", str(window), "800", "500")
        time.sleep(0.5)
        info = display.window_info(window)
        checks.equal((info["width"], info["height"]), (1024, 700),
                     "window cannot be made smaller than 1024 x 700")

        lock = sandbox.runtime / f"{IDENTIFIER}-sim"
        inode = socket_inode(sandbox.runtime / f"{IDENTIFIER}-siw")
        checks.expect(inode is not None, "the running instance listens on its socket")
        helpers = descendants(first.pid)
        checks.expect(len(helpers) >= 1, f"web view processes run ({len(helpers)})")
        inherited = [pid for pid in helpers
                     if any(t == str(lock) or t == f"socket:[{inode}]" for t in open_targets(pid))]
        checks.equal(inherited, [], "web view processes hold neither the lock nor the socket")

        # A second start brings the minimised window back and opens none.
        display.x("xdotool", "windowminimize", str(window))
        checks.expect(wait_until(lambda: not display.window_info(window)["viewable"], 5),
                      "window minimised")
        result, took = sandbox.run(args.shell, timeout=15)
        checks.equal(result.returncode, 0, "second start exits with status 0")
        # The hand-over itself takes milliseconds; loading the GUI libraries before it
        # can take seconds on a busy machine, so this tells a hand-over from the give-up.
        checks.expect(FORWARD_FAILURE not in result.stderr and took < 9.0,
                      f"second start hands over without waiting for the give-up ({took:.2f} s)")
        checks.expect(wait_until(lambda: display.window_info(window)["viewable"], 3),
                      "minimised window restored")
        checks.expect(wait_until(lambda: display.active_window() == window, 3),
                      "restored window has the focus")
        checks.equal(display.main_windows(), [window], "still one window")
        checks.expect(first.poll() is None, "first instance keeps running")

        # A running instance that does not answer: the new start gives up after 10 s.
        display.x("xdotool", "windowminimize", str(window))
        wait_until(lambda: not display.window_info(window)["viewable"], 5)
        os.kill(first.pid, signal.SIGSTOP)
        try:
            result, took = sandbox.run(args.shell, timeout=30)
        finally:
            os.kill(first.pid, signal.SIGCONT)
        checks.equal(result.returncode, 0, "start against a stopped instance exits with status 0")
        checks.expect(9.9 <= took <= 20, f"it gives up after 10 s ({took:.2f} s)")
        checks.expect(FORWARD_FAILURE in result.stderr,
                      f"it reports the failed forwarding ({result.stderr.strip()!r})")
        time.sleep(1.5)
        checks.expect(not display.window_info(window)["viewable"],
                      "the abandoned start does not bring the window forward")
        checks.equal(display.main_windows(), [window], "still one window")

        # Closing the window ends the program. The window was left minimised: bring it
        # back and wait until it holds the keyboard, so Alt+F4 reaches it and not the root.
        display.x("xdotool", "windowactivate", "--sync", str(window))
        wait_until(lambda: display.window_info(window)["viewable"]
                   and display.active_window() == window, 5)
        display.x("xdotool", "key", "--clearmodifiers", "alt+F4")
        try:
            checks.equal(first.wait(10), 0, "closing the window ends the program with status 0")
        except subprocess.TimeoutExpired:
            checks.expect(False, "closing the window ends the program")
        checks.expect(not (sandbox.runtime / f"{IDENTIFIER}-siw").exists(),
                      "the socket is removed at the end")
    finally:
        stop(first)


# --------------------------------------------------------------------------
# page suite


class QuietServer(ThreadingHTTPServer):
    """Says nothing when the page goes away in the middle of an answer (a crash, a stop)."""

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class StandIn:
    """The ERP server stand-in the test page talks to: answers /api/v1/ping
    with CORS for the page origin and collects the page's reports."""

    def __init__(self, port):
        self.reports = queue.Queue()
        self.commands = queue.Queue()
        self.hits = []
        self.resume = threading.Event()
        stand_in = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def answer(self, status, body=b""):
                self.send_response(status)
                if self.headers.get("Origin") == PAGE_ORIGIN:
                    self.send_header("Access-Control-Allow-Origin", PAGE_ORIGIN)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def do_OPTIONS(self):
                self.answer(204)

            def do_GET(self):
                stand_in.hits.append(("GET", self.path))
                if self.path == "/next":
                    try:
                        command = stand_in.commands.get(timeout=20)
                    except queue.Empty:
                        command = {"do": "idle"}
                    self.answer(200, json.dumps(command).encode())
                    return
                self.answer(200 if self.path == "/api/v1/ping" else 404,
                            b"pong" if self.path == "/api/v1/ping" else b"")

            def do_POST(self):
                stand_in.hits.append(("POST", self.path))
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                name = self.path.rsplit("/", 1)[-1]
                stand_in.reports.put((name, json.loads(body or b"null")))
                if name == "saved":
                    stand_in.resume.wait(20)
                    stand_in.resume.clear()
                self.answer(200, b"ok")

        self.server = QuietServer(("127.0.0.1", port), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def next_report(self, timeout=30):
        try:
            return self.reports.get(timeout=timeout)
        except queue.Empty:
            return ("timeout", None)

    def ask(self, command, expected, timeout=30):
        """Sends the page a command and returns its report, None if another came."""
        self.commands.put(command)
        name, data = self.next_report(timeout)
        return data if name == expected else None

    def paths(self):
        return [path for _, path in self.hits]

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def visible_named(display, pattern):
    return display.x("xdotool", "search", "--onlyvisible", "--name", pattern).split()


def press(display, window, *keys):
    display.x("xdotool", "windowactivate", "--sync", str(window))
    display.x("xdotool", "key", "--clearmodifiers", *keys)


def log_text(sandbox, label):
    return (sandbox.root / f"{label}.log").read_text(errors="replace")


def main_window_of(display, checks):
    windows = display.main_windows()
    if checks.equal(len(windows), 1, "page build shows its window"):
        return windows[0], display.window_info(windows[0])
    return None, None


def navigation_is_refused(display, sandbox, stand_in, other, checks, label):
    """Scripts and forms cannot take the window to another site; the user's link goes
    to the browser."""
    taken = f"http://127.0.0.1:{other.server.server_port}"
    stayed = stand_in.ask({"do": "navigate", "url": f"{taken}/taken?secret=1"}, "stayed")
    checks.equal(stayed and stayed["href"], f"{PAGE_ORIGIN}/",
                 "a script's navigation to a loopback page is refused; the app stays")
    stayed = stand_in.ask({"do": "form", "url": f"{taken}/posted"}, "stayed")
    checks.equal(stayed and stayed["href"], f"{PAGE_ORIGIN}/",
                 "a form post to a loopback page is refused; the app stays")
    checks.equal([p for p in other.paths() if p.startswith(("/taken", "/posted"))], [],
                 "the other site received nothing")
    log = log_text(sandbox, label)
    checks.equal(log.count(f"navigation refused: navigation to {taken}"), 1,
                 "the refusal is logged once")
    checks.expect("secret" not in log, "the log leaves out the address's query")

    window, info = main_window_of(display, checks)
    if window is None:
        return
    display.x("xdotool", "mousemove", str(info["x"] + 420), str(info["y"] + 60), "click", "1")
    opened = sandbox.root / "opened.txt"
    checks.expect(wait_until(lambda: opened.exists() and opened.read_text().strip(), 10),
                  "the user's link reaches the browser handler")
    if opened.exists():
        checks.equal(opened.read_text().split(), [f"{taken}/from-link"],
                     "the browser handler gets the link's address")
    checks.equal(stand_in.ask({"do": "mark", "path": "/"}, "marked"), {"href": f"{PAGE_ORIGIN}/"},
                 "after the link the app is still in its window")
    checks.expect("/from-link" not in other.paths(), "the link was not loaded in the window")


def popup_menus(display):
    """The program's mapped popup menus (override-redirect windows at the root)."""
    found = []
    for window in re.findall(r"^\s+(0x[0-9a-f]+)", display.x("xwininfo", "-root", "-children"),
                             re.M):
        if ("_NET_WM_WINDOW_TYPE_POPUP_MENU" in display.x("xprop", "-id", window,
                                                          "_NET_WM_WINDOW_TYPE")
                and "IsViewable" in display.x("xwininfo", "-id", window)):
            found.append(window)
    return found


def context_menu_only_in_fields(display, checks):
    """A right click offers the editing menu in a text field and nothing elsewhere."""
    window, info = main_window_of(display, checks)
    if window is None:
        return
    display.x("xdotool", "mousemove", str(info["x"] + 700), str(info["y"] + 20), "click", "1",
              "type", "testo")
    display.x("xdotool", "click", "3")
    checks.expect(wait_until(lambda: popup_menus(display), 10), "a text field has a context menu")
    display.x("xdotool", "key", "Escape")
    wait_until(lambda: not popup_menus(display), 5)
    display.x("xdotool", "mousemove", str(info["x"] + 100), str(info["y"] + 500), "click", "3")
    checks.expect(not wait_until(lambda: popup_menus(display), 3),
                  "the rest of the page has none (no Back, Forward, Reload)")


def print_window_works(display, stand_in, sandbox, checks, label):
    """The page's print button opens the receipt in a window of its own, of the size the
    page asked for, whose print() opens the print dialog and which closes with its page."""
    window, info = main_window_of(display, checks)
    if window is None:
        return
    display.x("xdotool", "mousemove", str(info["x"] + 60), str(info["y"] + 40), "click", "1")
    found = wait_until(lambda: visible_named(display, "^Ricevuta pagamento cash$"), 10)
    if not checks.expect(len(found) == 1, "the page's print window opens"):
        return
    receipt = display.window_info(int(found[0]))
    checks.equal((receipt["width"], receipt["height"]), (820, 900),
                 "print window has the size the page asked for")
    stand_in.commands.put({"do": "print"})
    dialog = wait_until(lambda: visible_named(display, "^(Print|Stampa)$"), 20)
    if checks.expect(len(dialog) == 1, "print() opens the system print dialog"):
        checks.expect("print: opening the print dialog" in log_text(sandbox, label),
                      "through the print handler")
        press(display, dialog[0], "Escape")
    checks.expect(stand_in.next_report()[0] == "printed", "the page goes on after printing")
    closed = stand_in.ask({"do": "close-receipt"}, "closed")
    checks.equal(closed and closed["bridge"], "undefined", "the print window has no bridge")
    checks.expect(wait_until(lambda: not visible_named(display, "^Ricevuta pagamento cash$"), 10),
                  "the print window closes with its page")


def download_dialog(display):
    found = wait_until(lambda: visible_named(display, "^Salva il file$"), 20)
    return int(found[0]) if found else None


def confirm_replacing(display, shell, dialog, checks, what, before_confirming=lambda: True):
    """Accepts the save dialog on an existing name, expects the question before replacing
    (a further window of the program) and confirms it; returns before_confirming()."""
    windows = lambda: set(display.x("xdotool", "search", "--onlyvisible", "--pid",
                                    str(shell.pid)).split())
    before = windows()
    press(display, dialog, "Return")
    asked = wait_until(lambda: windows() - before, 10)
    checks.expect(bool(asked), f"{what}: the same name asks before replacing")
    unchanged = before_confirming()
    if asked:
        press(display, int(sorted(asked)[0]), "Return")
    return unchanged


def downloads_ask_where(display, stand_in, sandbox, shell, checks):
    """Downloads go through the save dialog in the Downloads folder, which asks before
    replacing a file; cancelling writes nothing."""
    folder = sandbox.root / "home" / "Downloads"
    saved = folder / "turni marzo.csv"

    def download(text):
        stand_in.ask({"do": "download", "name": "turni marzo.csv", "text": text}, "downloading")
        return download_dialog(display)

    dialog = download("uno")
    if not checks.expect(dialog is not None, "a download opens the save dialog"):
        return
    press(display, dialog, "Return")
    checks.expect(wait_until(lambda: saved.exists() and saved.read_text() == "uno", 10),
                  "it saves in the Downloads folder under the suggested name")

    dialog = download("due")
    if not checks.expect(dialog is not None, "a second download opens the dialog again"):
        return
    checks.expect(confirm_replacing(display, shell, dialog, checks, "second download",
                                    before_confirming=lambda: saved.read_text() == "uno"),
                  "nothing is replaced before the user confirms")
    checks.expect(wait_until(lambda: saved.read_text() == "due", 10),
                  "confirming replaces the file")

    dialog = download("tre")
    if checks.expect(dialog is not None, "a third download opens the dialog"):
        press(display, dialog, "Escape")
        wait_until(lambda: not visible_named(display, "^Salva il file$"), 10)
    time.sleep(1)
    checks.equal(sorted(p.name for p in folder.iterdir()), ["turni marzo.csv"],
                 "cancelling writes nothing and no partial file is left")
    checks.equal(saved.read_text(), "due", "cancelling keeps the saved file")
    notices = stand_in.ask({"do": "notices"}, "notices")
    checks.equal(notices, {"notices": []}, "no failure was reported to the page")
    full_disk(display, stand_in, shell, folder, checks)


def full_disk(display, stand_in, shell, folder, checks):
    """A download that does not fit: the page is told, nothing is left half-written, the
    files already there stay as they were."""
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", str(folder)],
                             capture_output=True).returncode == 0
    if not mounted:
        print("  skip full disk: cannot mount a small file system here (needs root)")
        return
    try:
        (folder / "turni marzo.csv").write_text("vecchio")
        stand_in.ask({"do": "download", "name": "turni marzo.csv", "text": "x" * 300_000},
                     "downloading")
        dialog = download_dialog(display)
        if not checks.expect(dialog is not None, "full disk: the save dialog opens"):
            return
        confirm_replacing(display, shell, dialog, checks, "full disk")
        notices = wait_until(lambda: (stand_in.ask({"do": "notices"}, "notices") or {}).get(
            "notices"), 20, step=1)
        checks.equal(notices, ["Impossibile salvare «turni marzo.csv»: controlla lo spazio "
                               "libero e la cartella scelta, poi riprova."],
                     "full disk: the page is told in Italian")
        checks.equal(sorted(p.name for p in folder.iterdir()), ["turni marzo.csv"],
                     "full disk: no partial file is left")
        checks.equal((folder / "turni marzo.csv").read_text(), "vecchio",
                     "full disk: the file already there is intact")
    finally:
        subprocess.run(["umount", str(folder)], check=False)


def web_process(shell):
    for pid in descendants(shell.pid):
        try:
            if Path(f"/proc/{pid}/comm").read_text().strip().startswith("WebKitWebProces"):
                return pid
        except OSError:
            pass
    return None


def crashes_recover(display, stand_in, sandbox, shell, checks, label, this_run):
    """A killed web process comes back by itself; a second death within a minute shows
    the crash page, whose reload brings the app back. The session survives."""
    checks.expect(stand_in.ask({"do": "mark", "path": "/after-crash"}, "marked") is not None,
                  "the page notes where it is")
    victim = web_process(shell)
    if not checks.expect(victim is not None, "the web process is found"):
        return
    began = time.monotonic()
    os.kill(victim, signal.SIGKILL)
    name, reloaded = stand_in.next_report(timeout=60)
    took = time.monotonic() - began
    checks.equal(name, "reloaded", f"after kill -9 of the web process the app is back "
                                   f"({took:.1f} s; should be within 5 s)")
    checks.equal(reloaded and reloaded["run"], this_run, "the web storage survived the crash")

    victim = web_process(shell)
    if not checks.expect(victim is not None, "the new web process is found"):
        return
    os.kill(victim, signal.SIGKILL)
    checks.expect(wait_until(lambda: "again within a minute: showing the crash page"
                             in log_text(sandbox, label), 20),
                  "a second crash within a minute shows the crash page")
    window, _ = main_window_of(display, checks)
    if window is not None:
        press(display, window, "F5")
    name, reloaded = stand_in.next_report(timeout=60)
    checks.equal(name, "reloaded", "reloading from the crash page brings the app back")


def page_run(args, display, sandbox, stand_in, other, checks, label):
    """One start of the page build; returns the page's final report."""
    shell = sandbox.start(args.page_shell, label)
    try:
        name, saved = stand_in.next_report()
        if name != "saved":
            checks.expect(False, f"{label}: page reported its first results ({name}: {saved})")
            return None
        if label == "linked token file":
            checks.equal(saved["initialLoad"],
                         {"rejected": "read auth file: Too many levels of symbolic links "
                                      "(os error 40)"},
                         f"{label}: a linked auth.json is refused with the prefix")
        file = sandbox.token_file
        checks.equal(file.read_text(encoding="utf-8") if file.exists() else None,
                     '{"device_token":"tok-1 è ✓"}', f"{label}: token file written by the page")
        if file.exists():
            checks.equal(mode(file), "0o600", f"{label}: token file is owner-only")
        checks.equal(mode(sandbox.config), "0o700", f"{label}: token folder is owner-only")
        checks.expect(not (sandbox.config / "auth.json.tmp").exists(),
                      f"{label}: no temporary token file is left")
        stand_in.resume.set()
        name, final = stand_in.next_report()
        if not checks.equal(name, "final", f"{label}: page finished"):
            return None
        checks.expect(not file.exists(), f"{label}: clearing the token removed the file")
        if label == "first run":
            navigation_is_refused(display, sandbox, stand_in, other, checks, label)
            context_menu_only_in_fields(display, checks)
            print_window_works(display, stand_in, sandbox, checks, label)
            downloads_ask_where(display, stand_in, sandbox, shell, checks)
            crashes_recover(display, stand_in, sandbox, shell, checks, label, final["thisRun"])
        return final
    finally:
        checks.equal(stop(shell), 0, f"{label}: program ends with status 0 when terminated")


def page_suite(args, display, checks, root):
    try:
        stand_in = StandIn(args.port)
        other = StandIn(args.port + 1)
    except OSError as error:
        checks.expect(False, f"loopback ports {args.port} and {args.port + 1} are free ({error}); "
                             "configure another MIRTEL_SHELL_TEST_PORT")
        return
    try:
        sandbox = Sandbox(root, display.env)
        sandbox.config.mkdir(mode=0o700, parents=True)
        sandbox.token_file.write_text('{"device_token":"seeded-token","other":1}')

        bin_folder = Path(root) / "bin"
        bin_folder.mkdir()
        opener = bin_folder / "xdg-open"
        opener.write_text(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{sandbox.root}/opened.txt"\n')
        opener.chmod(0o755)
        sandbox.env["PATH"] = f"{bin_folder}:{os.environ.get('PATH', '/usr/bin:/bin')}"
        (sandbox.root / "home" / "Downloads").mkdir()

        first = page_run(args, display, sandbox, stand_in, other, checks, "first run")
        if first is None:
            return
        checks.equal(first["origin"], PAGE_ORIGIN, "page origin")
        checks.equal(first["secureContext"], True, "page is a secure context")
        checks.equal(first["inlineScriptRan"], False, "inline script blocked by the policy")
        checks.equal(first["bridge"], "function", "bridge present at document start")
        checks.equal(first["bridgeWritable"], False, "bridge cannot be replaced by the page")
        hostile = first["hostile"]
        checks.equal(hostile.get("bridge"), "undefined", "no bridge in a sandboxed frame")
        checks.expect(str(hostile.get("result", "")).startswith("rejected"),
                      f"call from another origin refused ({hostile.get('result')!r})")
        checks.equal(first["initialLoad"], {"resolved": "seeded-token"},
                     "page loads the stored token; the refused call changed nothing")
        checks.equal(first["save"], {"resolved": None}, "save resolves with null")
        checks.equal(first["loadAfterSave"], {"resolved": "tok-1 è ✓"}, "load after save")
        checks.equal(first["clear"], {"resolved": None}, "clear resolves with null")
        checks.equal(first["loadAfterClear"], {"resolved": None}, "load after clear")
        checks.equal(first["unknownCommand"], {"rejected": "unknown command `open_devtools`"},
                     "unknown command rejected with its error string")
        checks.equal(first["badArguments"],
                     {"rejected": "invalid args for command `save_device_token`: "
                                  "`token` must be a string or null, found number"},
                     "bad arguments rejected with their error string")
        checks.equal(first["assetType"], {"resolved": "text/javascript"},
                     "fetch() sees the content type of an asset")
        checks.equal(first["api"], {"resolved": "pong"}, "page reaches the ERP server origin")
        checks.expect("rejected" in first["otherOrigin"],
                      f"policy blocks other origins ({first['otherOrigin']})")
        checks.equal(first["previousRun"], None, "fresh storage on the first run")
        checks.equal(mode(sandbox.data), "0o700", "web view storage folder is owner-only")

        second = page_run(args, display, sandbox, stand_in, other, checks, "second run")
        if second is not None:
            checks.equal(second["previousRun"], first["thisRun"], "web storage survives a restart")

        # A token file that is a link (here to a device that never ends) is refused
        # at once; the page goes on, and saving replaces the link with a file.
        sandbox.token_file.symlink_to("/dev/urandom")
        page_run(args, display, sandbox, stand_in, other, checks, "linked token file")
    finally:
        stand_in.close()
        other.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("suite", choices=["window", "page"])
    parser.add_argument("--shell", required=True, help="the mirtel-work program")
    parser.add_argument("--page-shell", required=True, help="the program built on the test page")
    parser.add_argument("--port", type=int, required=True,
                        help="loopback port the test page build talks to")
    args = parser.parse_args()

    status = unable_to_run()
    if status is not None:
        return status

    checks = Checks()
    suite = window_suite if args.suite == "window" else page_suite
    with Display() as display, tempfile.TemporaryDirectory(prefix="mirtel-window-") as root:
        suite(args, display, checks, root)
    return checks.exit_status()


if __name__ == "__main__":
    sys.exit(main())
