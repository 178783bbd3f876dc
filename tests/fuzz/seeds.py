#!/usr/bin/env python3
"""Writes the named seed inputs of the fuzz corpora (tests/fuzz/corpus/*/seed-*).

The fuzzer and its merges add further inputs beside them; this only
rewrites the seeds. Input layouts are described at the top of each
Fuzz*.cpp and in ChunkPort.h.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def crc(data):
    """The frame checksum: initial 0xFFFF, reflected polynomial 0x8408."""
    value = 0xFFFF
    for byte in data:
        value ^= byte
        for _ in range(8):
            value = (value >> 1) ^ 0x8408 if value & 1 else value >> 1
    return value


def frame(status, payload=b""):
    body = bytes([len(payload) + 4, status]) + bytes(payload)
    value = crc(body)
    return body + bytes([value & 0xFF, value >> 8])


def chunk(data, sealed=False):
    """One port chunk: control byte (length, top bit: seal it) and bytes."""
    assert len(data) < 128
    return bytes([len(data) | (0x80 if sealed else 0)]) + bytes(data)


def silent():
    return b"\x00"


def script(ops, header=b""):
    """Operation count, any header bytes, then (what, a, b) per operation."""
    out = bytes([len(ops)]) + header
    for op in ops:
        out += bytes(op)
    return out


def link_seeds():
    ident = b"$N=ORVIK LPG$V=2.07$R=C"
    config = bytes((i * 11 + 3) & 0xFF for i in range(49))
    readings = bytes([0x13, 0x20, 0x2D, 0x19, 0x40])
    ok = chunk(frame(1))
    return {
        "identify-ok": script([(0, 0, 0)]) + chunk(frame(1, ident)),
        "identify-sealed": script([(0, 0, 0)]) + chunk(b"\x00\x01" + ident + b"\x00\x00", sealed=True),
        "identify-no-markers": script([(0, 0, 0)]) + chunk(frame(1, b"ORVIK bez znacznikow")),
        "identify-markers-out-of-order": script([(0, 0, 0)]) + chunk(frame(1, b"$R=A$V=1$N=x$V=2")),
        "identify-nul-in-text": script([(0, 0, 0)]) + chunk(frame(1, b"$N=ab\x00$V=1$R=2")),
        "identify-long-fields": script([(0, 0, 0)]) + chunk(frame(1, b"$N=" + b"n" * 60 + b"$V=" + b"v" * 25 + b"$R=" + b"r" * 25)),
        "identify-refused": script([(0, 0, 0)]) + chunk(frame(0, ident)),
        "identify-bad-checksum": script([(0, 0, 0)]) + chunk(frame(1, ident)[:-1] + b"\x00"),
        "identify-top-bit-length": script([(0, 0, 0)]) + chunk(b"\x85\x01\x00\x00\x00"),
        "identify-zero-length": script([(0, 0, 0)]) + chunk(b"\x00"),
        "identify-length-two": script([(0, 0, 0)]) + chunk(b"\x02\x01"),
        "identify-silent": script([(0, 0, 0)]),
        "identify-split-reply": script([(0, 0, 0)]) + chunk(frame(1, ident)[:1]) + chunk(frame(1, ident)[1:6]) + silent() + chunk(frame(1, ident)[1:]),
        "identify-short-write": script([(0x80 | 2 << 3, 0, 0)]) + ok,
        "readings-ok": script([(1, 0, 5)]) + chunk(frame(1, readings)),
        "readings-short-payload": script([(1, 0, 5)]) + chunk(frame(1, readings[:2])),
        "readings-oversized-payload": script([(1, 0, 5)]) + chunk(frame(1, readings * 20)),
        "readings-count-zero": script([(1, 0, 0)]) + chunk(frame(1, readings)),
        "readings-late-reply": script([(1, 0, 5)]) + silent() * 4 + chunk(frame(1, readings)),
        "readings-bad-checksum": script([(1, 0, 5)]) + chunk(frame(1, readings)[:-2] + b"\xFF\xFF"),
        "write-readings-ok": script([(2, 0, 5)]) + ok,
        "write-readings-past-end": script([(2, 3, 9)]) + ok,
        "config-ok": script([(3, 0, 49)]) + chunk(frame(1, config)),
        "config-short": script([(3, 0, 49)]) + chunk(frame(1, config[:10])),
        "config-too-long": script([(3, 0, 200)]) + chunk(frame(1, config + config)),
        "config-longest-reply": script([(3, 0, 255)]) + chunk(frame(1, bytes(range(123)))),
        "config-bad-checksum": script([(3, 0, 49)]) + chunk(frame(1, config)[:-1] + b"\x00"),
        "config-refused": script([(3, 0, 49)]) + chunk(frame(2, config)),
        "write-config-ok": script([(4, 0, 49)]) + ok,
        "write-config-tail": script([(4, 40, 20)]) + ok,
        "write-config-start-past-end": script([(4, 200, 10)]) + ok,
        "write-changed-ok": script([(7, 5, 0xAA), (7, 30, 0x55), (5, 0, 0)]) + ok,
        "write-changed-nothing": script([(5, 0, 0)]),
        "save-ok": script([(6, 0, 0)]) + ok,
        "save-slow": script([(6, 0, 0)]) + silent() * 60 + ok,
        "session": script([(0, 0, 0), (3, 0, 49), (1, 0, 5), (7, 10, 1), (5, 0, 0), (6, 0, 0)])
        + chunk(frame(1, ident)) + chunk(frame(1, config)) + chunk(frame(1, readings)) + ok + ok,
        "session-sealed": script([(3, 0, 49), (1, 0, 5), (0, 0, 0)])
        + chunk(bytes(2) + config + bytes(2), sealed=True)
        + chunk(bytes(2) + readings + bytes(2), sealed=True)
        + chunk(b"\x00\x01$N=a$V=b$R=c\x00\x00", sealed=True),
    }


def boot_seeds():
    fill = 0xFF
    block = bytes([fill]) * 64

    def write_ok(address):
        return chunk(b"\x0C") + chunk(bytes([address & 0xFF, address >> 8])) + chunk(b"\x01") + chunk(b"\x01")

    def read_ok(address, data=block):
        return chunk(b"\x0B") + chunk(bytes([address & 0xFF, address >> 8])) + chunk(data)

    def header():
        return bytes([fill])

    whole = b"".join(write_ok(a) + read_ok(a) + read_ok(a) for a in range(0, 7680, 64))
    # An update first lets the line settle twice: before and after its filler.
    settled = silent() * 2
    # A boot loader left by an update cut short answers the restart command
    # as a read of 0x290B.
    stray_read = chunk(b"\x0B") + chunk(b"\x0B\x29") + chunk(block) + silent() + silent()
    return {
        "enter-leave": script([(0, 0, 0), (3, 0, 0)], header()),
        "write-block-ok": script([(5, 1, 0)], header()) + write_ok(64),
        "write-block-raw-address": script([(1, 0x1F, 0x40)], header()) + write_ok(0x1F40),
        "write-block-late-echo": script([(5, 0, 0)], header()) + chunk(b"\x00\x7F\x55") + write_ok(0),
        "write-block-address-wrong": script([(5, 2, 0)], header()) + chunk(b"\x0C") + chunk(b"\x80\x01"),
        "write-block-nack": script([(5, 0, 0)], header()) + chunk(b"\x0C") + chunk(b"\x00\x00") + chunk(b"\x01") + chunk(b"\x00"),
        "write-block-slow-ack": script([(5, 0, 0)], header()) + chunk(b"\x0C") + chunk(b"\x00\x00") + silent() * 9 + chunk(b"\x01\x01"),
        "write-block-short-write": script([(0x80 | 1 << 3 | 5, 0, 0)], header()) + write_ok(0),
        "write-block-past-image": script([(1, 0x1F, 0xC1)], header()) + write_ok(0x1FC1),
        "write-block-last": script([(1, 0x1F, 0xC0)], header()) + write_ok(0x1FC0),
        "write-block-silent": script([(5, 0, 0)], header()),
        "read-block-ok": script([(6, 3, 0)], header()) + read_ok(192),
        "read-block-short": script([(6, 0, 0)], header()) + read_ok(0, block[:20]),
        "read-block-oversized-reply": script([(6, 0, 0)], header()) + chunk(b"\x0B\x0B") + chunk(b"\x00\x00\x00") + chunk(block + block[:60]),
        "read-block-last": script([(2, 0x1F, 0xC0)], header()) + read_ok(0x1FC0),
        "read-block-past-image": script([(2, 0xFF, 0xFF)], header()) + read_ok(0xFFFF),
        "sync-never-echoed": script([(6, 0, 0)], header()) + chunk(b"\x55" * 70),
        "update-silent": script([(4, 0, 0)], header()),
        "update-whole": script([(4, 0, 0)], header()) + settled + whole,
        "update-after-one-cut-short": script([(4, 0, 0)], header()) + stray_read + whole,
        "update-one-mismatch": script([(7, 0, 0)], header()) + settled
        + write_ok(0) + read_ok(0) + read_ok(0, block[:63] + b"\x00") + write_ok(0) + read_ok(0) + read_ok(0)
        + write_ok(64) + read_ok(64) + read_ok(64),
        "update-short-writes": script([(0x80 | 3 << 3 | 4, 0, 0)], header()) + settled + write_ok(0),
    }


def hex_record(address, data, kind=0, checksum=None, end="\n"):
    body = bytes([len(data), address >> 8 & 0xFF, address & 0xFF, kind]) + bytes(data)
    if checksum is None:
        checksum = -sum(body) & 0xFF
    return ":" + body.hex().upper() + "%02X" % checksum + end


def hex_seeds():
    eof = ":00000001FF\n"
    program = "".join(hex_record(a, bytes((a + i) & 0xFF for i in range(16))) for a in range(0, 512, 16))
    return {
        "valid-small": (program + eof).encode(),
        "valid-lower-case": (program + eof).lower().encode(),
        "crlf-lines": "".join(hex_record(a, b"\x12\x34\x56", end="\r\n") for a in (0, 3, 6)).encode() + b":00000001FF\r\n",
        "record-43-bytes": (hex_record(0, bytes(range(43))) + eof).encode(),
        "record-43-bytes-crlf": (hex_record(0, bytes(range(43)), end="\r\n") + eof).encode(),
        "record-44-bytes": (hex_record(0, bytes(range(44))) + eof).encode(),
        "record-255-bytes": (hex_record(0, bytes(255)) + eof).encode(),
        "record-past-end": (hex_record(0x1FFE, b"\x01\x02\x03") + eof).encode(),
        "record-last-byte": (hex_record(0x1FFF, b"\x09") + eof).encode(),
        "record-at-image-size": (hex_record(0x2000, b"\x01") + eof).encode(),
        "bad-checksums": "".join(hex_record(a, b"\xAA\xBB", checksum=0) for a in (0, 2)).encode() + eof.encode(),
        "no-end-record": hex_record(0x10, b"\x01\x02").encode(),
        "no-final-newline": (hex_record(0, b"\x01") + ":00000001FF").encode(),
        "extended-address": (hex_record(0, b"\x00\x00", kind=4) + eof).encode(),
        "short-record": b":10000000AABB\n" + eof.encode(),
        "nul-in-line": b":0200000011\x002CB\n" + eof.encode(),
        "blank-line": (hex_record(0, b"\x01") + "\n" + eof).encode(),
        "long-line": (":" + "0" * 300 + "\n" + eof).encode(),
        "garbage": bytes((i * 97 + 13) & 0xFF for i in range(200)),
        "empty": b"",
        "colon-only": b":",
    }


def main():
    for name, seeds in (("link", link_seeds()), ("boot", boot_seeds()), ("hex", hex_seeds())):
        folder = os.path.join(HERE, "corpus", name)
        os.makedirs(folder, exist_ok=True)
        for seed, data in seeds.items():
            with open(os.path.join(folder, "seed-" + seed), "wb") as out:
                out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
