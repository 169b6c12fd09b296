#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Reads an HTML file with Python's html.parser and prints what it parsed, one event a line,
fields separated by tabs:  start TAG NAME=VALUE...,  end TAG,  text DATA,  doctype DECL, and
other WHAT for anything else (comments, other declarations, processing instructions).
Character references are resolved. Tabs, line breaks and backslashes inside fields are written
\\t, \\n and \\\\."""
import html.parser
import sys


def esc(s):
    return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


class Dump(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)

    def handle_starttag(self, tag, attrs):
        fields = ["start", tag] + [esc(n) + "=" + esc(v if v is not None else "") for n, v in attrs]
        print("\t".join(fields))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        print("end\t" + tag)

    def handle_endtag(self, tag):
        print("end\t" + tag)

    def handle_data(self, data):
        print("text\t" + esc(data))

    def handle_comment(self, data):
        print("other\tcomment " + esc(data))

    def handle_decl(self, decl):
        print(("doctype\t" if decl.lower() == "doctype html" else "other\tdecl ") + esc(decl))

    def handle_pi(self, data):
        print("other\tpi " + esc(data))

    def unknown_decl(self, data):
        print("other\tdecl " + esc(data))


with open(sys.argv[1], encoding="utf-8", errors="strict") as f:
    parser = Dump()
    parser.feed(f.read())
    parser.close()
