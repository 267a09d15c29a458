"""Median time from starting a command to its window's first painted frame
(offscreen platform; Qt logs each flush of a top-level window), or to its
exit for a command without a window. bench/report runs it on ./run and on
the programs it starts, so the two figures show what ./run adds.

    start_time.py RUNS paint|exit COMMAND...     prints milliseconds"""

import os
import signal
import statistics
import subprocess
import sys
import time

PAINTED = b"Painting and flushing dirty top level"
BOUND_SECONDS = 120


def until_painted(command, environment):
    start = time.monotonic()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, env=environment, start_new_session=True)
    try:
        for line in process.stderr:
            if PAINTED in line:
                return time.monotonic() - start
            if time.monotonic() - start > BOUND_SECONDS:
                break
        raise SystemExit(f"{command[0]}: no frame painted")
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait()


def until_exit(command, environment):
    start = time.monotonic()
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   env=environment, check=True, timeout=BOUND_SECONDS)
    return time.monotonic() - start


def main():
    if len(sys.argv) < 4 or sys.argv[2] not in ("paint", "exit"):
        sys.exit(__doc__)
    runs, mode, command = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    environment = {**os.environ, "QT_QPA_PLATFORM": "offscreen",
                   "QT_LOGGING_RULES": "qt.widgets.painting=true"}
    measure = until_painted if mode == "paint" else until_exit
    measure(command, environment)  # warms the file cache
    print(f"{statistics.median(measure(command, environment) for _ in range(runs)) * 1000:.0f}")


if __name__ == "__main__":
    main()
