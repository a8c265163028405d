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
        checks.expect(took < 1.0, f"second start ends within a second ({took:.2f} s)")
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
        checks.expect(9.9 <= took <= 12, f"it gives up after 10 s ({took:.2f} s)")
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


class StandIn:
    """The ERP server stand-in the test page talks to: answers /api/v1/ping
    with CORS for the page origin and collects the page's reports."""

    def __init__(self, port):
        self.reports = queue.Queue()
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
                self.answer(200 if self.path == "/api/v1/ping" else 404,
                            b"pong" if self.path == "/api/v1/ping" else b"")

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                name = self.path.rsplit("/", 1)[-1]
                stand_in.reports.put((name, json.loads(body or b"null")))
                if name == "saved":
                    stand_in.resume.wait(20)
                    stand_in.resume.clear()
                self.answer(200, b"ok")

        self.server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def next_report(self, timeout=30):
        try:
            return self.reports.get(timeout=timeout)
        except queue.Empty:
            return ("timeout", None)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def print_window_opens(display, checks):
    """A click on the page's print button opens the receipt in a window of its own."""
    windows = display.main_windows()
    if not checks.equal(len(windows), 1, "page build shows its window"):
        return
    info = display.window_info(windows[0])
    display.x("xdotool", "mousemove", str(info["x"] + 60), str(info["y"] + 40), "click", "1")
    found = wait_until(lambda: display.x("xdotool", "search", "--onlyvisible", "--name",
                                         "^Ricevuta pagamento cash$").split(), 10)
    if checks.expect(len(found) == 1, "the page's print window opens"):
        receipt = display.window_info(int(found[0]))
        checks.equal((receipt["width"], receipt["height"]), (820, 900),
                     "print window has the size the page asked for")


def page_run(args, display, sandbox, stand_in, checks, label):
    """One start of the page build; returns the page's final report."""
    shell = sandbox.start(args.page_shell, label)
    try:
        name, saved = stand_in.next_report()
        if name != "saved":
            checks.expect(False, f"{label}: page reported its first results ({name}: {saved})")
            return None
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
            print_window_opens(display, checks)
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

        first = page_run(args, display, sandbox, stand_in, checks, "first run")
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

        second = page_run(args, display, sandbox, stand_in, checks, "second run")
        if second is not None:
            checks.equal(second["previousRun"], first["thisRun"], "web storage survives a restart")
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
