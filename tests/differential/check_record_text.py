#!/usr/bin/env python3
"""Differential check of the JSON reader and the record text against Python.

Python's json module reads the same documents independently (parse_constant
for NaN, Infinity and -Infinity; object_pairs_hook for member order), and
repr() gives the record text of every value but a string, which shows as
itself.  The documents are random, from a fixed seed: nested values, integers
of every size, doubles near the edges of their range, NaN and Infinity,
strings with every kind of escape, surrogate pairs and lone surrogates, and
objects with repeated names, some spelled with different escapes; some are
written by json.dumps from random Python values.  Broken
copies of them check that both readers refuse the same texts.

Usage: check_record_text.py PROGRAM [--count N] [--seed S]
PROGRAM is the record_text_under_test program.  Exit status 0 when all agree.
"""

import argparse
import json
import os
import random
import struct
import subprocess
import sys
import tempfile
import unicodedata

# Python 3.11 reads and writes integers of at most 4300 digits unless told
# otherwise; lift the limit so that huge integers are compared too instead of
# being left out.  (Pythons without the limit have no such function.)
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

SPECIAL_CHARACTERS = [
    0xA0, 0xAD, 0x85, 0x378, 0x600, 0x61C, 0x1680, 0x180E, 0x2000, 0x200B, 0x200D,
    0x2028, 0x2029, 0x202F, 0x2060, 0x2066, 0x3000, 0xD7FF, 0xE000, 0xF8FF, 0xFEFF,
    0xFFF9, 0xFFFD, 0xFFFE, 0xFFFF, 0x10000, 0x1D173, 0x1F600, 0xE0001, 0xE007F,
    0xF0000, 0x10FFFD, 0x10FFFF,
]

# Doubles whose decimal text is hard to read correctly.
HARD_FLOATS = [
    "9007199254740993.0",                                # halfway, ties to even
    "9007199254740993" + "0" * 800 + "1e-800",           # just above halfway, 800+ digits
    "2.2250738585072011e-308", "2.2250738585072012e-308",
    "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
    "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
    "0.1", "0.30000000000000004", "123456789012345678901234567890.0",
    "1e23", "8.41e21", "5e-324", "1e-400", "-1e400", "0e999", "-0.0", "0.0",
    "1e16", "9999999999999998.0", "1.5e16", "0.0001", "0.00009999999999999999",
]


def record_text(value):
    """Python's record text: a string as itself, any other value its repr()."""
    return value if isinstance(value, str) else repr(value)


def transport(text):
    """The transport form of record_text_under_test: UTF-16 units 0x20-0x7E but
    the backslash as themselves, every other unit as \\uXXXX."""
    data = text.encode("utf-16-le", "surrogatepass")
    out = []
    for i in range(0, len(data), 2):
        unit = data[i] | (data[i + 1] << 8)
        if 0x20 <= unit < 0x7F and unit != 0x5C:
            out.append(chr(unit))
        else:
            out.append("\\u%04x" % unit)
    return "".join(out)


def first_place_last_value(pairs):
    """Members in file order; a repeated name keeps the place of its first
    occurrence and the value of its last, which is what dict() does."""
    return dict(pairs)


def python_reading(document):
    """Python's record text of a document, or None when it refuses it."""
    try:
        value = json.loads(document, parse_constant=float,
                           object_pairs_hook=first_place_last_value)
    except (ValueError, RecursionError):
        return None
    return record_text(value)


def program_escaped(program):
    """The code points from U+0080 on that the program's quoted form escapes."""
    out = subprocess.run([program, "--escaped"], check=True, capture_output=True, text=True).stdout
    escaped = set()
    for line in out.splitlines():
        first, last = (int(x, 16) for x in line.split())
        escaped.update(range(first, last + 1))
    return escaped


def excluded_code_points(program):
    """The characters that the two sides judge differently, which must all be
    known differences; the documents then leave them out.

    Known difference: the program takes printability from ICU's Unicode
    database (ICU 72: Unicode 15.0), Python 3.11 from its own (Unicode 14.0).
    A character assigned in the newer version is printable for the program and
    unassigned (category Cn), so escaped, for Python.  Any other difference is
    a fault and fails the check."""
    escaped = program_escaped(program)
    differ = set()  # the known difference
    faults = []
    for code in range(0x80, 0x110000):
        python_escapes = not chr(code).isprintable()
        if python_escapes == (code in escaped):
            continue
        newer_unicode = python_escapes and unicodedata.category(chr(code)) == "Cn"
        if newer_unicode:
            differ.add(code)
        else:
            faults.append(code)
    return differ, faults


