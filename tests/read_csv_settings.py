#!/usr/bin/env python3
"""Reads a curves file as a lab report's script would, with Python's csv
module: the leading "# " lines are the settings, the rest is read with
delimiter ";". Prints, as JSON, the settings (name to text), the header,
the number of data lines and the first and last of them."""
import csv
import json
import sys

settings = {}
with open(sys.argv[1], encoding="utf-8", newline="") as f:
    lines = f.read().split("\r\n")
rows = list(csv.reader((l for l in lines if l and not l.startswith("#")), delimiter=";"))
for line in lines:
    if not line.startswith("# "):
        continue
    text = line[2:]
    for mark in (" = ", " : "):
        if mark in text:
            name, value = text.split(mark, 1)
            settings[name] = value
            break
json.dump({"settings": settings, "header": rows[0], "count": len(rows) - 1,
           "first": rows[1], "last": rows[-1]}, sys.stdout, ensure_ascii=False)
