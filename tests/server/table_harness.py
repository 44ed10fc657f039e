"""What the table's tests share: a PostgreSQL cluster of their own, the real server, its
HTTP API, recordings from the deterministic player, and the replay tool's own figures."""
import glob
import http.client
import json
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def sqlite_table(folder, name, kept=None):
    """A fresh SQLite table's database: in folder, or in kept when given, where it stays after
    the test for the page's test to watch every entry entered into it."""
    if not kept:
        return f"sqlite:{folder}/{name}.sqlite"
    os.makedirs(kept, exist_ok=True)
    path = os.path.join(os.path.abspath(kept), f"{name}.sqlite")
    for stale in (path, path + "-wal", path + "-shm", path + "-journal"):
        if os.path.exists(stale):
            os.remove(stale)
    return f"sqlite:{path}"


def stop_on_termination():
    """A test stopped by a signal (ctest's timeout) still runs its finally blocks."""
    def stop(number, frame):
        raise SystemExit(128 + number)
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)


class PostgresCluster:
    """initdb and pg_ctl in a temporary folder, on 127.0.0.1 and a free port. PostgreSQL
    refuses to run as root: as root the cluster belongs to the postgres user."""

    def __enter__(self):
        found = sorted(glob.glob("/usr/lib/postgresql/*/bin/initdb"))
        if not found:
            raise RuntimeError("PostgreSQL is not installed (Debian's postgresql package)")
        self.bin = os.path.dirname(found[-1])
        self.folder = tempfile.mkdtemp(prefix="qk-postgres-")
        self.user = None
        if os.getuid() == 0:
            entry = pwd.getpwnam("postgres")
            os.chown(self.folder, entry.pw_uid, entry.pw_gid)
            self.user = "postgres"
        self.data = os.path.join(self.folder, "data")
        self.port = free_port()
        self.run("initdb", "-D", self.data, "-A", "trust", "-U", "postgres", "--no-sync", "-E", "UTF8")
        options = f"-p {self.port} -k {self.folder} -c listen_addresses=127.0.0.1 -c max_connections=200"
        self.run("pg_ctl", "-D", self.data, "-l", os.path.join(self.folder, "log"), "-o", options, "-w", "start")
        self.url = f"postgresql://postgres@127.0.0.1:{self.port}/postgres"
        return self

    def run(self, tool, *args):
        command = [os.path.join(self.bin, tool), *args]
        if self.user:
            command = ["runuser", "-u", self.user, "--", *command]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd="/")

    def __exit__(self, *exc):
        try:
            self.run("pg_ctl", "-D", self.data, "-m", "immediate", "-w", "stop")
        except Exception as failure:  # already stopped, or never started
            print(f"pg_ctl stop: {failure}", file=sys.stderr)
        shutil.rmtree(self.folder, ignore_errors=True)


class Server:
    """The real server on a free port of 127.0.0.1."""

    def __init__(self, binary, database, *extra):
        self.process = subprocess.Popen([binary, "--port", "0", "--database", database, *extra],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if "listening on" not in line:
            raise RuntimeError(f"the server did not start: {line}{self.process.stderr.read()}")
        self.port = int(line.rsplit(":", 1)[1].strip(" /\n"))

    def request(self, method, path, body=None, timeout=120):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request(method, path, body=body)
            response = connection.getresponse()
            data = response.read()
            try:
                value = json.loads(data)
            except ValueError:
                value = data
            return response.status, value
        finally:
            connection.close()

    def submit(self, body, name=None):
        path = "/api/games"
        if name is not None:
            path += "?name=" + urllib.parse.quote(name, safe="")
        return self.request("POST", path, body if isinstance(body, bytes) else body.encode())

    def best(self, limit=100):
        status, value = self.request("GET", f"/api/games?limit={limit}")
        assert status == 200, (status, value)
        return value["entries"]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        stderr = self.process.stderr.read()
        self.process.stderr.close()
        return self.process.returncode, stderr

    def kill(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()


class Tools:
    def __init__(self, long_game, replay, folder):
        self.long_game = long_game
        self.replay_tool = replay
        self.folder = folder

    def game(self, seed, minutes=0.05, games=1):
        return subprocess.run([self.long_game, "--minutes", str(minutes), "--seed", str(seed), "--games", str(games)],
                              check=True, capture_output=True, text=True).stdout

    def link(self, text):
        """The replay tool's link of a recording, as "#watch=..." on one line."""
        path = os.path.join(self.folder, "linked.keys")
        with open(path, "w") as f:
            f.write(text)
        return subprocess.run([self.replay_tool, "--print-link", path], check=True, capture_output=True,
                              text=True).stdout

    def figures(self, text):
        """The replay tool's games in a recording, [(score, level, chain, start, end)], or
        None when the tool refuses it. Played with the tool's own, strict player."""
        path = os.path.join(self.folder, "replayed.keys")
        with open(path, "w") as f:
            f.write(text)
        result = subprocess.run([self.replay_tool, path], capture_output=True, text=True)
        if result.returncode != 0:
            return None
        games, previous, start = [], 1, None
        for line in result.stdout.splitlines():
            frame, state, level, score, chain = (int(x) for x in line.split()[:5])
            if previous == 1 and state != 1:
                start = frame
            if previous == 5 and state == 1:
                games.append((score, level, chain, start, frame))
            previous = state
        return games


def best_of(games):
    best = None
    for game in games:
        if best is None or game[0] > best[0]:
            best = game
    return best
