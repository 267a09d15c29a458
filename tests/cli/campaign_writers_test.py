#!/usr/bin/env python3
"""Two writers on one campaign lose nothing: two streams of processes record
COUNT characters each into one file at once; every recording must succeed
(a busy file is waited for, not reported) and every one must be there.
Usage: campaign_writers_test.py CLI [COUNT]"""
import os
import subprocess
import sys
import tempfile
import threading


def stream(cli, path, prefix, count, failures):
    for i in range(count):
        done = subprocess.run([cli, "campanha", "--arquivo=" + path, "personagem",
                               "--nome=%s %03d" % (prefix, i)], capture_output=True, text=True)
        if done.returncode != 0:
            failures.append("%s %03d: status %d: %s" % (prefix, i, done.returncode,
                                                        done.stderr.strip()))


def main():
    cli = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "campanha.sqlite")
        failures = []
        threads = [threading.Thread(target=stream, args=(cli, path, prefix, count, failures))
                   for prefix in ("Ana", "Bia")]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        if failures:
            sys.exit("not recorded: " + "; ".join(failures[:5]))
        listing = subprocess.run([cli, "campanha", "--arquivo=" + path, "grupo"],
                                 capture_output=True, text=True, check=True)
        lost = ["%s %03d" % (prefix, i) for prefix in ("Ana", "Bia") for i in range(count)
                if "%s %03d" % (prefix, i) not in listing.stdout]
        if lost:
            sys.exit("lost: " + ", ".join(lost[:10]))
        print("%d recordings from two writers, none lost" % (2 * count))


main()
