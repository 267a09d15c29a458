#!/usr/bin/env python3
"""Nothing acknowledged is lost: records RECORDINGS characters, one process
each, in two streams at once (so a process may die holding the file's lock
while the other waits), SIGKILLs each at a random moment (seeded) across the
time a recording takes, then checks that every recording that exited 0 is in
the campaign and that the file opens.
Usage: campaign_kill_test.py CLI [RECORDINGS] [SEED]"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

STREAMS = 2


def record(cli, path, name):
    return subprocess.Popen([cli, "campanha", "--arquivo=" + path, "personagem",
                             "--nome=" + name],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def typical_run(cli, path):
    start = time.monotonic()
    for i in range(5):
        if record(cli, path, "Medida %d" % i).wait() != 0:
            sys.exit("recording failed before any kill")
    return (time.monotonic() - start) / 5


def stream(cli, path, count, rng, span, result):
    for i in range(count):
        name = "Personagem %d-%04d" % (result["stream"], i)
        process = record(cli, path, name)
        time.sleep(rng.uniform(0, span))
        process.send_signal(signal.SIGKILL)
        status = process.wait()
        error = process.stderr.read().decode()
        process.stderr.close()
        if status == 0:
            result["acknowledged"].append(name)
        elif status == -signal.SIGKILL:
            result["killed"] += 1
        else:
            result["failures"].append("%s: status %d: %s" % (name, status, error.strip()))


def main():
    cli = sys.argv[1]
    recordings = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 2026
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "campanha.sqlite")
        span = typical_run(cli, path) * 2
        results = [{"stream": s, "acknowledged": [], "killed": 0, "failures": []}
                   for s in range(STREAMS)]
        threads = [threading.Thread(target=stream, args=(
            cli, path, recordings // STREAMS, random.Random(seed * STREAMS + s), span,
            results[s])) for s in range(STREAMS)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        acknowledged = [name for r in results for name in r["acknowledged"]]
        killed = sum(r["killed"] for r in results)
        failures = [f for r in results for f in r["failures"]]
        listing = subprocess.run([cli, "campanha", "--arquivo=" + path, "grupo"],
                                 capture_output=True, text=True)
        print("%d recordings, %d acknowledged, %d killed" %
              (recordings, len(acknowledged), killed))
        if failures:
            sys.exit("refused instead of recorded or killed: " + "; ".join(failures[:5]))
        if listing.returncode != 0:
            sys.exit("the campaign no longer opens: " + listing.stderr)
        lost = [name for name in acknowledged if name not in listing.stdout]
        if lost:
            sys.exit("acknowledged but lost: " + ", ".join(lost[:10]))
        if killed == 0 or not acknowledged:
            sys.exit("the kills missed: every recording %s" %
                     ("was killed" if killed else "finished"))


main()
