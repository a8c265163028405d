#!/usr/bin/env python3
"""End-to-end sign-in test of the desktop shell on a private Xvfb display.

The program built on the real client (talking to a stand-in ERP server on a
loopback test port) is driven from the keyboard: sign in with e-mail,
password and the e-mailed code, ticking "Memorizza questo dispositivo"; quit;
wipe the web view's storage folder; start again. The second start must sign
the user in silently with the device token the shell kept in `auth.json`:
no new code is mailed, the token is rotated and the frame is shown. Then one
cash salary is paid from "Pagamenti" → "Dipendenti" and "Stampa ricevuta" must
open the 820 × 900 receipt window and reach the print handler.

Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb on this machine).
"""

import argparse
import json
import select
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
from contextlib import closing
from pathlib import Path

from window_tests import (Checks, Sandbox, log_text, mode, press, stop, unable_to_run,
                          visible_named)
from xsession import Display, descendants, wait_until

EMAIL = "owner@mirtel.test"
PASSWORD = "mirtel-demo"
# Shares of the window's pixels that differ between two shots: of the same
# screen (a caret, typed text, the live-connection indicator's age), of two
# sign-in steps (5 to 8 %), of the sign-in card and the frame (about 18 %).
SAME_SCREEN = 0.01
STEP_CHANGE = 0.02
OTHER_SCREEN = 0.10


