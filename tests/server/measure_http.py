"""The HTTP layer's figures for measure_server.py: listings a second with wrk (one core and
all, with and without every replay worker busy), beside nginx serving the same bytes as a
file in the same run; the p99 of a listing; idle connections held; the page's bytes."""
import json
import os
import re
import resource
import socket
import subprocess
import threading
import time
import urllib.request

from table_harness import Server, free_port

LISTING = "/api/games?limit=10"


def wrk(url, connections, seconds=5, cores=None):
    """(requests a second, p99 in ms) from wrk --latency."""
    command = ["wrk", "-t", str(min(connections, 4)), "-c", str(connections), "-d", f"{seconds}s", "--latency", url]
    if cores:
        command = ["taskset", "-c", cores, *command]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    value, unit = re.search(r"\s99%\s+([\d.]+)(us|ms|s)\b", out).groups()
    p99 = float(value) * {"us": 0.001, "ms": 1.0, "s": 1000.0}[unit]
    return rate, p99


class Busy:
    """One client per replay worker, each submitting a long replay again and again."""

    def __init__(self, port, body, clients):
        self.port, self.body, self.stop = port, body.encode(), threading.Event()
        self.threads = [threading.Thread(target=self.run) for _ in range(clients)]
        for t in self.threads:
            t.start()
        time.sleep(0.5)

    def run(self):
        request = (b"POST /api/games HTTP/1.1\r\nHost: m\r\nConnection: close\r\nContent-Length: %d\r\n\r\n"
                   % len(self.body) + self.body)
        while not self.stop.is_set():
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=60) as s:
                    s.sendall(request)
                    while s.recv(65536):
                        pass
            except OSError:
                time.sleep(0.05)

    def end(self):
        self.stop.set()
        for t in self.threads:
            t.join()


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


def idle_connections(args, folder, count=10000):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    server = Server(args.server, f"sqlite:{folder}/idle.sqlite", "--per-address", str(count + 100),
                    "--idle-seconds", "120", "--request-seconds", "120")
    held = []
    try:
        time.sleep(0.3)
        before = rss_kib(server.process.pid)
        for _ in range(count):
            held.append(socket.create_connection(("127.0.0.1", server.port)))
        time.sleep(1)
        # Every one of them still open: none is closed by the server yet.
        server.request("GET", LISTING)
        after = rss_kib(server.process.pid)
        return before, after
    finally:
        for s in held:
            s.close()
        server.stop()
        resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))


def wire_bytes(port, path, headers):
    """The answer's bytes on the wire (head and body) and its headers."""
    with socket.create_connection(("127.0.0.1", port)) as s:
        extra = "".join(f"{k}: {v}\r\n" for k, v in headers.items())
        s.sendall(f"GET {path} HTTP/1.1\r\nHost: m\r\nConnection: close\r\n{extra}\r\n".encode())
        data = b""
        while True:
            piece = s.recv(65536)
            if not piece:
                break
            data += piece
    head = data.split(b"\r\n\r\n", 1)[0].decode("latin-1").split("\r\n")
    return len(data), {line.split(":", 1)[0].lower(): line.split(":", 1)[1].strip() for line in head[1:]}


def page_bytes(args, folder):
    """The page's files (as its service worker lists them) fetched once as a browser does,
    and again with the validators they came with."""
    with open(os.path.join(args.site, "service-worker.js")) as f:
        files = json.loads(re.search(r"const files = (\{.*?\});", f.read(), re.S).group(1))
    names = ["index.html", *[n for n in files if n != "index.html"], "service-worker.js"]
    server = Server(args.server, f"sqlite:{folder}/page.sqlite", "--site", args.site)
    try:
        first = again = plain = 0
        for name in names:
            size, headers = wire_bytes(server.port, "/" + name, {"Accept-Encoding": "gzip, deflate, br"})
            first += size
            plain += os.path.getsize(os.path.join(args.site, name))
            size, _ = wire_bytes(server.port, "/" + name, {"Accept-Encoding": "gzip, deflate, br",
                                                           "If-None-Match": headers.get("etag", "")})
            again += size
        return len(names), plain, first, again
    finally:
        server.stop()


