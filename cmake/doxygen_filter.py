#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Doxygen's input filter for the installed headers: reads their plain `//` comments as the
documentation they are, keeping every line where it was (warnings point at the real line).

- A comment on lines of its own documents what follows it. When a run of declarations follows
  (up to a blank line, the next comment or the end of the class), the comment speaks of the
  whole run, as it does for a person reading the header: the run becomes a member group that
  shares the comment.
- A comment after a declaration or an enumerator, on its line, documents that one.
- The licence line is dropped.
"""
import re
import sys

COMMENT = re.compile(r"^(\s*)//( |$)(.*)$")
# A declaration with a comment after it: the code part ends a statement, an enumerator or an
# inline body; a bare enumerator (the last one) has no comma.
TRAILING = re.compile(r"^(\s*[^/\s].*?(?:[;,}]|^\s*[A-Za-z_]\w*(?:\s*=\s*[^/]+?)?))(\s+)// (.*)$")
OPENS_TYPE = re.compile(r"^\s*(template\b|class\b|struct\b|union\b|enum\b|namespace\b|extern\b)")
ENDS_RUN = re.compile(r"^\s*(public:|private:|protected:|#|\};?\s*(//.*)?$)")


def comment_start(line):
    """Where a `//` comment starts on the line, outside string and character literals (the
    line's length when there is none)."""
    quote = None
    i = 0
    while i < len(line):
        ch = line[i]
        if quote:
            if ch == "\\":
                i += 1
            elif ch == quote:
                quote = None
        elif ch in "\"'":
            quote = ch
        elif line.startswith("//", i):
            return i
        i += 1
    return len(line)


def code_of(line):
    """The line without a trailing comment and string contents, to count braces on."""
    line = line[: comment_start(line)]
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    return re.sub(r"'(\\.|[^'\\])*'", "''", line)


def declarations(lines, start):
    """The run of declaration lines from start: (end, count), end exclusive, count the number
    of declarations in it. count 0 means the run is not a plain group (a type, a macro)."""
    if start >= len(lines) or not lines[start].strip() or OPENS_TYPE.match(lines[start]):
        return start, 0
    depth = 0
    count = 0
    i = start
    while i < len(lines):
        line = lines[i]
        if depth == 0 and (not line.strip() or COMMENT.match(line) or ENDS_RUN.match(line)):
            break
        if depth == 0 and i > start and OPENS_TYPE.match(line):
            break
        code = code_of(line)
        for ch in code:
            if ch == "{":
                depth += 1
            elif ch == "}":
                depth -= 1
                if depth == 0:
                    count += 1  # an inline body ends a declaration
                if depth < 0:
                    return start, 0
        if depth == 0:
            stripped = code.rstrip()
            if stripped.endswith(";") and not stripped.endswith("};"):
                count += 1
            elif re.search(r"[A-Za-z_]\w*\(\)\s*$", stripped) and re.match(r"^\s*ZORV_", code):
                return start, 0  # a declaring macro
        i += 1
    if depth != 0:
        return start, 0
    return i, count


def filter_header(text):
    lines = text.split("\n")
    out = list(lines)
    i = 0
    while i < len(lines):
        line = lines[i]
        if "SPDX-License-Identifier" in line:
            out[i] = ""
            i += 1
            continue
        if COMMENT.match(line):
            while i < len(lines) and (c := COMMENT.match(lines[i])):
                out[i] = f"{c.group(1)}///{c.group(2)}{c.group(3)}"
                i += 1
            end, count = declarations(lines, i)
            if count >= 2:
                out[i - 1] += " @{"
                for j in range(i, end):
                    out[j] = trailing(lines[j])
                out[end - 1] = close_group(lines[end - 1])
                i = end
            continue
        out[i] = trailing(line)
        i += 1
    return "\n".join(out)


def close_group(line):
    """The last line of a group with the group's end marker after its code (before a comment
    of its own, which then documents nothing more)."""
    cut = comment_start(line)
    comment = line[cut:].strip()
    return f"{line[:cut].rstrip()} /**@}}*/{'  ' + comment if comment else ''}"


def trailing(line):
    if re.search(r"//\s*namespace\b", line) or "///" in line:
        return line
    m = TRAILING.match(line)
    if not m or comment_start(line) != len(m.group(1)) + len(m.group(2)):
        return line
    return f"{m.group(1)}{m.group(2)}///< {m.group(3)}"


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as f:
        sys.stdout.write(filter_header(f.read()))
