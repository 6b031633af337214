#!/usr/bin/env python3
"""Writes a fixed batch of everyday cases for zalvar-calc --batch.

Families as they come to a calculator most days: a spouse, parents, children,
now and then grandparents, siblings or uncles, with small counts, in every school.
The same lines on every machine: the dice are a plain linear congruential
generator, not Python's random module.

usage: everyday_batch.py [LINES] > batch.txt   (20000 lines by default)
"""
import sys


class Dice:
    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 33) % n


def line(dice):
    words = []
    female = dice.below(3) == 0
    if female:
        words.append("--sex female")
        if dice.below(4) != 0:
            words.append("husband=1")
    elif dice.below(4) != 0:
        words.append("wife=%d" % (1 + (dice.below(6) == 0) * dice.below(4)))
    if dice.below(3) != 0:
        words.append("son=%d" % (1 + dice.below(4)))
    if dice.below(2) == 0:
        words.append("daughter=%d" % (1 + dice.below(4)))
    if dice.below(2) == 0:
        words.append("mother=1")
    if dice.below(3) == 0:
        words.append("father=1")
    elif dice.below(6) == 0:
        words.append("grandfather=1")
    if dice.below(6) == 0:
        words.append("grandmother=1")
    for name in ("full-brother", "full-sister", "paternal-brother", "maternal-sibling",
                 "sons-daughter", "full-uncle"):
        if dice.below(8) == 0:
            words.append("%s=%d" % (name, 1 + dice.below(3)))
    if dice.below(2) == 0:
        words.append("--madhhab " + ("hanafi", "maliki", "shafii", "hanbali")[dice.below(4)])
    if dice.below(3) == 0:
        words.append("--estate %d" % (1000 * (1 + dice.below(500))))
    if len(words) == (1 if female else 0):
        words.append("mother=1")
    return " ".join(words)


def main():
    lines = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
    dice = Dice(12)
    out = sys.stdout
    for _ in range(lines):
        out.write(line(dice) + "\n")


if __name__ == "__main__":
    main()
