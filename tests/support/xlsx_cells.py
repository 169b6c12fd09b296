#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Prints what a workbook's first worksheet holds, read with openpyxl.

One line per cell: reference, type (n number, s text, b boolean), value (a date or time as the
spreadsheet's serial number), number format code (empty for the general format) and 1 when the
cell's font is bold, separated by tabs; text with tabs and line breaks escaped as \\t and \\n.
Lines before the cells: "title", "creator" and "subject" with the workbook's properties,
"freeze" with the top left cell of the scrolling pane, "filter" with the autofilter's range,
"width<TAB>column<TAB>characters" for each column given a width, "outline<TAB>row<TAB>level"
for each row grouped in the outline.
"""
import datetime
import sys

import openpyxl
from openpyxl.utils.datetime import to_excel


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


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
