#!/usr/bin/env python3
"""The table of best games against a real database: forged and hostile submissions, the
entries' recordings watched with the replay tool, a load from many clients (on PostgreSQL
to two servers sharing the database), and a server killed with SIGKILL under load.

    server_test.py --backend sqlite|postgresql --server BIN --long-game BIN --replay BIN --source ROOT
                   [--keep-table DIR]

With --keep-table (or QK_KEEP_TABLE), the SQLite tables are kept in DIR for a browser test
to watch every entry.
"""
import argparse
import concurrent.futures
import http.client
import os
import random
import re
import shutil
import sqlite3
import sys
import tempfile
import threading
import time
import unittest

from table_harness import PostgresCluster, Server, Tools, best_of, sqlite_table, stop_on_termination

ARGS = None
HEADER_LINE = "# quorlenix-kavo recording 1\n"


def frames_of(text):
    """A recording's lines after its header."""
    return text.split("\n", 2)[2]


def unnamed(text):
    """text under a record no game beats, its dialogs' answers left out with the dialogs: it
    carries no name of its own."""
    return without_dialogs(text.replace("score=0", "score=2000000000", 1))


def with_player(text, name):
    """text carrying name as its player's, on the line after its header."""
    lines = text.splitlines(True)
    return "".join(lines[:2]) + f"# player {name}\n" + "".join(lines[2:])


def without_dialogs(text):
    return "".join(line for line in text.splitlines(True) if not line.startswith("# dialog"))


def with_unread_key(text):
    """30, a key the game never reads, added to the first idle frame line of the game."""
    lines = text.splitlines(True)
    start = next(i for i, line in enumerate(lines) if i >= 2 and "59" in line.split())
    for i in range(start + 1, len(lines)):
        if re.fullmatch(r"(\*\d+)?\n", lines[i]):
            lines[i] = (lines[i].rstrip("\n") + " 30").strip() + "\n"
            return "".join(lines)
    raise AssertionError("no idle line in the game")


def with_keypad_arrows(text):
    """Every arrow written as the keypad's arrow, a key the game takes as the same."""
    keypad = {"203": "75", "205": "77", "200": "72", "208": "80"}
    return "".join(line if line.startswith("#") else
                   " ".join(keypad.get(word, word) for word in line.rstrip("\n").split(" ")) + "\n"
                   for line in text.splitlines(True))


class Backend:
    """A fresh database of the backend under test for each use."""
    count = 0

    def __init__(self, kind, folder, cluster):
        self.kind, self.folder, self.cluster = kind, folder, cluster

    def new_database(self):
        Backend.count += 1
        if self.kind == "sqlite":
            return sqlite_table(self.folder, f"server-table{Backend.count}", ARGS.keep_table)
        name = f"table{Backend.count}"
        self.cluster.run("psql", "-h", "127.0.0.1", "-p", str(self.cluster.port), "-U", "postgres",
                         "-c", f"CREATE DATABASE {name}")
        return self.cluster.url.rsplit("/", 1)[0] + "/" + name

    def execute(self, database, sql):
        """Runs sql's statements on database, behind the server's back."""
        if self.kind == "sqlite":
            with sqlite3.connect(database[len("sqlite:"):]) as connection:
                connection.executescript(sql)
            return
        self.cluster.run("psql", "-h", "127.0.0.1", "-p", str(self.cluster.port), "-U", "postgres",
                         "-d", database.rsplit("/", 1)[1], "-v", "ON_ERROR_STOP=1", "-c", sql)


