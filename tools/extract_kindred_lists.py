#!/usr/bin/env python3
"""Regenerates data/kindred/*.tsv from the Markdown tables of the kindred relation lists.

Usage: tools/extract_kindred_lists.py SOURCE.md [OUTPUT_DIR]

Not part of the build: run it by hand when the source tables change, then review the diff.
A "-" cell becomes an empty field (stored later as the text "Null"); every other cell is
copied byte for byte. The script checks numbering and block ranges and stops on any gap.
"""
import pathlib
import re
import sys


def cells(line):
    line = line.rstrip("\n")
    assert line.startswith("| ") and line.endswith(" |"), line
    return [c.strip() for c in line[2:-2].split(" | ")]


def blank_dash(value):
    return "" if value == "-" else value


def section(lines, title):
    start = next(i for i, l in enumerate(lines) if l.startswith("# ") and title in l)
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith("# "))
    return lines[start:end]


def proximity_rows(lines):
    rows, group, header = [], None, None
    for line in section(lines, "Proximity relation list"):
        m = re.match(r"Group (\d+): .*\(rows (\d+)-(\d+)\)", line)
        if m:
            group, header = int(m.group(1)), None
            continue
        if not line.startswith("| "):
            continue
        c = cells(line)
        if c[0] == "No1":
            header = c
            continue
        if not c[0].isdigit():
            continue
        row = dict(zip(header, c))
        rows.append([row["No1"], str(group), row["Qa"], blank_dash(row["First1"]),
                     blank_dash(row["NzlA"]), blank_dash(row.get("Note1", "-")),
                     blank_dash(row.get("Side1", "-"))])
    assert [int(r[0]) for r in rows] == list(range(1, 337)), "No1 must run 1..336"
    return rows


def substitution_rows(lines):
    rows, heirs, sort_no, block = [], [], None, None
    for line in section(lines, "Substitution relation list"):
        m = re.match(r"SortNo (\d+): (.+) / (.+); id (\d+)\.\.(\d+)$", line)
        if m:
            sort_no = int(m.group(1))
            block = (int(m.group(4)), int(m.group(5)))
            heirs.append([str(sort_no), m.group(2), m.group(3)])
            continue
        if not line.startswith("| "):
            continue
        c = cells(line)
        if not c[0].isdigit():
            continue
        assert len(c) == 9, line
        ident = int(c[0])
        assert block[0] <= ident <= block[1], line
        rows.append([c[0], str(sort_no), c[1], c[2], c[3], c[4]] +
                    [blank_dash(v) for v in c[5:]])
    assert [int(r[0]) for r in rows] == list(range(1, 362)), "id must run 1..361"
    assert [int(h[0]) for h in heirs] == list(range(1, 33)), "SortNo must run 1..32"
    check_heir_paragraph(lines, heirs)
    return rows, heirs


def check_heir_paragraph(lines, heirs):
    """The block headings must agree with the paragraph that lists the heirs substituted."""
    text = next(l for l in lines if l.replace("`", "").startswith("Heirs substituted, by SortNo:"))
    arabic_part, english_part = text.split("; English names ")
    arabic = re.findall(r'(\d+) "([^"]+)"', arabic_part)
    english = re.findall(r'"([^"]+)"', english_part)
    assert [(int(n), a) for n, a in arabic] == [(int(h[0]), h[1]) for h in heirs], "Arabic names"
    assert english == [h[2] for h in heirs], "English names"


def write(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(header) + "\n")
        for r in rows:
            assert all("\t" not in v and "\n" not in v for v in r), r
            f.write("\t".join(r) + "\n")


def main():
    source = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "data/kindred")
    out.mkdir(parents=True, exist_ok=True)
    lines = source.read_text(encoding="utf-8").splitlines()
    write(out / "rhm.tsv", ["No1", "group1", "Qa", "First1", "NzlA", "Note1", "Side1"],
          proximity_rows(lines))
    nzl, heirs = substitution_rows(lines)
    write(out / "rhm_nzl.tsv", ["id", "SortNo", "No2", "Qa2", "DqrbaFather", "QQrba", "NzlA2",
                                "QQrba2", "Note2", "Hjb"], nzl)
    write(out / "nzl_heirs.tsv", ["SortNo", "NzlA", "NzlE"], heirs)


if __name__ == "__main__":
    main()