def nginx(folder, body):
    """nginx from Debian serving body as a file on a free port; (process, url)."""
    root = os.path.join(folder, "nginx")
    os.makedirs(os.path.join(root, "www"), exist_ok=True)
    os.chmod(folder, 0o755)
    for path in (root, os.path.join(root, "www")):
        os.chmod(path, 0o755)
    with open(os.path.join(root, "www", "listing.json"), "wb") as f:
        f.write(body)
    os.chmod(os.path.join(root, "www", "listing.json"), 0o644)
    port = free_port()
    config = os.path.join(root, "nginx.conf")
    with open(config, "w") as f:
        f.write(f"""worker_processes auto;
pid {root}/nginx.pid;
error_log stderr;
events {{ worker_connections 4096; }}
http {{
  access_log off;
  client_body_temp_path {root}/body; proxy_temp_path {root}/proxy; fastcgi_temp_path {root}/fastcgi;
  uwsgi_temp_path {root}/uwsgi; scgi_temp_path {root}/scgi;
  server {{ listen 127.0.0.1:{port}; root {root}/www; default_type application/json; keepalive_requests 1000000; }}
}}
""")
    process = subprocess.Popen(["nginx", "-p", root, "-c", config, "-g", "daemon off;"], stderr=subprocess.DEVNULL)
    for _ in range(100):
        try:
            urllib.request.urlopen(f"http://127.0.0.1:{port}/listing.json", timeout=1).read()
            break
        except OSError:
            time.sleep(0.05)
    return process, f"http://127.0.0.1:{port}/listing.json"


def listing_rates(args, folder, busy_body, cores, seed_body):
    rows = []
    for label, pinned in (("one core", True), (f"all {cores} cores", False)):
        extra = ["--io-threads", "1", "--workers", "1"] if pinned else []
        database = f"sqlite:{folder}/rates-{int(pinned)}.sqlite"
        server = PinnedServer(args.server, database, "0" if pinned else None, "--rate", "0", *extra)
        try:
            server.submit(seed_body, "Measure")
            url = f"http://127.0.0.1:{server.port}{LISTING}"
            wrk_cores = f"1-{min(cores - 1, 4)}" if pinned and cores > 1 else None
            idle = wrk(url, 64, cores=wrk_cores)
            busy = Busy(server.port, busy_body, 1 if pinned else cores)
            try:
                loaded = wrk(url, 64, cores=wrk_cores)
            finally:
                busy.end()
            rows.append((label, idle, loaded))
        finally:
            server.stop()
    return rows


class PinnedServer(Server):
    """The server, on one core when core is given."""

    def __init__(self, binary, database, core, *extra):
        if core is None:
            super().__init__(binary, database, *extra)
            return
        wrapper = os.path.join(os.path.dirname(database.split(":", 1)[1]), "pinned.sh")
        with open(wrapper, "w") as f:
            f.write(f'#!/bin/sh\nexec taskset -c {core} "{binary}" "$@"\n')
        os.chmod(wrapper, 0o755)
        super().__init__(wrapper, database, *extra)


def measure_http(args, folder, long_body, cores):
    # The longest replay there is: a game, then idle title frames up to near the frame cap.
    busy_body = long_body + "*400000\n"
    seed_body = subprocess.run([args.long_game, "--minutes", "0.2", "--seed", "5"], check=True,
                               capture_output=True, text=True).stdout
    print("| listings a second (wrk, 64 kept-alive connections) | replay workers idle | p99 | every worker busy | p99 |")
    print("|---|---|---|---|---|")
    for label, idle, loaded in listing_rates(args, folder, busy_body, cores, seed_body):
        print(f"| {label} | {idle[0]:.0f} | {idle[1]:.2f} ms | {loaded[0]:.0f} | {loaded[1]:.2f} ms |")

    server = Server(args.server, f"sqlite:{folder}/versus.sqlite", "--rate", "0")
    process = None
    try:
        server.submit(seed_body, "Measure")
        with urllib.request.urlopen(f"http://127.0.0.1:{server.port}{LISTING}") as answer:
            body = answer.read()
        process, nginx_url = nginx(folder, body)
        ours = wrk(f"http://127.0.0.1:{server.port}{LISTING}", 64)
        theirs = wrk(nginx_url, 64)
        print(f"listings, 64 kept-alive connections: {ours[0]:.0f}/s (p99 {ours[1]:.2f} ms); nginx, the same "
              f"{len(body)} bytes as a file: {theirs[0]:.0f}/s (p99 {theirs[1]:.2f} ms); {ours[0] / theirs[0]:.2f} x nginx")
    finally:
        if process:
            process.terminate()
            process.wait()
        server.stop()

    before, after = idle_connections(args, folder)
    print(f"10000 idle connections held: the server's memory {before / 1024:.0f} MB before, {after / 1024:.0f} MB "
          f"with them ({(after - before) / 10000:.1f} KB each)")
    if args.site:
        count, plain, first, again = page_bytes(args, folder)
        # A first visit loads each file, then the service worker's install revalidates each.
        print(f"the page's {count} files: {plain / 1024:.0f} KB as files; a first visit {(first + again) / 1024:.0f} KB "
              f"on the wire ({first / 1024:.0f} KB compressed, {again / 1024:.1f} KB revalidated); a visit that asks "
              f"again with the validators {again / 1024:.1f} KB")
