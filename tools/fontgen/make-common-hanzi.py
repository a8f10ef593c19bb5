#!/usr/bin/env python3
"""Writes compiler/data/commonhanzi.txt, the font generator's set of 3,508
frequently used hanzi in two runs (2,501 common, then 1,007 less common), each
ordered by stroke count, from the Unihan database (Debian package
unicode-data). Run it only to remake the file; the build uses the file.

The set is level one of the 2013 general standard list (3,500 characters)
less the two that GB 2312 lacks, plus the fixed characters below and, to
reach 3,508, the most frequent other GB 2312 characters: every character is
one of the GB 2312 set too. Frequency (the Hanyu Pinlu counts) splits the set into
the two runs. The first characters of both runs and the last eight of the
second are fixed.

usage: make-common-hanzi.py [UNIHAN_FOLDER] > compiler/data/commonhanzi.txt
"""
import bz2
import os
import sys

FIRST_RUN_START = "一乙二十丁厂七卜人入"
SECOND_RUN_START = "匕刁丐歹戈夭仑讥冗邓"
SECOND_RUN_END = "矗醛阈圳妍哦噢喔"
FIRST_RUN = 2501
TOTAL = 3508


def fields(folder, name, wanted):
    values = {}
    with bz2.open(os.path.join(folder, name), "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, key, value = line.rstrip("\n").split("\t", 2)
            if key in wanted:
                values.setdefault(key, {})[chr(int(code[2:], 16))] = value
    return values


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    other = fields(folder, "Unihan_OtherMappings.txt.bz2", {"kTGH", "kGB0"})
    strokes_raw = fields(folder, "Unihan_IRGSources.txt.bz2", {"kTotalStrokes"})["kTotalStrokes"]
    pinlu = fields(folder, "Unihan_Readings.txt.bz2", {"kHanyuPinlu"}).get("kHanyuPinlu", {})

    tgh = {}
    for c, value in other["kTGH"].items():
        for item in value.split():
            year, index = item.split(":")
            if year == "2013":
                tgh[c] = int(index)
    gb = set(other["kGB0"])
    strokes = {c: int(v.split()[0]) for c, v in strokes_raw.items()}
    frequency = {c: sum(int(p[p.index("(") + 1:-1]) for p in v.split()) for c, v in pinlu.items()}

    fixed = FIRST_RUN_START + SECOND_RUN_START + SECOND_RUN_END
    pool = {c for c, i in tgh.items() if i <= 3500 and c in gb} | set(fixed)

    def by_frequency(c):
        return (-frequency.get(c, 0), tgh.get(c, 99999), ord(c))

    extra = sorted((c for c in gb if c not in pool), key=by_frequency)
    pool |= set(extra[:TOTAL - len(pool)])
    if len(pool) != TOTAL:
        sys.exit("cannot gather %d characters" % TOTAL)

    rest = sorted((c for c in pool if c not in fixed), key=by_frequency)
    first_middle = rest[:FIRST_RUN - len(FIRST_RUN_START)]
    second_middle = rest[FIRST_RUN - len(FIRST_RUN_START):]

    def by_strokes(c):
        return (strokes.get(c, 99), tgh.get(c, 99999), ord(c))

    first = FIRST_RUN_START + "".join(sorted(first_middle, key=by_strokes))
    second = SECOND_RUN_START + "".join(sorted(second_middle, key=by_strokes)) + SECOND_RUN_END
    assert len(first) == FIRST_RUN and len(first) + len(second) == TOTAL
    assert len(set(first + second)) == TOTAL

    out = sys.stdout
    out.write("# Frequently used hanzi for the font generator, made by\n")
    out.write("# tools/fontgen/make-common-hanzi.py: 2501 common, then 1007 less common,\n")
    out.write("# each by stroke count. Lines starting with # and white space are ignored.\n")
    for run in (first, second):
        for i in range(0, len(run), 50):
            out.write(run[i:i + 50] + "\n")


main()
