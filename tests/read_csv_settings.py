#!/usr/bin/env python3
"""Reads a curves file as a lab report's script would, with Python's csv
module: the leading "# " lines are the settings, the rest is read with the
form's delimiter (the second argument: "fr" for ";", "intl" for ","). Then,
where pandas is installed, reads it with the one line the README gives for
the form. Prints, as JSON, the settings (name to text), the header, the
number of data lines, the first and last of them, and what pandas read
(null without pandas)."""
import csv
import json
import sys

path = sys.argv[1]
form = sys.argv[2] if len(sys.argv) > 2 else "fr"
settings = {}
with open(path, encoding="utf-8", newline="") as f:
    lines = f.read().split("\r\n")
delimiter = ";" if form == "fr" else ","
rows = list(csv.reader((l for l in lines if l and not l.startswith("#")), delimiter=delimiter))
for line in lines:
    if not line.startswith("# "):
        continue
    text = line[2:]
    for mark in (" = ", " : "):
        if mark in text:
            name, value = text.split(mark, 1)
            settings[name] = value
            break

read = None
try:
    import pandas
except ImportError:
    pandas = None
if pandas is not None:
    if form == "fr":
        table = pandas.read_csv(path, sep=";", decimal=",", comment="#")
    else:
        table = pandas.read_csv(path, comment="#")
    read = {"columns": [str(c) for c in table.columns], "count": len(table),
            "numeric": [str(t) for t in table.dtypes],
            "last_time": float(table.iloc[-1, 0])}

json.dump({"settings": settings, "header": rows[0], "count": len(rows) - 1,
           "first": rows[1], "last": rows[-1], "pandas": read}, sys.stdout, ensure_ascii=False)
