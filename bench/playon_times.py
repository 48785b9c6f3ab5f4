#!/usr/bin/env python3
"""Times of the table playing on, against the real ruk_server on loopback port 60001, with
raw players that move at once:
  loss   the time from a player's connection closing to the server's first move for that
         seat (the grace time, then the computer player's pace);
  again  the time from the last "/again" to the first table state of the new game.
Usage: bench/playon_times.py BUILD_DIR loss|again [server arguments...]
Run it where nothing else uses the port (a network namespace of its own)."""

import random
import socket
import subprocess
import sys
import time

BLOCK = 256
N = 4
AT_TURN, AT_FLAGS, AT_DRAWNUM = 1, 2, 3
AT_HANDCOUNT = 6 + N
AT_TOP = 6 + 2 * N
AT_HAND = 7 + 2 * N
SKIPPING = 2


def playable(c, top, drawnum):
    if drawnum != 1:
        return c & 15 == top & 15
    return c >> 4 == 0 or c >> 4 == top >> 4 or c & 15 == top & 15


def legal(b):
    top, me = b[AT_TOP], b[AT_TURN]
    if top >> 4 == 0:
        return 0xF0 + random.randint(1, 4)
    drawnum = b[AT_DRAWNUM] if b[AT_DRAWNUM] < 128 else b[AT_DRAWNUM] - 256
    hand = b[AT_HAND:AT_HAND + b[AT_HANDCOUNT + me]]
    fits = [c for c in hand if playable(c, top, drawnum)]
    return random.choice(fits) if fits else 0


class Player:
    def __init__(self, name):
        self.sock = socket.create_connection(("127.0.0.1", 60001))
        self.sock.send(b"J" + name.encode() + bytes(BLOCK - 1 - len(name)))
        self.buf = b""

    def blocks(self, timeout):
        self.sock.settimeout(timeout)
        try:
            data = self.sock.recv(65536)
        except socket.timeout:
            return []
        self.buf += data
        out = []
        while len(self.buf) >= BLOCK:
            out.append(self.buf[:BLOCK])
            self.buf = self.buf[BLOCK:]
        return out

    def send(self, kind, payload):
        self.sock.send(kind + payload + bytes(BLOCK - 1 - len(payload)))


def main():
    build, what, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    server = subprocess.Popen([build + "/ruk_server"] + args, stderr=subprocess.PIPE,
                              env={"RUK_HEADLESS": "1"})
    time.sleep(0.5)
    players = []
    for k in range(N):
        players.append(Player("p%d" % (k + 1)))
        time.sleep(0.2)
    seats = dict(enumerate(players))
    lost_at = None
    again_at = None
    last = None
    while True:
        for k, p in list(seats.items()):
            for b in p.blocks(0.005):
                if b[0:1] == b"@" and b"Game over" in b and k == 0:
                    if what == "again":
                        time.sleep(0.2)
                        for q in seats.values():
                            q.send(b"@", b"/again\n")
                        again_at = time.monotonic()
                if b[0:1] != b"C":
                    continue
                turn = b[AT_TURN] if b[AT_TURN] < 128 else -1
                if what == "again" and again_at and turn >= 0 and k == 0:
                    print("again: %.3f s from the last /again to the new first table"
                          % (time.monotonic() - again_at))
                    server.kill()
                    return
                if what == "loss" and lost_at and k == 0 and last is not None:
                    moved = bytes(b[1:AT_HAND]) != bytes(last[1:AT_HAND])
                    if last[AT_TURN] == 2 and not last[AT_FLAGS] & SKIPPING and moved:
                        print("loss: %.3f s from the close to the computer's first move"
                              % (time.monotonic() - lost_at))
                        server.kill()
                        return
                if k == 0:
                    last = b
                if turn == k and not b[AT_FLAGS] & SKIPPING:
                    p.send(b"P", bytes([legal(b)]))
                if what == "loss" and lost_at is None and k == 2:
                    p.sock.close()
                    del seats[2]
                    lost_at = time.monotonic()
                    break


main()
