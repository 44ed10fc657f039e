#!/usr/bin/env python3
"""The table's figures, judging nothing: the time to verify one long game beside the replay
tool's time for the same game on one core, the verified submissions a second with every
core busy against the one-client rate, and the answer times at 32 clients at once, on
SQLite and on PostgreSQL; then the HTTP layer's: listings a second on one core and on all,
with and without every replay worker busy, against nginx serving the same bytes as a file,
idle connections held, and the page's bytes on the wire.

    measure_server.py --server BIN --long-game BIN --replay BIN [--site DIR] [--minutes 11] [--seed 4]
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import time

from table_harness import PostgresCluster, Server, stop_on_termination
from measure_http import measure_http


def best_time(work, runs=3):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def submit_ok(server, body):
    status, answer = server.submit(body, "Measure")
    if status not in (200, 201):
        raise RuntimeError(f"{status}: {answer}")


def measure(label, database, args, long_body, short_bodies, cores):
    server = Server(args.server, database, "--rate", "0")
    try:
        submit_ok(server, long_body)  # the first entry makes the table; the next ones replay all the same
        verify = best_time(lambda: submit_ok(server, long_body))
        # One client, one after the other; then a client per core.
        count = len(short_bodies)
        start = time.perf_counter()
        for body in short_bodies[:count // 4]:
            submit_ok(server, body)
        one = (count // 4) / (time.perf_counter() - start)
        start = time.perf_counter()
        with concurrent.futures.ThreadPoolExecutor(cores) as pool:
            list(pool.map(lambda body: submit_ok(server, body), short_bodies))
        many = count / (time.perf_counter() - start)

        def timed(body):
            start = time.perf_counter()
            submit_ok(server, body)
            return time.perf_counter() - start

        with concurrent.futures.ThreadPoolExecutor(32) as pool:
            latencies = sorted(pool.map(timed, short_bodies))
        p50 = latencies[len(latencies) // 2]
        p99 = latencies[min(len(latencies) - 1, int(len(latencies) * 0.99))]
        return verify, one, many, p50, p99
    finally:
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    for option in ("--server", "--long-game", "--replay"):
        parser.add_argument(option, required=True)
    parser.add_argument("--minutes", default="11")
    parser.add_argument("--seed", default="4")
    parser.add_argument("--site", help="the built page, for its bytes on the wire")
    parser.add_argument("--http-only", action="store_true", help="skip the verification figures")
    args = parser.parse_args()
    stop_on_termination()
    cores = os.cpu_count()
    folder = tempfile.mkdtemp(prefix="qk-measure-server-")
    try:
        long_body = subprocess.run([args.long_game, "--minutes", args.minutes, "--seed", args.seed],
                                   check=True, capture_output=True, text=True).stdout
        path = os.path.join(folder, "long.keys")
        with open(path, "w") as f:
            f.write(long_body)
        frames = sum(1 for _ in subprocess.run([args.replay, path], check=True, capture_output=True,
                                               text=True).stdout.splitlines())
        replay = best_time(lambda: subprocess.run([args.replay, path], check=True, stdout=subprocess.DEVNULL))
        # Games long enough that their replay, not HTTP or the client, is most of an answer's time.
        short_bodies = [subprocess.run([args.long_game, "--minutes", "3", "--seed", str(1000 + i)], check=True,
                                       capture_output=True, text=True).stdout for i in range(6 * cores)]
        print(f"the long game: {frames} frames ({frames / 62.5 / 60:.1f} minutes), long_game --minutes "
              f"{args.minutes} --seed {args.seed}; the load: {len(short_bodies)} three-minute games; {cores} cores")
        print(f"replay tool, one core: {replay * 1000:.0f} ms")
        measure_http(args, folder, long_body, cores)
        if args.http_only:
            return
        rows = [("sqlite", f"sqlite:{folder}/measure.sqlite")]
        with PostgresCluster() as cluster:
            rows.append(("postgresql", cluster.url))
            print("| database | verify the long game (x replay tool) | one client /s | all cores /s "
                  "(x cores x one) | 32 clients p50 | p99 |")
            print("|---|---|---|---|---|---|")
            for label, database in rows:
                verify, one, many, p50, p99 = measure(label, database, args, long_body, short_bodies, cores)
                print(f"| {label} | {verify * 1000:.0f} ms ({verify / replay:.2f} x) | {one:.1f} | {many:.1f} "
                      f"({many / (cores * one):.2f} x) | {p50 * 1000:.0f} ms | {p99 * 1000:.0f} ms |")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
