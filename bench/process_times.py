#!/usr/bin/env python3
"""Whole-process wall time and peak resident size of commands, paired.

    process_times.py [--instructions] RUNS -- CMD... [--- CMD...]...

Runs each command RUNS times, the commands in turn within a run (paired, so
that a machine whose speed drifts slows both alike), its output to
/dev/null, and prints for each its median wall and CPU (user + system) times in
milliseconds and its median peak resident size in MB, then, for two commands or more, the median
of the per-run ratios of each command to the first.  Timed with
perf_counter around fork and wait4.  The peak comes from a second run of each
through GNU time (/usr/bin/time -f %M), since the rusage of a child forked
from this script counts the script's own resident size before the exec
(about 10 MB, more than a short run's whole peak).

With --instructions, each command is also run once under valgrind's callgrind
and the instructions it executed (the dynamic loader's included) are printed:
a count that, unlike the times, does not depend on what else the machine runs.
"""
import os
import re
import statistics
import subprocess
import sys
import time


def run(command):
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return wall * 1000.0, (usage.ru_utime + usage.ru_stime) * 1000.0, peak_mb(command)


def peak_mb(command):
    """Peak resident size of one run of command in MB, as GNU time reports it."""
    read, write = os.pipe()
    result = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", f"/dev/fd/{write}", *command],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write,), check=False)
    os.close(write)
    with os.fdopen(read) as f:
        text = f.read().split()
    if result.returncode != 0 or not text:
        sys.exit(f"failed under /usr/bin/time: {' '.join(command)}")
    return int(text[-1]) / 1024.0


def instructions(command):
    """Instructions executed by one run of command, from callgrind's total."""
    result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *command],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    found = re.search(r"Collected : (\d+)", result.stderr)
    if result.returncode != 0 or not found:
        sys.exit(f"failed under valgrind: {' '.join(command)}")
    return int(found.group(1))


def main(argv):
    count = len(argv) > 1 and argv[1] == "--instructions"
    if count:
        argv = argv[:1] + argv[2:]
    runs = int(argv[1])
    commands, current = [], None
    for word in argv[2:]:
        if word in ("--", "---"):
            current = []
            commands.append(current)
        else:
            current.append(word)
    samples = [[] for _ in commands]  # (wall, cpu, peak) of each run
    for _ in range(runs):
        for i, command in enumerate(commands):
            samples[i].append(run(command))
    first_count = None
    for i, command in enumerate(commands):
        wall, cpu, peak = (statistics.median(s[k] for s in samples[i]) for k in range(3))
        line = f"{wall:8.1f} ms wall {cpu:8.1f} ms CPU {peak:6.1f} MB  {' '.join(command)}"
        if i > 0:
            ratios = [statistics.median(s[k] / f[k] for s, f in zip(samples[i], samples[0])) for k in range(2)]
            line += f"  (paired ratios to the first: {ratios[0]:.2f} wall, {ratios[1]:.2f} CPU)"
        print(line)
        if count:
            executed = instructions(command)
            first_count = first_count or executed
            ratio = f" ({executed / first_count:.2f} of the first)" if i > 0 else ""
            print(f"{executed:>17,} instructions (callgrind){ratio}")


if __name__ == "__main__":
    main(sys.argv)