class Server:
    """The stand-in ERP server with demo data in development mode, on a fresh database."""

    def __init__(self, program, port, root):
        self.origin = f"http://127.0.0.1:{port}"
        self.db = Path(root) / "server.db"
        self.log = open(Path(root) / "server.log", "wb")
        self.process = subprocess.Popen(
            [program, "--listen", f"127.0.0.1:{port}", "--db", str(self.db), "--dev", "--demo",
             "--allow-origin", "app://localhost"],
            stdout=subprocess.PIPE, stderr=self.log)

    def wait_listening(self, timeout=30):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        return bool(ready) and self.process.stdout.readline().startswith(b"listening on ")

    def log_text(self):
        self.log.flush()
        return Path(self.log.name).read_text(errors="replace").strip()

    def close(self):
        stop(self.process)
        self.log.close()

    def call(self, method, path, body=None):
        """Status and JSON answer of one API call."""
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(f"{self.origin}/api/v1{path}", data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status, json.loads(answer.read() or b"null")
        except urllib.error.HTTPError as error:
            return error.code, None

    def mails(self):
        status, mails = self.call("GET", f"/dev/outbox?to={EMAIL}")
        return mails if status == 200 and isinstance(mails, list) else []

    def rows(self, sql):
        with closing(sqlite3.connect(f"file:{self.db}?mode=ro", uri=True, timeout=5)) as db:
            return db.execute(sql).fetchall()

    def challenge(self):
        """The latest sign-in attempt: (e-mail, password verified, completed), or None."""
        found = self.rows("SELECT email, password_verified_at IS NOT NULL, "
                          "completed_at IS NOT NULL "
                          "FROM login_challenges ORDER BY created_at DESC, rowid DESC LIMIT 1")
        return found[0] if found else None

    def cash_salaries(self):
        """(amount in cents, method) of every salary paid in cash through the wizard."""
        return self.rows("SELECT amount_cents, method FROM payment_ledger "
                         "WHERE source = 'employee_payment' AND payment_type = 'salary' "
                         "AND method = 'cash' AND reference = 'Ricevuta Xvfb'")

    def sessions(self):
        """(id, device id, revoked) of every session, oldest first."""
        return self.rows("SELECT id, device_id, revoked_at IS NOT NULL FROM sessions "
                         "ORDER BY created_at, rowid")


class Screen:
    """Keyboard and screenshots of the program's window."""

    def __init__(self, display, window, folder):
        self.display = display
        self.window = window
        self.folder = Path(folder)

    def type(self, text):
        self.display.x("xdotool", "type", "--delay", "15", text)

    def keys(self, *keys):
        self.display.x("xdotool", "key", "--clearmodifiers", "--delay", "40", *keys)

    def shot(self, name):
        """The window's pixels now, kept in the shots folder."""
        path = self.folder / f"{name}.ppm"
        subprocess.run(["import", "-window", str(self.window), f"ppm:{path}"],
                       env=self.display.env, capture_output=True, timeout=15)
        return Shot(path)


class Shot:
    """A screenshot (binary PPM), sampled: every seventh byte, which walks
    through the three colour channels across the picture."""

    STRIDE = 7
    # A sample differs when it moved by more than 2 % of the full scale.
    TOLERANCE = 5

    def __init__(self, path):
        self.path = path
        try:
            data = path.read_bytes()
        except OSError:
            data = b""
        # Header: "P6", width, height, maximum value, each followed by one blank.
        fields = data.split(maxsplit=4)
        self.samples = fields[4][1:][::self.STRIDE] if len(fields) == 5 else b""

    def blank(self):
        """True for one plain colour (the page while it loads) or no picture at all."""
        return not self.samples or max(self.samples) - min(self.samples) < 24

    def difference(self, other):
        """Share of the samples that differ between two shots of the same window."""
        if len(self.samples) != len(other.samples) or not self.samples:
            return 1.0
        changed = sum(1 for a, b in zip(self.samples, other.samples)
                      if abs(a - b) > self.TOLERANCE)
        return changed / len(self.samples)


def token_in(file):
    try:
        token = json.loads(file.read_text(encoding="utf-8")).get("device_token")
    except (OSError, ValueError, AttributeError):
        return None
    return token if isinstance(token, str) and token else None


def open_window(display, sandbox, program, label, checks):
    shell = sandbox.start(program, label)
    windows = wait_until(display.main_windows, 20)
    if not checks.equal(len(windows), 1, f"{label}: the window appears"):
        return shell, None
    window = windows[0]
    wait_until(lambda: display.window_info(window)["viewable"], 10)
    display.x("xdotool", "windowactivate", "--sync", str(window))
    return shell, window


def settled(screen, name, away_from=None, change=0.0, steady=2, timeout=20):
    """A shot once the screen has content, differs from `away_from` in at least
    `change` of its pixels, and looks the same in `steady` shots in a row."""
    recent = []
    taken = 0
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        shot = screen.shot(f"{name}-{taken}")
        taken += 1
        if shot.blank() or (away_from is not None and shot.difference(away_from) < change):
            recent = []
        else:
            recent = [earlier for earlier in recent
                      if earlier.difference(shot) <= SAME_SCREEN] + [shot]
            if len(recent) >= steady:
                return shot
        time.sleep(0.3)
    return None


def sign_in(server, screen, checks):
    """Signs in from the keyboard, remembering the device; the shot of the last
    sign-in step once the server completed it, else None. Each step is typed
    once the page shows it, since keys sent earlier are lost."""
    email_step = settled(screen, "email-step")
    if not checks.expect(email_step is not None, "the sign-in page is shown"):
        return None
    screen.type(EMAIL)
    challenge = None
    for _ in range(3):
        # "Continua" waits for the session start-up to finish: press it again if it did not go.
        screen.keys("Return")
        challenge = wait_until(server.challenge, 4)
        if challenge:
            break
    if not checks.equal(challenge and challenge[0], EMAIL, "e-mail step reaches the server"):
        return None

    password_step = settled(screen, "password-step", email_step, STEP_CHANGE)
    if not checks.expect(password_step is not None, "the password step is shown"):
        return None
    screen.type(PASSWORD)
    screen.keys("Return")
    mails = wait_until(server.mails, 10)
    if not checks.equal(len(mails), 1, "password accepted: one code mailed"):
        return None

    code_step = settled(screen, "code-step", password_step, STEP_CHANGE)
    if not checks.expect(code_step is not None, "the code step is shown"):
        return None
    # The code field has the focus; the next stop is the "Memorizza questo dispositivo" box.
    screen.type(mails[0].get("code") or "")
    screen.keys("Tab", "space", "shift+Tab", "Return")
    done = wait_until(lambda: (server.challenge() or (None, False, False))[2], 10)
    checks.expect(bool(done), "code accepted: sign-in completed")
    return code_step if done else None


def shot_like(screen, model, timeout=20):
    """The first shot that looks like `model`, else the last one taken."""
    deadline = time.monotonic() + timeout
    while True:
        shot = screen.shot("again")
        if not shot.blank() and shot.difference(model) <= SAME_SCREEN:
            return shot
        if time.monotonic() >= deadline:
            return shot
        time.sleep(0.3)


def quit_program(display, shell, window, checks, label):
    helpers = descendants(shell.pid)
    display.x("xdotool", "windowactivate", "--sync", str(window))
    display.x("xdotool", "key", "--clearmodifiers", "alt+F4")
    try:
        checks.equal(shell.wait(10), 0, f"{label}: closing the window ends the program")
    except subprocess.TimeoutExpired:
        checks.expect(False, f"{label}: closing the window ends the program")
    checks.expect(wait_until(lambda: not any(Path(f"/proc/{pid}").exists() for pid in helpers),
                             10), f"{label}: the web view processes are gone")


def pay_cash_salary_and_print(display, screen, server, sandbox, label, checks):
    """From the frame: "Pagamenti" → "Dipendenti", "Fai pagamento", "Busta paga manuale"
    in cash to the first employee, then "Stampa ricevuta" on the receipt. The keyboard
    does it all, each step once the screen shows its result (keys sent earlier are lost)."""
    before = screen.shot("before-payments")
    screen.keys("ctrl+k")
    time.sleep(0.5)
    screen.type("Dipendenti")
    screen.keys("Return")
    page = settled(screen, "payments-page", before, OTHER_SCREEN)
    if not checks.expect(page is not None, "the staff payments page opens"):
        return
    # A click on the main area's blank top corner (right of the sidebar, under the top
    # bar) makes the next Tab reach the page's first button, "Fai pagamento".
    info = display.window_info(screen.window)
    display.x("xdotool", "mousemove", str(info["x"] + 256), str(info["y"] + 72), "click", "1")
    screen.keys("Tab", "Return")
    kinds = settled(screen, "payment-kinds", page, STEP_CHANGE)
    if not checks.expect(kinds is not None, "the payment wizard opens"):
        return
    # The dialog holds the focus: backwards from its end, its second-last button is the
    # fourth kind, "Busta paga manuale".
    screen.keys("shift+Tab", "shift+Tab", "Return")
    form = settled(screen, "payslip-form", kinds, STEP_CHANGE)
    if not checks.expect(form is not None, "the manual payslip form opens"):
        return
    # Closing cross, month, then the method: "Cash"; the first employee ("B…" in the
    # demo company); an amount; the reference; Return sends the form.
    screen.keys("Tab", "Tab", "Tab")
    screen.type("c")
    screen.keys("Tab")
    screen.type("b")
    screen.keys("Tab")
    screen.type("100")
    screen.keys("Tab")
    screen.type("Ricevuta Xvfb")
    screen.keys("Return")
    paid = wait_until(server.cash_salaries, 15)
    if not checks.equal(paid, [(10000, "cash")], "one cash salary of 100,00 € is recorded"):
        return
    receipt = settled(screen, "receipt", form, STEP_CHANGE)
    if not checks.expect(receipt is not None, "the receipt is shown"):
        return
    # The receipt dialog holds the focus: its last button is "Stampa ricevuta".
    screen.keys("shift+Tab", "Return")
    # The receipt's own window: the program's other visible window besides the main one
    # and the print dialog.
    main = {str(screen.window)}
    receipts = lambda: [int(w) for w in set(visible_named(display, "^Mirtel Work$")) - main
                        if display.window_info(int(w))["viewable"]]
    found = wait_until(receipts, 15)
    if not checks.equal(len(found or []), 1, "\"Stampa ricevuta\" opens the receipt window"):
        return
    window = display.window_info(found[0])
    checks.equal((window["width"], window["height"]), (820, 900),
                 "the receipt window is 820 × 900")
    dialog = wait_until(lambda: visible_named(display, "^(Print|Stampa)$"), 20)
    if checks.expect(len(dialog) == 1, "the receipt's print() opens the system print dialog"):
        checks.expect("print: opening the print dialog" in log_text(sandbox, label),
                      "through the print handler")
        press(display, int(dialog[0]), "Escape")
        closed = wait_until(lambda: not visible_named(display, "^(Print|Stampa)$"), 10)
        if checks.expect(closed, "the print dialog closes"):
            printout = Screen(display, found[0], screen.folder)
            shown = wait_until(lambda: not printout.shot("receipt-window").blank(), 10)
            checks.expect(shown, "the receipt window shows the receipt")
    checks.equal(len(server.cash_salaries()), 1, "printing paid nothing more")


def session_test(args, display, checks, root):
    server = Server(args.server, args.port, root)
    try:
        if not server.wait_listening():
            checks.expect(False, f"stand-in server listens on {server.origin} (is the port "
                                 f"free? else configure another MIRTEL_SHELL_TEST_PORT): "
                                 f"{server.log_text()[-500:]}")
            return
        sandbox = Sandbox(Path(root) / "user", display.env)
        shots = Path(root) / "shots"
        shots.mkdir()

        # First start: sign in with the code, remembering the device.
        shell, window = open_window(display, sandbox, args.shell, "first start", checks)
        try:
            if window is None:
                return
            screen = Screen(display, window, shots)
            sign_in_screen = sign_in(server, screen, checks)
            if sign_in_screen is None:
                return
            token = wait_until(lambda: token_in(sandbox.token_file), 10)
            if not checks.expect(token is not None, "auth.json holds a device token"):
                return
            checks.equal(mode(sandbox.token_file), "0o600", "auth.json is owner-only")
            frame = settled(screen, "frame", sign_in_screen, OTHER_SCREEN, steady=3)
            if not checks.expect(frame is not None, "the frame replaces the sign-in page"):
                return
            quit_program(display, shell, window, checks, "first start")
        finally:
            stop(shell)

        mails = len(server.mails())
        sessions = server.sessions()
        if not checks.equal(len(sessions), 1, "one session after the first sign-in"):
            return
        shutil.rmtree(sandbox.data)

        # Second start on a wiped web view profile: signed in through auth.json alone.
        shell, window = open_window(display, sandbox, args.shell, "second start", checks)
        try:
            if window is None:
                return
            rotated = wait_until(lambda: token_in(sandbox.token_file) not in (None, token), 20)
            if checks.expect(rotated, "the device token in auth.json is rotated"):
                checks.equal(mode(sandbox.token_file), "0o600", "auth.json stays owner-only")
            now = server.sessions()
            checks.equal(len(now), 2, "the second start opened one new session")
            if len(now) == 2:
                checks.expect(now[1][1] is not None and now[1][1] == sessions[0][1],
                              "the new session belongs to the remembered device")
            screen = Screen(display, window, shots)
            again = shot_like(screen, frame)
            share = again.difference(frame)
            checks.expect(not again.blank() and share <= SAME_SCREEN,
                          f"the frame is shown without signing in ({share:.1%} of it differs)")
            checks.equal(len(server.mails()), mails, "no new code was mailed")
            status, _ = server.call("POST", "/auth/device-login",
                                    {"deviceToken": token, "deviceName": "test"})
            checks.equal(status, 401, "the server refuses the token it replaced")
            pay_cash_salary_and_print(display, screen, server, sandbox, "second start", checks)
            quit_program(display, shell, window, checks, "second start")
        finally:
            stop(shell)
    finally:
        server.close()


def show_logs(root):
    """The end of what the server and the program wrote, to tell why a check failed."""
    for log in [root / "server.log", *sorted((root / "user").glob("*.log"))]:
        if log.exists():
            lines = log.read_text(errors="replace").splitlines()[-15:]
            print(f"--- {log.name} (last lines)", *lines, sep="\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--shell", required=True,
                        help="the program built on the client for the test port")
    parser.add_argument("--server", required=True, help="the stand-in ERP server")
    parser.add_argument("--port", type=int, required=True, help="loopback port of the server")
    parser.add_argument("--keep", help="copy the screenshots into this folder")
    args = parser.parse_args()

    status = unable_to_run("import")
    if status is not None:
        return status

    checks = Checks()
    began = time.monotonic()
    with Display() as display, tempfile.TemporaryDirectory(prefix="mirtel-session-") as root:
        session_test(args, display, checks, root)
        if checks.failures:
            show_logs(Path(root))
        if args.keep and (Path(root) / "shots").exists():
            shutil.copytree(Path(root) / "shots", args.keep, dirs_exist_ok=True)
    print(f"took {time.monotonic() - began:.1f} s")
    return checks.exit_status()


if __name__ == "__main__":
    sys.exit(main())
