#!/usr/bin/env python3
"""The table's server against hostile clients, on 127.0.0.1: slow and idle connections,
bodies past the cap or compressed, header floods, many ranges, a full replay queue, a stop
under load, the answers' headers and kept-alive connections.

    hostile_test.py --server BIN --long-game BIN [--keep-table DIR]

With --keep-table (or QK_KEEP_TABLE), the tables that games are entered into are SQLite
files in DIR, kept after the test for a browser test to watch every entry.
"""
import argparse
import concurrent.futures
import gzip
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from table_harness import Server, sqlite_table, stop_on_termination

ARGS = None
REQUEST_SECONDS = 4
IDLE_SECONDS = 2


def long_game(*args):
    return subprocess.run([ARGS.long_game, *args], check=True, capture_output=True, text=True).stdout


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def data_kib(pid):
    """The process's data segment: memory it asked for, touched or not."""
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmData:"))


def connect(port, timeout=30):
    s = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return s


def read_answer(s):
    """(status, headers by lower-case name, body) of one answer read from socket s."""
    data = b""
    while b"\r\n\r\n" not in data:
        piece = s.recv(65536)
        if not piece:
            raise ConnectionError(f"closed after {data!r}")
        data += piece
    head, rest = data.split(b"\r\n\r\n", 1)
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1])
    headers = {}
    for line in lines[1:]:
        name, value = line.split(":", 1)
        headers[name.strip().lower()] = value.strip()
    length = int(headers.get("content-length", "0")) if status != 304 else 0
    while len(rest) < length:
        piece = s.recv(65536)
        if not piece:
            break
        rest += piece
    return status, headers, rest[:length]


def raw(port, request, timeout=30):
    """One request's bytes on a connection of its own and its answer."""
    with connect(port, timeout) as s:
        s.sendall(request)
        return read_answer(s)


def closed_within(s, seconds):
    """Whether the server closes s (or answers and closes) within seconds."""
    s.settimeout(0.2)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            if not s.recv(65536):
                return True
        except socket.timeout:
            continue
        except OSError:
            return True
    return False


def listing(port):
    status, headers, body = raw(port, b"GET /api/games?limit=10 HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n")
    return status


def make_site(folder):
    site = os.path.join(folder, "site")
    os.makedirs(os.path.join(site, "sub"))
    files = {
        "index.html": b"<!DOCTYPE html><title>t</title>" + b"<p>hello</p>" * 400,
        "app.js": b"export const x = 1;\n" * 300,
        "page.css": b"body { color: red; }\n" * 200,
        "module.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 40,
        "manifest.webmanifest": b'{"name": "t"}',
        "font.woff2": bytes(range(256)) * 4,
        "sub/index.html": b"<p>sub</p>",
    }
    for name, data in files.items():
        with open(os.path.join(site, name), "wb") as f:
            f.write(data)
    secret = os.path.join(folder, "secret.txt")
    with open(secret, "w") as f:
        f.write("outside the site\n")
    os.symlink(secret, os.path.join(site, "escape.txt"))
    os.symlink(os.path.join(site, "app.js"), os.path.join(site, "inside.js"))
    return site, files


class HostileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qk-hostile-")
        cls.site, cls.files = make_site(cls.folder)
        database = sqlite_table(cls.folder, "hostile", ARGS.keep_table)
        cls.server = Server(ARGS.server, database, "--rate", "0", "--site", cls.site, "--per-address", "5000",
                            "--request-seconds", str(REQUEST_SECONDS), "--idle-seconds", str(IDLE_SECONDS))
        game = long_game("--minutes", "0.05", "--seed", "7")
        status, entry = cls.server.submit(game, "Hostile")
        assert status == 201, (status, entry)
        cls.entry = entry

    @classmethod
    def tearDownClass(cls):
        code, stderr = cls.server.stop()
        assert code == 0, stderr

    def test_slow_and_idle_connections_hold_nothing(self):
        port = self.server.port
        idle = [connect(port) for _ in range(300)]
        slow = []
        for _ in range(300):
            s = connect(port)
            s.sendall(b"POST /api/games HTTP/1.1\r\nHost: t\r\nContent-Length: 100000\r\n\r\n")
            slow.append(s)
        stop = threading.Event()

        def trickle():
            while not stop.wait(0.3):
                for s in slow:
                    try:
                        s.send(b"x")
                    except OSError:
                        pass

        trickler = threading.Thread(target=trickle)
        trickler.start()
        try:
            started = time.monotonic()
            for _ in range(20):
                begun = time.monotonic()
                self.assertEqual(listing(port), 200)
                self.assertLess(time.monotonic() - begun, REQUEST_SECONDS)
            # The trickling ones are cut at the request's deadline, the silent ones sooner.
            left = REQUEST_SECONDS + 3 - (time.monotonic() - started)
            self.assertTrue(all(closed_within(s, max(left, 0.5)) for s in idle), "idle connections stayed open")
            self.assertTrue(all(closed_within(s, max(left, 0.5)) for s in slow), "slow connections stayed open")
        finally:
            stop.set()
            trickler.join()
            for s in idle + slow:
                s.close()

    def test_bodies_past_the_cap_or_compressed_are_refused_unread(self):
        before = rss_kib(self.server.process.pid)
        bomb = gzip.compress(b"\0" * (50 << 20))

        def chunked_past_cap():
            with connect(self.server.port) as s:
                s.sendall(b"POST /api/games HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n")
                chunk = b"%x\r\n" % 65536 + b"a" * 65536 + b"\r\n"
                try:
                    for _ in range(64 << 20 >> 16):  # 64 MiB offered
                        s.sendall(chunk)
                except OSError:
                    pass  # the server answered and closed mid-body
                return read_answer(s)[0]

        def one_huge_chunk():
            request = b"POST /api/games HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n10000000\r\n"
            return raw(self.server.port, request)[0]

        def compressed():
            request = (b"POST /api/games HTTP/1.1\r\nHost: t\r\nContent-Encoding: gzip\r\n"
                       b"Content-Length: %d\r\n\r\n" % len(bomb)) + bomb
            return raw(self.server.port, request)[0]

        def declared_length():
            return raw(self.server.port, b"POST /api/games HTTP/1.1\r\nHost: t\r\nContent-Length: 999999999\r\n\r\n")[0]

        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            statuses = list(pool.map(lambda f: f(), [chunked_past_cap] * 4 + [one_huge_chunk, compressed] * 2 +
                                     [declared_length]))
        self.assertEqual(statuses, [413] * 4 + [413, 415] * 2 + [413])
        # Each chunked stream offers 64 MiB and the bomb inflates to 50 MiB: a server that read
        # or inflated them would grow by hundreds of MiB. The margin is the sanitizers' own.
        grown = rss_kib(self.server.process.pid) - before
        print(f"the server grew {grown} KiB", file=sys.stderr)
        self.assertLess(grown, 128 * 1024, f"the server grew {grown} KiB")
        self.assertEqual(listing(self.server.port), 200)

    def test_declared_lengths_take_no_memory_before_their_bytes(self):
        before = data_kib(self.server.process.pid)
        held = []
        try:
            for _ in range(200):
                s = connect(self.server.port)
                s.sendall(b"POST /api/games HTTP/1.1\r\nHost: t\r\nContent-Length: 2097152\r\n\r\nx")
                held.append(s)
            time.sleep(0.5)
            grown = data_kib(self.server.process.pid) - before
            # Room set aside for each declared body would be 400 MiB.
            self.assertLess(grown, 100 * 1024, f"the server asked for {grown} KiB more")
        finally:
            for s in held:
                s.close()

    def test_floods_of_headers_and_long_parts(self):
        port = self.server.port
        cases = [
            ("many headers", b"".join(b"X-%d: y\r\n" % i for i in range(200)), b"/api/games", 431),
            ("one long header", b"X-Long: " + b"y" * 8000 + b"\r\n", b"/api/games", 431),
            ("a header past the whole cap", b"X-Long: " + b"y" * 200000 + b"\r\n", b"/api/games", 431),
            ("a long target", b"", b"/api/games?limit=" + b"1" * 10000, 414),
            ("a bad transfer coding", b"Transfer-Encoding: gzip, chunked\r\n", b"/api/games", 501),
        ]
        for label, headers, target, expected in cases:
            with self.subTest(label):
                status, answer_headers, _ = raw(port, b"GET " + target + b" HTTP/1.1\r\nHost: t\r\n" + headers + b"\r\n")
                self.assertEqual(status, expected)
                self.assertEqual(answer_headers.get("x-content-type-options"), "nosniff")
        self.assertEqual(listing(port), 200)

    def test_ranges(self):
        port = self.server.port
        many = b"bytes=" + b",".join([b"0-0"] * 900)
        entry_path = f"/api/games/{self.entry['id']}".encode()
        plain = self.files["app.js"]
        cases = [
            ("many ranges on the API", entry_path, many, 200, None),
            ("one range on the API", entry_path, b"bytes=0-9", 200, None),
            ("many ranges on a file", b"/app.js", many, 200, plain),
            ("one range on a file", b"/app.js", b"bytes=5-24", 206, plain[5:25]),
            ("a suffix range", b"/app.js", b"bytes=-7", 206, plain[-7:]),
            ("a range past the end", b"/app.js", b"bytes=99999999-", 416, b""),
        ]
        for label, path, range_value, expected, body in cases:
            with self.subTest(label):
                status, headers, data = raw(port, b"GET " + path + b" HTTP/1.1\r\nHost: t\r\nRange: " + range_value +
                                            b"\r\n\r\n")
                self.assertEqual(status, expected)
                if body is not None:
                    self.assertEqual(data, body)
                else:
                    self.assertLess(len(data), 100000)
                    self.assertNotIn("content-range", headers)

    def test_answers_headers(self):
        port = self.server.port
        types = {
            "/": "text/html; charset=utf-8",
            "/index.html": "text/html; charset=utf-8",
            "/app.js": "text/javascript; charset=utf-8",
            "/inside.js": "text/javascript; charset=utf-8",
            "/page.css": "text/css; charset=utf-8",
            "/module.wasm": "application/wasm",
            "/manifest.webmanifest": "application/manifest+json",
            "/font.woff2": "font/woff2",
            "/sub/": "text/html; charset=utf-8",
            "/api/games": "application/json",
            f"/api/games/{self.entry['id']}": "application/json",
        }
        for path, kind in types.items():
            with self.subTest(path):
                status, headers, _ = raw(port, f"GET {path} HTTP/1.1\r\nHost: t\r\n\r\n".encode())
                self.assertEqual(status, 200)
                self.assertEqual(headers["content-type"], kind)
                self.assertEqual(headers["x-content-type-options"], "nosniff")
                policy = headers.get("content-security-policy")
                if kind.startswith("text/html"):
                    self.assertIn("frame-ancestors 'none'", policy)
                    self.assertIn("'wasm-unsafe-eval'", policy)
                    self.assertNotIn("unsafe-inline", policy)
                else:
                    self.assertIsNone(policy)
        for path in ("/escape.txt", "/../secret.txt", "/%2e%2e/secret.txt", "/sub/..%2f..%2fsecret.txt", "/nothing",
                     "/api/nothing"):
            with self.subTest(path):
                status, headers, body = raw(port, f"GET {path} HTTP/1.1\r\nHost: t\r\n\r\n".encode())
                self.assertIn(status, (400, 404))
                self.assertNotIn(b"outside the site", body)
                self.assertEqual(headers["x-content-type-options"], "nosniff")

    def test_page_files_compressed_and_revalidated(self):
        port = self.server.port
        for name in ("index.html", "app.js", "module.wasm"):
            with self.subTest(name):
                status, headers, body = raw(port, f"GET /{name} HTTP/1.1\r\nHost: t\r\nAccept-Encoding: gzip, br\r\n\r\n"
                                            .encode())
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("content-encoding"), "br")
                self.assertEqual(subprocess.run(["brotli", "-dc"], input=body, capture_output=True, check=True).stdout,
                                 self.files[name])
                self.assertIn("Accept-Encoding", headers["vary"])
                status, gzip_headers, body = raw(port, f"GET /{name} HTTP/1.1\r\nHost: t\r\nAccept-Encoding: gzip\r\n\r\n"
                                                 .encode())
                self.assertEqual(gzip_headers.get("content-encoding"), "gzip")
                self.assertEqual(gzip.decompress(body), self.files[name])
                headers = gzip_headers
                status, plain_headers, plain = raw(port, f"GET /{name} HTTP/1.1\r\nHost: t\r\n\r\n".encode())
                self.assertEqual(plain, self.files[name])
                self.assertNotIn("content-encoding", plain_headers)
                request = f"GET /{name} HTTP/1.1\r\nHost: t\r\nAccept-Encoding: gzip\r\nIf-None-Match: {headers['etag']}"
                status, again, body = raw(port, (request + "\r\n\r\n").encode())
                self.assertEqual((status, body), (304, b""))
                self.assertEqual(again["etag"], headers["etag"])
        status, headers, body = raw(port, b"HEAD /app.js HTTP/1.1\r\nHost: t\r\n\r\n")
        self.assertEqual((status, body, headers["content-length"]), (200, b"", str(len(self.files["app.js"]))))

    def test_kept_alive_connection_answers_every_request_at_once(self):
        with connect(self.server.port) as s:
            times = []
            for _ in range(12):
                begun = time.perf_counter()
                s.sendall(b"GET /api/games?limit=5 HTTP/1.1\r\nHost: t\r\n\r\n")
                status, headers, _ = read_answer(s)
                times.append(time.perf_counter() - begun)
                self.assertEqual((status, headers["connection"]), (200, "keep-alive"))
        # An answer held back for a delayed acknowledgement costs 40 ms on every request
        # after the first; the quickest of them shows whether that happens at all.
        self.assertLess(min(times[1:]), 0.02, times)

    def test_connections_per_address_are_capped(self):
        with tempfile.TemporaryDirectory() as folder:
            server = Server(ARGS.server, f"sqlite:{folder}/t.sqlite", "--per-address", "4")
            try:
                held = [connect(server.port) for _ in range(4)]
                for s in held:
                    s.sendall(b"GET /api/games HTTP/1.1\r\nHost: t\r\n\r\n")
                    self.assertEqual(read_answer(s)[0], 200)
                extra = connect(server.port)
                self.assertTrue(closed_within(extra, 5))
                extra.close()
                held.pop().close()
                time.sleep(0.2)
                self.assertEqual(listing(server.port), 200)
                for s in held:
                    s.close()
            finally:
                self.assertEqual(server.stop()[0], 0)


