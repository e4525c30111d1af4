"""KELMO's data file for test and benchmark scripts: the 264-byte record as
the programs write it (TAntwortSatz in src/model/kelmoGLOBAL.h): 44 zero
bytes, the 54 answers as little-endian 32-bit numbers (an answer index
0..4, -1 for unanswered), the flags of part 1 and part 2, two zero bytes.

From Python (the folder on PYTHONPATH or sys.path):
    from satzdatei import satz, schreibe
From a shell, the record on standard output:
    satzdatei.py [--teile T1 T2] [--alle A | A1 A2 ...] > DATEI
answers for statements 1, 2, ... in turn, -1 for every one not given."""

import argparse
import struct
import sys

AUSSAGEN = 54
GROESSE = 264


def satz(antworten, teil1=1, teil2=1):
    """The record's bytes. `antworten`: the 54 answers in statement order, or
    a dict of statement number (1..54) to answer, -1 for each one it lacks.
    Values no program writes (an answer of 7, a flag of 2) are written as
    given, for files that test damaged records."""
    if isinstance(antworten, dict):
        werte = [antworten.get(n, -1) for n in range(1, AUSSAGEN + 1)]
    else:
        werte = list(antworten)
    if len(werte) != AUSSAGEN:
        raise ValueError(f"{len(werte)} answers, not {AUSSAGEN}")
    return bytes(44) + struct.pack(f"<{AUSSAGEN}i", *werte) + bytes([teil1, teil2, 0, 0])


def schreibe(pfad, antworten, teil1=1, teil2=1):
    """Writes the record as the whole file `pfad`."""
    with open(pfad, "wb") as f:
        f.write(satz(antworten, teil1, teil2))


def main(argv):
    leser = argparse.ArgumentParser(description="A KELMO data file's 264 bytes on standard output.")
    leser.add_argument("--teile", nargs=2, type=int, default=[1, 1], metavar=("T1", "T2"),
                       help="the part flags (default: 1 1)")
    leser.add_argument("--alle", type=int, help="every answer this one")
    leser.add_argument("antworten", nargs="*", type=int, help="answers of statements 1, 2, ...")
    args = leser.parse_args(argv)
    if args.alle is not None and args.antworten:
        leser.error("--alle or single answers, not both")
    if len(args.antworten) > AUSSAGEN:
        leser.error(f"more than {AUSSAGEN} answers")
    if args.alle is not None:
        werte = [args.alle] * AUSSAGEN
    else:
        werte = args.antworten + [-1] * (AUSSAGEN - len(args.antworten))
    sys.stdout.buffer.write(satz(werte, *args.teile))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
