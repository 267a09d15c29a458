"""Median wall and CPU milliseconds and the peak memory of a command run
RUNS times, each a process of its own with its output to /dev/null. The
process is spawned and reaped directly (no shell, no time(1) between), so the
figures hold little but the command itself, and the kernel counts its CPU
time in microseconds. Its peak memory comes from one more run under time(1),
untimed: a process spawned from here would count this interpreter's memory
as its own until it replaced it.

    process_times.py [--restore SOURCE FILE] RUNS COMMAND [ARG...]
        prints "wall_ms cpu_ms peak_kb"

With --restore, FILE is made a copy of SOURCE before each run, untimed, so a
command that can be given only once (an undo) is measured on the same file.
"""

import os
import shutil
import subprocess
import tempfile
import statistics
import sys
import time


def peak_kb(command):
    with tempfile.NamedTemporaryFile(mode="r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return int(report.read().split()[-1])


def run_once(command):
    quiet = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
             (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ, file_actions=quiet)
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(command)}: exit status {os.waitstatus_to_exitcode(status)}")
    return wall, (usage.ru_utime + usage.ru_stime) * 1000


def main():
    arguments = sys.argv[1:]
    restore = None
    if arguments[0] == "--restore":
        restore, arguments = arguments[1:3], arguments[3:]
    runs = int(arguments[0])
    times = []
    for _ in range(runs):
        if restore:
            shutil.copyfile(*restore)
        times.append(run_once(arguments[1:]))
    if restore:
        shutil.copyfile(*restore)
    peak = peak_kb(arguments[1:])
    print(f"{statistics.median(t[0] for t in times):.1f} "
          f"{statistics.median(t[1] for t in times):.1f} "
          f"{peak}")


if __name__ == "__main__":
    main()
