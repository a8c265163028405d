#!/usr/bin/env python3
"""Start-up time and memory of the desktop shell next to surf (a minimal
WebKitGTK browser) and `chromium --app=`, all showing the same built page.

For each program, in interleaved rounds after one warm-up start: the time
from exec to the page's first contentful paint, and the total proportional
memory (PSS) of the program and all its helper processes a few seconds after
that paint. Also the size of the stripped shell binary with its assets, and
(with hyperfine) how long a second start takes to hand over to the first.

The page is the client's build output plus one small probe script that
reports the paint time. The shell is built from that copy (a Release build
in its own build folder, API origin pointed at this benchmark's server);
surf and chromium load it from the same loopback server. Runs on a private
Xvfb display with openbox.

Usage: bench/shell/run_benchmark.py [--rounds N] [--port P]
"""

import argparse
import json
import os
import queue
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "shell" / "tests" / "window"))
from xsession import Display, descendants, wait_until  # noqa: E402

PAGE_ORIGIN = "app://localhost"
SETTLE_SECONDS = 3.0


def prepare_page(client_dist, out, report_origin):
    """The client's build output plus the paint probe, loaded first."""
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(client_dist, out)
    probe = (Path(__file__).parent / "paint-probe.js").read_text()
    (out / "paint-probe.js").write_text(probe.replace("REPORT_ORIGIN", report_origin))
    index = out / "index.html"
    html = index.read_text()
    if "<head>" not in html:
        sys.exit(f"{index} has no <head>")
    index.write_text(html.replace("<head>", '<head>\n    <script src="/paint-probe.js"></script>', 1))


def build_shell(build_dir, page, api_origin):
    subprocess.run(["cmake", "-S", str(REPO), "-B", str(build_dir), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DMIRTEL_BUILD_SERVER=OFF",
                    "-DMIRTEL_SHELL_TESTS=OFF", f"-DMIRTEL_CLIENT_DIST={page}",
                    f"-DMIRTEL_API_ORIGIN={api_origin}"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build_dir), "--target", "mirtel-work", "-j2"],
                   check=True, stdout=subprocess.DEVNULL)
    return build_dir / "shell" / "mirtel-work"