class Generator:
    def __init__(self, seed, excluded):
        self.rng = random.Random(seed)
        self.excluded = excluded
        self.names = ["lat", "lon", "alt", "a", "", "it's", "x\"y"]

    def ws(self):
        return self.rng.choice(["", "", "", " ", "\t", "\n", "\r", " \r\n  "])

    def hex4(self, unit):
        text = "%04x" % unit
        return text.upper() if self.rng.random() < 0.3 else text

    def character(self):
        r = self.rng.random()
        if r < 0.35:
            return self.rng.randrange(0x20, 0x7F)
        if r < 0.45:
            return ord(self.rng.choice("'\"\\/"))
        if r < 0.53:
            return self.rng.choice([self.rng.randrange(0, 0x20), 0x7F])
        if r < 0.60:
            return self.rng.randrange(0x80, 0x100)
        if r < 0.75:
            while True:
                code = self.rng.randrange(0x100, 0x10000)
                if not 0xD800 <= code < 0xE000:
                    return code
        if r < 0.83:
            return self.rng.choice(SPECIAL_CHARACTERS)
        if r < 0.93:
            return self.rng.randrange(0x10000, 0x110000)
        return self.rng.randrange(0xD800, 0xE000)  # a lone surrogate

    def escaped_character(self, code):
        """One character as JSON writes it inside a string, in one of its spellings."""
        short = {0x22: '\\"', 0x5C: "\\\\", 0x2F: "\\/", 0x08: "\\b", 0x0C: "\\f",
                 0x0A: "\\n", 0x0D: "\\r", 0x09: "\\t"}
        r = self.rng.random()
        if code in short and (code in (0x22, 0x5C) or code < 0x20 or r < 0.5):
            if r < 0.8 or code in (0x2F,):
                return short[code]
        if 0x20 <= code <= 0x7F and code not in (0x22, 0x5C) and r < 0.85:
            return chr(code)
        if code > 0xFFFF:
            high = 0xD800 + ((code - 0x10000) >> 10)
            low = 0xDC00 + ((code - 0x10000) & 0x3FF)
            return "\\u" + self.hex4(high) + "\\u" + self.hex4(low)
        return "\\u" + self.hex4(code)

    def string_text(self, characters):
        return '"' + "".join(self.escaped_character(c) for c in characters) + '"'

    def string(self):
        length = self.rng.choice([0, 1, 2, 3, 5, 8, 13, 40])
        characters = []
        while len(characters) < length:
            code = self.character()
            if code not in self.excluded:
                characters.append(code)
        return self.string_text(characters)

    def name(self):
        if self.rng.random() < 0.5:
            # A name of the pool, in any spelling: repeats, also under other escapes.
            return self.string_text([ord(c) for c in self.rng.choice(self.names)])
        return self.string()

    def integer(self):
        r = self.rng.random()
        if r < 0.4:
            return str(self.rng.randint(-1000, 1000))
        if r < 0.5:
            return self.rng.choice(["0", "-0", "9007199254740993", "-9223372036854775809",
                                    "18446744073709551616"])
        digits = self.rng.choice([19, 20, 40, 310, 400]) if r < 0.98 else self.rng.randint(4290, 4400)
        text = str(self.rng.randint(1, 9)) + "".join(self.rng.choice("0123456789") for _ in range(digits - 1))
        return ("-" if self.rng.random() < 0.5 else "") + text

    def floating(self):
        r = self.rng.random()
        if r < 0.35:
            while True:  # any finite double, in Python's own shortest text
                bits = self.rng.getrandbits(64)
                value = struct.unpack("<d", bits.to_bytes(8, "little"))[0]
                if value == value and abs(value) != float("inf"):
                    return repr(value)
        if r < 0.55:
            mantissa = "".join(self.rng.choice("0123456789") for _ in range(self.rng.randint(1, 25)))
            point = self.rng.randint(1, len(mantissa))
            text = mantissa[:point].lstrip("0") or "0"
            if point < len(mantissa):
                text += "." + mantissa[point:]
            if self.rng.random() < 0.7 or "." not in text:
                text += self.rng.choice("eE") + self.rng.choice(["", "+", "-"]) + str(self.rng.randint(0, 420))
            return ("-" if self.rng.random() < 0.4 else "") + text
        if r < 0.75:
            value = self.rng.choice([1.0, 10.0, 0.5]) * 10.0 ** self.rng.randint(-8, 20)
            return repr(value) if "e" in repr(value) or "." in repr(value) else repr(value) + ".0"
        if r < 0.9:
            return self.rng.choice(HARD_FLOATS)
        return self.rng.choice(["NaN", "Infinity", "-Infinity"])

    def value(self, depth):
        r = self.rng.random()
        if depth >= 6:
            r *= 0.7  # no further nesting
        if r < 0.06:
            return self.rng.choice(["null", "true", "false"])
        if r < 0.22:
            return self.integer()
        if r < 0.42:
            return self.floating()
        if r < 0.7:
            return self.string()
        if r < 0.85:
            items = [self.value(depth + 1) for _ in range(self.rng.choice([0, 1, 2, 3, 5]))]
            return "[" + self.ws() + ("," + self.ws()).join(i + self.ws() for i in items) + "]"
        members = []
        for _ in range(self.rng.choice([0, 1, 2, 3, 4, 6])):
            members.append(self.ws() + self.name() + self.ws() + ":" + self.ws() + self.value(depth + 1) + self.ws())
        if members and self.rng.random() < 0.3:
            members.append(self.rng.choice(members))  # the same name once more
        return "{" + ",".join(members) + self.ws() + "}"

    def python_value(self, depth):
        """A random Python value, for json.dumps to write."""
        r = self.rng.random() if depth < 4 else self.rng.random() * 0.6
        if r < 0.1:
            return self.rng.choice([None, True, False, float("nan"), float("inf"), -float("inf")])
        if r < 0.2:
            return self.rng.randint(-10 ** 30, 10 ** 30)
        if r < 0.3:
            return self.rng.uniform(-1e6, 1e6) * 10.0 ** self.rng.randint(-30, 30)
        if r < 0.6:
            characters = []
            while len(characters) < self.rng.randint(0, 12):
                code = self.character()
                if code not in self.excluded:
                    characters.append(chr(code))
            return "".join(characters)
        if r < 0.8:
            return [self.python_value(depth + 1) for _ in range(self.rng.randint(0, 4))]
        return {self.rng.choice(self.names): self.python_value(depth + 1) for _ in range(self.rng.randint(0, 4))}

    def document(self):
        if self.rng.random() < 0.1:
            # Python's own writer: its escapes and number texts.
            return json.dumps(self.python_value(0), ensure_ascii=True, allow_nan=True,
                              indent=self.rng.choice([None, 1, "\t"]))
        if self.rng.random() < 0.3:
            records = [self.value(1) for _ in range(self.rng.randint(1, 4))]
            return self.ws() + "[" + ",".join(records) + "]" + self.ws()
        return self.ws() + self.value(0) + self.ws()

    def broken(self, document):
        """A copy of `document` with one change, mostly one that breaks it."""
        if not document:
            return "x"
        i = self.rng.randrange(len(document))
        r = self.rng.random()
        if r < 0.4:
            return document[:i]
        piece = self.rng.choice(list(",:[]{}\"\\x0 -.eE") + ["\x01", "\x1f", "nul", "Inf", "\\u12", "NaNa", "'"])
        if r < 0.7:
            return document[:i] + piece + document[i:]
        return document[:i] + piece + document[i + 1:]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=20240606)
    args = parser.parse_args()

    excluded, faults = excluded_code_points(args.program)
    if faults:
        print("printability differs for characters that Python's Unicode %s has assigned: %s"
              % (unicodedata.unidata_version, " ".join("U+%04X" % c for c in faults[:50])))
        return 1

    generator = Generator(args.seed, excluded)
    documents = []
    for _ in range(args.count):
        document = generator.document()
        documents.append(document)
        if generator.rng.random() < 0.3:
            documents.append(generator.broken(document))

    with tempfile.NamedTemporaryFile("wb", suffix=".documents", delete=False) as f:
        for document in documents:
            data = document.encode("ascii")
            f.write(b"%d\n" % len(data) + data + b"\n")
        path = f.name
    try:
        out = subprocess.run([args.program, path], check=True, capture_output=True).stdout
    finally:
        os.unlink(path)
    lines = out.decode("ascii").split("\n")[:-1]
    if len(lines) != len(documents):
        print("the program under test gave %d lines for %d documents" % (len(lines), len(documents)))
        return 1

    mismatches = 0
    refused = 0
    for document, line in zip(documents, lines):
        expected = python_reading(document)
        refused += expected is None
        expected = "-" if expected is None else transport(expected)
        if line != expected:
            mismatches += 1
            if mismatches <= 5:
                print("document:", ascii(document[:600]))
                print("  python:", expected[:600])
                print("  ours:  ", line[:600])
    print("%d documents (%d of them refused by Python), %d mismatches; "
          "%d code points left out (assigned after Unicode %s)"
          % (len(documents), refused, mismatches, len(excluded), unicodedata.unidata_version))
    print("%d passed, %d failed" % (len(documents) - mismatches, mismatches))
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
