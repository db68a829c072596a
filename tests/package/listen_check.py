#!/usr/bin/env python3
"""--listen of an installed converter hears a payload summary on loopback.

Sends one datagram to 127.0.0.1 again and again (at most 100 times, 0.1 s
apart) until the converter prints the sonde's line, which it does only once
its UDP module is loaded and listening; then ends it.
  listen_check.py PROGRAM PORT
"""
import json
import selectors
import socket
import subprocess
import sys
prog = sys.argv[1]
p = subprocess.Popen([prog, "--listen", "127.0.0.1:" + sys.argv[2]], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
msg = json.dumps({"type": "PAYLOAD_SUMMARY", "callsign": "S1234567", "latitude": 52.0, "longitude": 8.0,
                  "altitude": 1000.0, "time": "12:00:00"}).encode()
sel = selectors.DefaultSelector(); sel.register(p.stdout, selectors.EVENT_READ)
line = b""
for i in range(100):
    if p.poll() is not None: break
    s.sendto(msg, ("127.0.0.1", int(sys.argv[2])))
    if sel.select(timeout=0.1):
        line = p.stdout.readline(); break
p.terminate(); err = p.communicate()[1]
if not line.startswith(b"S1234567"):
    sys.stderr.write(err.decode(errors="replace"))
sys.exit(0 if line.startswith(b"S1234567") else 1)