class PageServer:
    """Serves the page (every unknown path gets index.html), answers the API
    as a signed-out server would, and records the probe's paint reports."""

    def __init__(self, root, port):
        self.paints = queue.Queue()
        server = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def send(self, status, body=b"", content_type="text/plain"):
                self.send_response(status)
                if self.headers.get("Origin") == PAGE_ORIGIN:
                    self.send_header("Access-Control-Allow-Origin", PAGE_ORIGIN)
                    self.send_header("Access-Control-Allow-Credentials", "true")
                    self.send_header("Access-Control-Allow-Headers",
                                     "Authorization, Content-Type, Accept")
                    self.send_header("Access-Control-Allow-Methods",
                                     "GET, POST, PUT, PATCH, DELETE")
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def do_OPTIONS(self):
                self.send(204)

            def do_GET(self):
                path = self.path.split("?", 1)[0]
                if path.startswith("/api/"):
                    return self.send(401, b'{"message":"Non autenticato"}', "application/json")
                file = (root / path.lstrip("/")).resolve()
                if not file.is_file() or root.resolve() not in file.parents:
                    file = root / "index.html"
                types = {".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                         ".woff2": "font/woff2", ".woff": "font/woff"}
                self.send(200, file.read_bytes(), types.get(file.suffix, "application/octet-stream"))

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                if self.path == "/__bench/paint":
                    server.paints.put(json.loads(body))
                    return self.send(204)
                if self.path.startswith("/api/"):
                    return self.send(401, b'{"message":"Non autenticato"}', "application/json")
                self.send(404)

        self.httpd = ThreadingHTTPServer(("127.0.0.1", port), Handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def pss_kib(pid):
    try:
        for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
            if line.startswith("Pss:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def processes_mentioning(text):
    found = []
    for proc in Path("/proc").iterdir():
        if proc.name.isdigit():
            try:
                if text in (proc / "cmdline").read_bytes().decode(errors="replace"):
                    found.append(int(proc.name))
            except OSError:
                pass
    return found


class Program:
    def __init__(self, name, command, home, display_env, marker=None):
        self.name = name
        self.command = command
        self.marker = marker  # a text in the command lines of detached helpers
        home.mkdir(parents=True)
        runtime = home / "run"
        runtime.mkdir(mode=0o700)
        self.env = {**display_env, "HOME": str(home), "XDG_CONFIG_HOME": str(home / "config"),
                    "XDG_DATA_HOME": str(home / "data"), "XDG_CACHE_HOME": str(home / "cache"),
                    "XDG_RUNTIME_DIR": str(runtime)}

    def tree(self, root):
        pids = {root, *descendants(root)}
        if self.marker:
            pids.update(processes_mentioning(self.marker))
        return pids

    def stop(self, process):
        pids = self.tree(process.pid)
        for pid in pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            pass
        for pid in pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        process.wait()
        time.sleep(0.5)

    def measure(self, server):
        while not server.paints.empty():
            server.paints.get_nowait()
        began = time.time()
        process = subprocess.Popen(self.command, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            paint = server.paints.get(timeout=60)
        except queue.Empty:
            self.stop(process)
            raise RuntimeError(f"{self.name}: no paint reported")
        first_paint_ms = paint["at"] - began * 1000
        time.sleep(SETTLE_SECONDS)
        pids = self.tree(process.pid)
        memory = sum(pss_kib(pid) for pid in pids)
        self.stop(process)
        return first_paint_ms, memory / 1024, len(pids)


def second_start_time(shell, server, display_env, home):
    """Mean time of a second start that hands over to the running shell."""
    if shutil.which("hyperfine") is None:
        return None
    program = Program("second start", [str(shell)], home, display_env)
    process = subprocess.Popen(program.command, env=program.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        server.paints.get(timeout=60)
        out = home / "hyperfine.json"
        subprocess.run(["hyperfine", "--warmup", "3", "--runs", "30", "--export-json", str(out),
                        "--shell=none", str(shell)], env=program.env, check=True,
                       stdout=subprocess.DEVNULL)
        return json.loads(out.read_text())["results"][0]["mean"] * 1000
    finally:
        program.stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--port", type=int, default=8080,
                        help="loopback port of the page server; 8080 matches the API origin the "
                             "client is built with, so every program takes the same path")
    parser.add_argument("--client-dist", type=Path, default=REPO / "client" / "dist")
    parser.add_argument("--build-dir", type=Path, default=REPO / "build-bench-shell")
    parser.add_argument("--json", type=Path, help="also write the figures here")
    args = parser.parse_args()

    origin = f"http://127.0.0.1:{args.port}"
    page = args.build_dir / "bench-page"
    args.build_dir.mkdir(parents=True, exist_ok=True)
    prepare_page(args.client_dist, page, origin)
    print("building the shell on the benchmark page…", flush=True)
    shell = build_shell(args.build_dir, page, origin)
    stripped = args.build_dir / "mirtel-work.stripped"
    subprocess.run(["strip", "-o", str(stripped), str(shell)], check=True)
    stripped_mb = stripped.stat().st_size / 1e6

    server = PageServer(page, args.port)
    results = {"load_average_before": os.getloadavg()}
    print(f"load average before: {' '.join(f'{x:.2f}' for x in os.getloadavg())}", flush=True)
    try:
        with Display() as display, tempfile.TemporaryDirectory(prefix="mirtel-bench-") as root:
            root = Path(root)
            chromium_profile = root / "chromium" / "profile"
            chromium = ["chromium", f"--app={origin}/", f"--user-data-dir={chromium_profile}",
                        "--no-first-run", "--no-default-browser-check", "--password-store=basic",
                        "--window-size=1440,900"]
            if os.geteuid() == 0:
                chromium.append("--no-sandbox")  # chromium refuses to run as root otherwise
            programs = [
                Program("mirtel-work", [str(shell)], root / "shell", display.env),
                Program("surf", ["surf", f"{origin}/"], root / "surf", display.env),
                Program("chromium --app", chromium, root / "chromium", display.env,
                        marker=str(chromium_profile)),
            ]
            for program in programs:  # warm-up: profiles and caches exist afterwards
                program.measure(server)
            samples = {program.name: [] for program in programs}
            for round_number in range(args.rounds):
                for program in programs:
                    paint, memory, count = program.measure(server)
                    samples[program.name].append((paint, memory, count))
                    print(f"round {round_number + 1} {program.name:15} first paint {paint:7.0f} ms"
                          f"  PSS {memory:6.1f} MiB ({count} processes)", flush=True)
            second = second_start_time(shell, server, display.env, root / "second")
    finally:
        server.close()

    results["load_average_after"] = os.getloadavg()
    print(f"load average after: {' '.join(f'{x:.2f}' for x in os.getloadavg())} "
          "(figures are comparable only on a quiet machine)")
    print()
    print(f"{'program':16} {'first paint (median)':>22} {'PSS (median)':>14}")
    for name, runs in samples.items():
        paint = statistics.median(r[0] for r in runs)
        memory = statistics.median(r[1] for r in runs)
        results[name] = {"first_paint_ms": paint, "pss_mib": memory,
                         "runs": [{"first_paint_ms": r[0], "pss_mib": r[1], "processes": r[2]}
                                  for r in runs]}
        print(f"{name:16} {paint:19.0f} ms {memory:10.1f} MiB")
    shell_figures = results["mirtel-work"]
    for other in ("surf", "chromium --app"):
        print(f"mirtel-work / {other}: first paint "
              f"{shell_figures['first_paint_ms'] / results[other]['first_paint_ms']:.2f}x, "
              f"memory {shell_figures['pss_mib'] / results[other]['pss_mib']:.2f}x")
    print(f"stripped mirtel-work with its assets: {stripped_mb:.2f} MB")
    if second is not None:
        print(f"second start handing over to the running instance: {second:.1f} ms (mean)")
    results["stripped_binary_mb"] = stripped_mb
    results["second_start_ms"] = second
    if args.json:
        args.json.write_text(json.dumps(results, indent=2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
