#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Prints what a workbook's first worksheet holds, read with openpyxl.

One line per cell: reference, type (n number, s text, b boolean), value (a date or time as the
spreadsheet's serial number), number format code (empty for the general format) and 1 when the
cell's font is bold, separated by tabs; text with tabs and line breaks escaped as \\t and \\n.
Lines before the cells: "title", "creator" and "subject" with the workbook's properties,
"freeze" with the top left cell of the scrolling pane, "filter" with the autofilter's range,
"width<TAB>column<TAB>characters" for each column given a width, "outline<TAB>row<TAB>level"
for each row grouped in the outline, "picture<TAB>cell<TAB>WIDTHxHEIGHT" for each PNG picture
anchored on the sheet (the cell of its top left corner, its size in pixels).
"""
import datetime
import re
import struct
import sys
import zipfile

import openpyxl
from openpyxl.utils.datetime import to_excel


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def pictures(path):
    """(cell, width, height) of each PNG anchored in the first sheet's drawing."""
    found = []
    with zipfile.ZipFile(path) as book:
        names = book.namelist()
        if "xl/drawings/drawing1.xml" not in names:
            return found
        drawing = book.read("xl/drawings/drawing1.xml").decode("utf-8")
        rels = book.read("xl/drawings/_rels/drawing1.xml.rels").decode("utf-8")
        targets = dict(re.findall(r'Id="([^"]+)"[^>]*Target="([^"]+)"', rels))
        anchors = re.findall(r"<xdr:from><xdr:col>(\d+)</xdr:col>.*?<xdr:row>(\d+)</xdr:row>"
                             r'.*?r:embed="([^"]+)"', drawing, re.S)
        for col, row, rel in anchors:
            media = "xl/" + targets[rel].replace("../", "")
            data = book.read(media)
            if data[:8] != b"\x89PNG\r\n\x1a\n":
                continue
            width, height = struct.unpack(">II", data[16:24])
            found.append((openpyxl.utils.get_column_letter(int(col) + 1) + str(int(row) + 1),
                          width, height))
    return found


def main(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    props = book.properties
    for name, value in (("title", props.title), ("creator", props.creator),
                        ("subject", props.subject), ("freeze", sheet.freeze_panes),
                        ("filter", sheet.auto_filter.ref)):
        print("%s\t%s" % (name, escape(value or "")))
    for letter, dimension in sorted(sheet.column_dimensions.items()):
        if dimension.width:
            print("width\t%s\t%g" % (letter, dimension.width))
    for number, dimension in sorted(sheet.row_dimensions.items()):
        if dimension.outlineLevel:
            print("outline\t%d\t%d" % (number, dimension.outlineLevel))
    for cell, width, height in pictures(path):
        print("picture\t%s\t%dx%d" % (cell, width, height))
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = cell.value
            if isinstance(value, bool):
                kind, text = "b", "1" if value else "0"
            elif isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
                kind, text = "n", "%r" % to_excel(value)
            elif isinstance(value, (int, float)):
                kind, text = "n", "%r" % value
            else:
                kind, text = "s", str(value)
            code = "" if cell.number_format == "General" else cell.number_format
            bold = "1" if cell.font is not None and cell.font.b else "0"
            print("\t".join([cell.coordinate, kind, escape(text), escape(code), bold]))


if __name__ == "__main__":
    main(sys.argv[1])
