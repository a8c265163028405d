"""An X session for tests and benchmarks: Xvfb on a free display number with
openbox managing its windows (plain Xvfb has no window manager, so nothing
could be minimised), plus helpers to find the program's window."""

import os
import subprocess
import time
from pathlib import Path

TITLE = "Mirtel Work"


def wait_until(condition, timeout, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(step)


class Display:
    """Xvfb on a free display number, with openbox managing its windows."""

    def __init__(self):
        self.processes = []
        self.env = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = {**os.environ, "DISPLAY": f":{number}", "GDK_BACKEND": "x11",
                    "NO_AT_BRIDGE": "1"}
        self.env.pop("WAYLAND_DISPLAY", None)
        self.processes.append(subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        managed = wait_until(
            lambda: "window id" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 10)
        if not managed:
            raise RuntimeError("openbox did not start")
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()

    def x(self, *command):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                timeout=10)
        return result.stdout

    def main_windows(self):
        """The program's top-level windows (GTK's hidden leader window carries the title too)."""
        found = self.x("xdotool", "search", "--name", f"^{TITLE}$").split()
        return [int(window) for window in found
                if 'WM_WINDOW_ROLE(STRING) = "main"' in self.x("xprop", "-id", window,
                                                               "WM_WINDOW_ROLE")]

    def window_info(self, window):
        info = {}
        for line in self.x("xwininfo", "-id", str(window)).splitlines():
            key, _, value = line.strip().partition(":")
            info[key] = value.strip()
        return {
            "x": int(info.get("Absolute upper-left X", -1)),
            "y": int(info.get("Absolute upper-left Y", -1)),
            "width": int(info.get("Width", -1)),
            "height": int(info.get("Height", -1)),
            "viewable": info.get("Map State") == "IsViewable",
        }

    def active_window(self):
        out = self.x("xdotool", "getactivewindow").strip()
        return int(out) if out.isdigit() else None


def descendants(pid):
    children = []
    for task in Path(f"/proc/{pid}/task").iterdir():
        text = (task / "children").read_text().split()
        children += [int(child) for child in text]
    for child in list(children):
        children += descendants(child)
    return children