class TableTest(unittest.TestCase):
    backend = None
    tools = None

    def start(self, database, *extra):
        server = Server(ARGS.server, database, "--rate", "0", *extra) if "--rate" not in extra else \
            Server(ARGS.server, database, *extra)
        self.addCleanup(self.finish, server)
        return server

    def finish(self, server):
        code, stderr = server.stop()
        self.assertEqual(code, 0, stderr)

    def assertServerFigures(self, server, answer, text):
        """The entry holds the replay tool's figures of text's best game, and its own
        recording replays with the tool to the same game."""
        expected = best_of(self.tools.figures(text))
        self.assertIsNotNone(expected)
        self.assertEqual((answer["score"], answer["level"], answer["chain"]), expected[:3])
        status, entry = server.request("GET", f"/api/games/{answer['id']}")
        self.assertEqual(status, 200)
        watched = self.tools.figures(entry["recording"])
        self.assertIsNotNone(watched, "the entry's recording does not replay")
        self.assertIn((entry["score"], entry["level"], entry["chain"], entry["start_frame"], entry["end_frame"]),
                      watched)
        self.assertEqual(entry["frames"], expected[4] - expected[3] + 1)

    def test_forged_and_hostile_submissions(self):
        server = self.start(self.backend.new_database())
        with open(os.path.join(ARGS.source, "tests/replay/recorded_session.keys")) as f:
            honest = f.read()
        status, first = server.submit(honest)
        self.assertEqual(status, 201, first)
        self.assertEqual((first["name"], first["score"], first["rank"]), ("Kavo", 360, 1))
        self.assertServerFigures(server, first, honest)

        claim = honest.replace("score=100", "score=999999").replace("level=1", "level=30")
        game = self.tools.game(seed=21)
        other = self.tools.game(seed=22)
        game_lines = frames_of(game).splitlines(True)
        other_lines = frames_of(other).splitlines(True)
        header = HEADER_LINE + game.splitlines(True)[1]
        spliced = without_dialogs(header + "".join(game_lines[:len(game_lines) // 2] +
                                                   other_lines[len(other_lines) // 2:]))
        longer = header + "*500\n5\n*30\n" + frames_of(game) + "*200\n"
        cut = header + "".join(game_lines[:len(game_lines) // 2])
        never = header + "*100\n59\n*300\n"
        cases = [
            # (what, body, name, status, the entry's id must be honest's / game's)
            # The record decides only whether the dialog shows: without it, the same game.
            ("a header claiming another record", without_dialogs(claim), "Forger", 200, first["id"]),
            ("a dialog answered where none showed, as a watch refuses it", claim, "Forger", 422, None),
            ("frames cut before the end", cut, "Cut", 422, None),
            ("a session that never finishes a game", never, "Never", 422, None),
            ("plain key input, no recording", frames_of(game), "Plain", 422, None),
            ("a body over the cap", b"\n" * (2 * 1024 * 1024 + 1), "Big", 413, None),
            ("a run of idle frames past the cap", header + "*100000000\n59\n", "Idle", 422, None),
            ("runs past the cap together", header + "*300000\n*300000\n59\n", "Idle", 422, None),
            ("bytes that are not text", header.encode() + b"59\n\x00\xff\xfe\n", "Bytes", 422, None),
            ("a header alone, cut short", HEADER_LINE, "Short", 422, None),
            ("a malformed run and scan code", header + "*-5\n59 999\n", "Runs", 422, None),
            ("a malformed dialog answer", header + "59\n# dialog save:\\x\n", "Dialog", 422, None),
            ("a line of a million digits", header + "1" * 1000000 + "\n", "Digits", 422, None),
            ("a name too long", game, "x" * 21, 422, None),
            ("a name that is not UTF-8", game, "\udcff", 422, None),
            ("a name with a control character", game, "a\x01b", 422, None),
            ("a name of spaces", game, "   ", 422, None),
            ("a name with a right-to-left override", game, "evil\u202egnp", 422, None),
            ("a name with a C1 control", game, "a\u0085b", 422, None),
            ("a name with a line separator", game, "a\u2028b", 422, None),
            ("a name with an unassigned code point", game, "a\u0378", 422, None),
        ]
        for what, body, name, status, same_as in cases:
            with self.subTest(what):
                if name == "\udcff":
                    got, answer = server.request("POST", "/api/games?name=%FF%FE", body.encode())
                else:
                    got, answer = server.submit(body, name)
                self.assertEqual(got, status, answer)
                if status >= 400:
                    self.assertIn("error", answer if isinstance(answer, dict) else {"error": ""})
                if same_as is not None:
                    self.assertEqual(answer["id"], same_as)
                    self.assertEqual(answer["name"], "Kavo", "an existing entry never changes")

        # The query names only games that carry no name: these show no dialog.
        status, entered = server.submit(unnamed(game), "';DROP TABLE entries")
        self.assertEqual(status, 201, entered)
        self.assertEqual(entered["name"], "';DROP TABLE entries")
        self.assertServerFigures(server, entered, game)
        for body, what in ((game, "again"), (longer, "inside a longer session")):
            with self.subTest("the same game " + what):
                status, again = server.submit(body, "Twice")
                self.assertEqual((status, again["id"], again["name"]), (200, entered["id"], "';DROP TABLE entries"))

        status, answer = server.submit(spliced, "Splice")
        spliced_entered = status == 201
        if spliced_entered:
            self.assertServerFigures(server, answer, spliced)
        else:
            self.assertEqual(status, 422, answer)

        markup = "<img src=x onerror=1>"[:20]
        status, named = server.submit(unnamed(other), markup)
        self.assertEqual((status, named["name"]), (201, markup))
        status, accented = server.submit(unnamed(self.tools.game(seed=23)), "Zoë Ørsted-Ñandú")
        self.assertEqual((status, accented["name"]), (201, "Zoë Ørsted-Ñandú"))
        status, nameless = server.submit(unnamed(self.tools.game(seed=24)))
        self.assertEqual((status, nameless["name"]), (201, ""), "no dialog shown, no name given: unnamed")
        for body, what in ((self.tools.link(other), "the fragment"),
                           ("http://127.0.0.1/index.html" + self.tools.link(other), "the whole address")):
            with self.subTest("the same game as a link: " + what):
                status, linked = server.submit(body, "Linked")
                self.assertEqual((status, linked["id"], linked["name"]), (200, named["id"], markup))
        for bad in ("#watch=k1.", "#watch=k9.AAAA", "#watch=k1.!!!!"):
            with self.subTest("a link that is not valid: " + bad):
                status, answer = server.submit(bad, "Bad")
                self.assertEqual(status, 422, answer)
                self.assertIn("link", answer["error"])

        entries = server.best()
        self.assertEqual(len(entries), 5 + spliced_entered)
        self.assertEqual([e["rank"] for e in entries], list(range(1, len(entries) + 1)))
        self.assertEqual(entries, sorted(entries, key=lambda e: (-e["score"], e["id"])))
        for bad in ("0", "101", "x", "-1"):
            self.assertEqual(server.request("GET", f"/api/games?limit={bad}")[0], 400)
        self.assertEqual(server.request("GET", "/api/games/999999")[0], 404)
        self.assertEqual(server.request("GET", "/api/games/1;DROP")[0], 404)

    def test_a_game_keeps_its_players_name(self):
        """A game enters under the name its recording carries, else the name its dialog took;
        the query names only a game that carries none, so a link passed on keeps its player's."""
        server = self.start(self.backend.new_database())
        carried = with_player(unnamed(self.tools.game(seed=25)), "Ada")
        with open(os.path.join(ARGS.source, "tests/link/recorded_session.k1.link")) as f:
            old_link = f.read()
        cases = [
            # (what, body, the query's name, status, the name entered)
            ("a link passed on, submitted by another", self.tools.link(carried), "thief", 201, "Ada"),
            ("the same recording, submitted by its player", carried, "Ada", 200, "Ada"),
            ("a game whose dialog took a name", self.tools.game(seed=26), "thief", 201, "Robot"),
            ("a name carried before its dialog's", with_player(self.tools.game(seed=27), "Zoë Ørsted"), "thief",
             201, "Zoë Ørsted"),
            ("a link made before names were carried", old_link, "thief", 201, "Kavo"),
            ("a recording carrying no name", unnamed(self.tools.game(seed=28)), "Bo", 201, "Bo"),
            ("a carried name the rule refuses", with_player(unnamed(self.tools.game(seed=29)), "evil\u202egnp"),
             "Bo", 422, None),
        ]
        for what, body, name, status, entered in cases:
            with self.subTest(what):
                got, answer = server.submit(body, name)
                self.assertEqual(got, status, answer)
                if entered is None:
                    self.assertIn("carries", answer["error"])
                    continue
                self.assertEqual(answer["name"], entered)
                got, entry = server.request("GET", f"/api/games/{answer['id']}")
                self.assertIn(f"# player {entered}\n", entry["recording"], "the entry's recording carries it")

    def test_games_begun_with_keys_held(self):
        """The keyboard as a game starts is part of the game: its entry's recording puts it so
        again (or, when title frames cannot, keeps the session up to the game's end)."""
        game = self.tools.game(seed=70)
        header = "".join(game.splitlines(True)[:2])
        after_f1 = frames_of(game).split("\n", 1)[1]
        cases = [
            ("Left held through F1", header + "*20 203\n59 203\n" + after_f1, True),
            ("Right held through the menu's start", header + "*30 205\n# start\n" + after_f1, True),
            ("Escape held from an abandoned game through F1",
             header + "59\n*30\n1\n*3 1\n1 59\n" + after_f1, False),
        ]
        for what, body, alone in cases:
            with self.subTest(what):
                # Keys held that change nothing in the game leave it the same game: one table each.
                server = self.start(self.backend.new_database())
                status, entry = server.submit(body, "Held")
                self.assertEqual(status, 201, entry)
                self.assertServerFigures(server, entry, body)
                start_in_body = best_of(self.tools.figures(body))[3]
                if alone:
                    self.assertLess(entry["start_frame"], start_in_body, "a few title frames before the game")
                else:
                    self.assertEqual(entry["start_frame"], start_in_body, "the session up to the game's end")

    def test_run_counts_and_copies(self):
        """A run's count reads one way, whatever blanks, tabs or signs it is written with; a copy
        of an entered game, however its input is spelled, is the entry already there."""
        server = self.start(self.backend.new_database())
        game = self.tools.game(seed=40)
        header = "".join(game.splitlines(True)[:2])
        # The owner's name is the one the recording carries: the thief's query names nothing.
        status, owner = server.submit(with_player(game, "Owner"), "Owner")
        self.assertEqual(status, 201, owner)
        cases = [
            # (what, body, status)
            ("a run after a blank", header + " *3000000\n59\n", 422),
            ("a run after a tab", header + "\t*3000000\n59\n", 422),
            ("a signed run", header + "*+3000000\n59\n", 422),
            ("runs after blanks, past the cap together", header + " *4000\n" * 130 + frames_of(game), 422),
            ("idle title after blanks and tabs, then the game", header + " *4000\n\t*4000\n" + frames_of(game), 200),
            ("a key the game never reads", with_unread_key(game), 200),
            ("the keypad's arrows for the arrows", with_keypad_arrows(game), 200),
            ("both, as a link", self.tools.link(with_keypad_arrows(with_unread_key(game))), 200),
        ]
        for what, body, status in cases:
            with self.subTest(what):
                got, answer = server.submit(body, "thief")
                self.assertEqual(got, status, answer)
                if status == 422:
                    self.assertRegex(answer["error"], "more than 500000 frames|bad repeat count")
                else:
                    self.assertEqual((answer["id"], answer["name"]), (owner["id"], "Owner"))
        self.assertEqual(len(server.best()), 1)

    def test_old_identities_brought_to_the_new_form(self):
        """Rows entered under the old identity keep their rows and take the new identity at the
        next start; of two rows of one game, the earlier keeps it."""
        database = self.backend.new_database()
        game, other = self.tools.game(seed=50), self.tools.game(seed=51)
        before = Server(ARGS.server, database, "--rate", "0")
        owner = before.submit(with_player(game, "Owner"))[1]
        second = before.submit(with_player(other, "Other"))[1]
        self.assertEqual(before.stop()[0], 0)
        # As the old form left them: other identities, and a copy entered under another name.
        self.backend.execute(database, f"""
            UPDATE entries SET identity = 'old form ' || id;
            INSERT INTO entries (identity, name, score, level, chain, start_frame, end_frame, entered_at, recording)
              SELECT 'old form copy', 'thief', score, level, chain, start_frame, end_frame, entered_at, recording
              FROM entries WHERE id = {owner['id']};
            DELETE FROM schema_version;
            INSERT INTO schema_version (version) VALUES (1);""")
        server = self.start(database)
        entries = {e["name"]: e for e in server.best()}
        self.assertEqual(set(entries), {"Owner", "Other", "thief"}, "every row kept")
        self.assertEqual(entries["Owner"]["identity"], owner["identity"])
        self.assertEqual(entries["Other"]["identity"], second["identity"])
        self.assertEqual(entries["thief"]["identity"], f"{owner['identity']}.copy-{entries['thief']['id']}")
        for body, entry in ((with_unread_key(game), owner), (other, second)):
            status, answer = server.submit(body, "Later")
            self.assertEqual((status, answer["id"], answer["name"]), (200, entry["id"], entry["name"]))
        restarted = self.start(database)
        self.assertEqual({e["name"]: e["identity"] for e in restarted.best()},
                         {name: e["identity"] for name, e in entries.items()}, "brought over once")

    def test_rate_limit(self):
        server = self.start(self.backend.new_database(), "--rate", "3")
        game = self.tools.game(seed=31)
        answers = [server.submit(game, "Rate")[0] for _ in range(4)]
        self.assertEqual(answers, [201, 200, 200, 429])

    def load(self, servers, bodies, clients=16, after_answers=None, then=None):
        """Every body submitted twice, by clients at once, spread over servers: the answers.
        After after_answers answers, then() runs."""
        work = [(i % len(servers), body) for i, body in enumerate(bodies * 2)]
        random.Random(5).shuffle(work)
        count = [0]
        lock = threading.Lock()

        def submit(item):
            which, body = item
            try:
                answer = servers[which].submit(body, "Load")
            except (OSError, http.client.HTTPException) as failure:  # a server killed under load
                return (None, str(failure))
            with lock:
                count[0] += 1
                if count[0] == after_answers:
                    then()
            return answer

        with concurrent.futures.ThreadPoolExecutor(clients) as pool:
            return list(pool.map(submit, work))

    def assertTableHolds(self, server, answered):
        """Every answered entry in the table once, whole, and the ranks in order."""
        entries = server.best()
        identities = [e["identity"] for e in entries]
        self.assertEqual(len(identities), len(set(identities)))
        by_identity = {e["identity"]: e for e in entries}
        for answer in answered:
            self.assertIn(answer["identity"], by_identity)
            self.assertEqual(by_identity[answer["identity"]]["id"], answer["id"])
            self.assertEqual(by_identity[answer["identity"]]["score"], answer["score"])
        self.assertEqual([e["rank"] for e in entries], list(range(1, len(entries) + 1)))
        self.assertEqual(entries, sorted(entries, key=lambda e: (-e["score"], e["id"])))
        for entry in entries:
            status, whole = server.request("GET", f"/api/games/{entry['id']}")
            self.assertEqual((status, whole["rank"]), (200, entry["rank"]))
            self.assertTrue(whole["recording"].startswith(HEADER_LINE))
        return entries

    def test_load_then_kill(self):
        database = self.backend.new_database()
        bodies = [self.tools.game(seed=100 + i) for i in range(24)]
        servers = [self.start(database)]
        if self.backend.kind == "postgresql":
            servers.append(self.start(database))
        answers = self.load(servers, bodies)
        self.assertTrue(all(status in (200, 201) for status, _ in answers), answers)
        self.assertEqual(sum(status == 201 for status, _ in answers), len(bodies))
        self.assertTableHolds(servers[0], [a for _, a in answers])

        # SIGKILL in the middle of a load, then a restart on the same database.
        victim = Server(ARGS.server, database, "--rate", "0")
        more = [self.tools.game(seed=200 + i) for i in range(24)]
        answers = self.load([victim], more, after_answers=len(more) // 2, then=victim.kill)
        answered = [a for status, a in answers if status in (200, 201)]
        restarted = self.start(database)
        entries = self.assertTableHolds(restarted, answered)
        self.assertLessEqual(len(entries), len(bodies) + len(more))
        print(f"killed after {len(answered)} of {len(answers)} answers; {len(entries)} entries kept",
              file=sys.stderr)
        resumed = self.load([restarted], more)
        self.assertTrue(all(status in (200, 201) for status, _ in resumed), resumed)
        self.assertEqual(len(self.assertTableHolds(restarted, [a for _, a in resumed])), len(bodies) + len(more))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ("--backend", "--server", "--long-game", "--replay", "--source"):
        parser.add_argument(option, required=True)
    # The SQLite tables kept for the page's test to watch every entry.
    parser.add_argument("--keep-table", default=os.environ.get("QK_KEEP_TABLE"))
    ARGS, rest = parser.parse_known_args()
    stop_on_termination()
    folder = tempfile.mkdtemp(prefix="qk-table-")
    try:
        TableTest.tools = Tools(ARGS.long_game, ARGS.replay, folder)
        if ARGS.backend == "postgresql":
            with PostgresCluster() as cluster:
                TableTest.backend = Backend("postgresql", folder, cluster)
                result = unittest.main(argv=[sys.argv[0], *rest], exit=False).result
        else:
            TableTest.backend = Backend("sqlite", folder, None)
            result = unittest.main(argv=[sys.argv[0], *rest], exit=False).result
        return 0 if result.wasSuccessful() else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
