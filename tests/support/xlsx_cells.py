#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Prints the cells of a workbook's first worksheet, read with the standard library alone.

One line per cell: reference, type (n number, s text, b boolean), value, number format code
(empty for the general format) and 1 when the cell's font is bold, separated by tabs; text
with tabs and line breaks escaped as \\t and \\n. A first line "title<TAB>..." gives the
workbook's title; a line "outline<TAB>row<TAB>level" each row grouped in the outline.
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
BUILTIN_FORMATS = {0: "", 1: "0", 2: "0.00", 3: "#,##0", 4: "#,##0.00", 14: "mm-dd-yy"}


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def main(path):
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        core = ET.fromstring(z.read("docProps/core.xml"))
        title = core.find("{http://purl.org/dc/elements/1.1/}title")
        print("title\t" + escape(title.text if title is not None and title.text else ""))
        shared = []
        if "xl/sharedStrings.xml" in names:
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                shared.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
        styles = ET.fromstring(z.read("xl/styles.xml"))
        formats = dict(BUILTIN_FORMATS)
        for nf in styles.findall("m:numFmts/m:numFmt", NS):
            formats[int(nf.get("numFmtId"))] = nf.get("formatCode")
        fonts = [f.find("m:b", NS) is not None for f in styles.findall("m:fonts/m:font", NS)]
        xfs = [(int(xf.get("numFmtId", "0")), int(xf.get("fontId", "0")))
               for xf in styles.findall("m:cellXfs/m:xf", NS)]
        sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
        for r in sheet.iter("{%s}row" % NS["m"]):
            if int(r.get("outlineLevel", "0")) > 0:
                print("outline\t%s\t%s" % (r.get("r"), r.get("outlineLevel")))
        for c in sheet.iter("{%s}c" % NS["m"]):
            kind = c.get("t", "n")
            if kind == "inlineStr":
                value = "".join(t.text or "" for t in c.iter("{%s}t" % NS["m"]))
                kind = "s"
            elif kind == "s":
                value = shared[int(c.find("m:v", NS).text)]
            else:
                v = c.find("m:v", NS)
                value = v.text if v is not None else ""
            num_fmt, font = xfs[int(c.get("s", "0"))] if xfs else (0, 0)
            bold = "1" if font < len(fonts) and fonts[font] else "0"
            print("\t".join([c.get("r"), kind, escape(value), escape(formats.get(num_fmt, "?")),
                             bold]))


if __name__ == "__main__":
    main(sys.argv[1])
