#!/usr/bin/env python3
"""Replays a finished log as a receiver would write it, to a running
`tarnwick-convert --follow`, and measures the live run: its resident memory as
the log grows, its CPU time while one line a second comes (the pace of a
receiver), how long after each such line its estimate is printed, and whether
the last estimate is what --report-json says of the finished file.

usage: live_replay.py CONVERT LOG WORKDIR [--rewrite] [--rate LINES_PER_S] [--tail SECONDS]

--rewrite replaces the whole file with a longer copy at each step (written
beside, renamed over), as programs that save a whole file do; by default the
lines are appended."""
import argparse, json, os, signal, subprocess, sys, threading, time


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_s(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("convert")
    ap.add_argument("log")
    ap.add_argument("work")
    ap.add_argument("--rewrite", action="store_true")
    ap.add_argument("--rate", type=float, default=2000.0)
    ap.add_argument("--tail", type=int, default=30)
    a = ap.parse_args()

    with open(a.log, "rb") as f:
        lines = f.read().splitlines(keepends=True)
    path = os.path.join(a.work, "live.log")
    if os.path.exists(path):
        os.remove(path)
    proc = subprocess.Popen([a.convert, "--follow", path, "--json-lines", "-q"], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    printed = []  # (arrival, fix time)
    last = [None]

    def reader():
        for raw in proc.stdout:
            o = json.loads(raw)
            printed.append((time.monotonic(), o["time"]))
            last[0] = o

    t = threading.Thread(target=reader, daemon=True)
    t.start()

    fed = 0
    samples = []  # (lines fed, rss kB)

    def write_upto(n):
        nonlocal fed
        if a.rewrite:
            tmp = path + ".tmp"
            with open(tmp, "wb") as f:
                f.writelines(lines[:n])
            os.rename(tmp, path)
        else:
            with open(path, "ab") as f:
                f.writelines(lines[fed:n])
        fed = n

    fast_end = max(1, len(lines) - a.tail)
    step = 10 if a.rewrite else max(1, int(a.rate / 20))
    next_sample = time.monotonic()
    start = time.monotonic()
    while fed < fast_end:
        write_upto(min(fast_end, fed + step))
        time.sleep(step / a.rate)
        if time.monotonic() >= next_sample:
            samples.append((fed, rss_kb(proc.pid)))
            next_sample += 0.5
    fast_s = time.monotonic() - start
    # Let it catch up (its estimate of the last line fed), then one line a second.
    while len(printed) == 0 or time.monotonic() - printed[-1][0] < 1.5:
        time.sleep(0.1)
    samples.append((fed, rss_kb(proc.pid)))
    slow_from = len(samples) - 1
    cpu0, wall0 = cpu_s(proc.pid), time.monotonic()
    latencies = []
    for n in range(fast_end + 1, len(lines) + 1):
        before = len(printed)
        sent = time.monotonic()
        write_upto(n)
        deadline = sent + 1.0
        while time.monotonic() < deadline and len(printed) == before:
            time.sleep(0.005)
        latencies.append(printed[-1][0] - sent if len(printed) > before else float("inf"))
        time.sleep(max(0.0, sent + 1.0 - time.monotonic()))
    cpu1, wall1 = cpu_s(proc.pid), time.monotonic()
    samples.append((fed, rss_kb(proc.pid)))
    proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=30)
    t.join(timeout=5)

    report = json.loads(subprocess.run([a.convert, "--report-json", path], capture_output=True, check=True).stdout)
    keys = ("time", "lat", "lon", "alt", "radius_m", "ground")
    live_landing = (last[0] or {}).get("landing") or {}
    rep_landing = report.get("landing") or {}
    same = all(live_landing.get(k) == rep_landing.get(k) for k in keys)

    print(f"lines: {len(lines)}, fed fast in {fast_s:.1f} s ({'rewritten whole' if a.rewrite else 'appended'}), "
          f"then {len(latencies)} at one a second")
    for i in sorted({int(f * slow_from) for f in (0.1, 0.25, 0.5, 0.75)} | {slow_from, len(samples) - 1}):
        print(f"  resident at {samples[i][0]:>7} lines: {samples[i][1] / 1024:.1f} MiB")
    print(f"  most resident: {max(r for _, r in samples) / 1024:.1f} MiB")
    print(f"CPU at one line a second: {100 * (cpu1 - cpu0) / (wall1 - wall0):.2f} % of a core "
          f"({cpu1 - cpu0:.2f} s over {wall1 - wall0:.1f} s)")
    finite = sorted(x for x in latencies if x != float("inf"))
    print(f"estimate after each line: median {1000 * finite[len(finite) // 2]:.0f} ms, "
          f"max {1000 * max(latencies):.0f} ms, {sum(1 for x in latencies if x > 1.0)} over 1 s")
    print(f"last estimate {'equals' if same else 'DIFFERS from'} --report-json of the finished file: "
          f"{json.dumps({k: live_landing.get(k) for k in keys})}")
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
