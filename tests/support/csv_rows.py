#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Reads a CSV file with Python's csv module (UTF-8, a byte order mark skipped; RFC 4180
dialect) and prints one line per record, its fields separated by the unit separator (0x1F),
line breaks in fields as \\n."""
import csv
import sys

with open(sys.argv[1], newline="", encoding="utf-8-sig", errors="strict") as f:
    for record in csv.reader(f, strict=True):
        print("\x1f".join(field.replace("\\", "\\\\").replace("\n", "\\n") for field in record))