class BusyServerTest(unittest.TestCase):
    """One worker, a queue of one: long games keep it busy."""

    @classmethod
    def setUpClass(cls):
        # A game, then idle title frames up to near the frame cap: the longest replay there is.
        cls.long_game = long_game("--minutes", "90", "--seed", "11") + "*440000\n"

    def start(self):
        folder = tempfile.mkdtemp(prefix="qk-busy-")
        database = sqlite_table(folder, f"hostile-{self._testMethodName}", ARGS.keep_table)
        return Server(ARGS.server, database, "--rate", "0", "--workers", "1", "--queue", "1")

    def post(self, port, body, query=b""):
        s = connect(port, timeout=120)
        s.sendall(b"POST /api/games%s HTTP/1.1\r\nHost: t\r\nContent-Length: %d\r\n\r\n" % (query, len(body)) + body)
        return s

    def test_full_queue_is_refused_at_once_and_listings_go_on(self):
        server = self.start()
        try:
            body = self.long_game.encode()
            arrivals = []
            lock = threading.Lock()

            def note(kind, status, headers):
                with lock:
                    arrivals.append((time.monotonic(), kind, status, headers))

            def submit():
                with self.post(server.port, body) as s:
                    status, headers, _ = read_answer(s)
                note("submission", status, headers)

            def listings():
                for _ in range(5):
                    note("listing", listing(server.port), {})

            def badly_named():
                # A right-to-left override: refused without a replay, so without waiting for one.
                with self.post(server.port, body, b"?name=%E2%80%AEthief") as s:
                    status, headers, _ = read_answer(s)
                note("badly named", status, headers)

            # One game for the worker, one for the queue; the others find it full.
            threads = [threading.Thread(target=submit) for _ in range(8)] + [threading.Thread(target=listings),
                                                                              threading.Thread(target=badly_named)]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            submissions = [a for a in arrivals if a[1] == "submission"]
            entered = [a for a in submissions if a[2] in (200, 201)]
            refused = [a for a in submissions if a[2] == 503]
            self.assertEqual((len(entered), len(refused)), (2, 6), [a[2] for a in submissions])
            for a in refused:
                self.assertGreater(int(a[3]["retry-after"]), 0)
            # Refusals and listings were all answered while the worker still had the queued game.
            last_entered = max(a[0] for a in entered)
            self.assertTrue(all(a[0] < last_entered for a in refused))
            self.assertEqual([a[2] for a in arrivals if a[1] == "listing"], [200] * 5)
            self.assertTrue(all(a[0] < last_entered for a in arrivals if a[1] == "listing"))
            self.assertEqual([(a[2], a[0] < last_entered) for a in arrivals if a[1] == "badly named"], [(422, True)])
        finally:
            self.assertEqual(server.stop()[0], 0)

    def test_sigterm_under_load_ends_within_ten_seconds(self):
        server = self.start()
        body = self.long_game.encode()
        sockets = [self.post(server.port, body) for _ in range(3)]
        stop = threading.Event()

        def listings():
            while not stop.is_set():
                try:
                    listing(server.port)
                except OSError:
                    pass

        loaders = [threading.Thread(target=listings) for _ in range(4)]
        for t in loaders:
            t.start()
        try:
            time.sleep(0.5)
            begun = time.monotonic()
            server.process.send_signal(signal.SIGTERM)
            server.process.wait(timeout=10)
            self.assertLess(time.monotonic() - begun, 10)
            self.assertEqual(server.process.returncode, 0)
            # Each submission got its answer before the end: entered, refused (the queue was
            # full or the server stopping), or at worst its connection closed.
            for s in sockets:
                try:
                    status = read_answer(s)[0]
                except ConnectionError:
                    continue
                self.assertIn(status, (200, 201, 503))
        finally:
            stop.set()
            for t in loaders:
                t.join()
            for s in sockets:
                s.close()
            server.stop()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--long-game", required=True)
    parser.add_argument("--keep-table", default=os.environ.get("QK_KEEP_TABLE"))
    ARGS, rest = parser.parse_known_args()
    stop_on_termination()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
