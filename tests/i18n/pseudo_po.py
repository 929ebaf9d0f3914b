#!/usr/bin/env python3
"""Writes a pseudo-language catalog from the message template: every text translated to
itself between the marks ⟦ and ⟧ (each piece between its figures %1, %2 … on its own), so
that a text shown without them did not come through the catalog. For the tests only; never installed.

usage: pseudo_po.py TEMPLATE.pot OUTPUT.po
"""
import re
import sys

OPEN, CLOSE = "\u27e6", "\u27e7"


def entries(lines):
    """Yields each entry as (comment lines, msgctxt literals or None, msgid literals)."""
    comments, ctxt, msgid, field = [], None, None, None
    for line in lines:
        if line.startswith("#"):
            comments.append(line)
        elif line.startswith("msgctxt "):
            ctxt, field = [line[len("msgctxt "):]], "ctxt"
        elif line.startswith("msgid "):
            msgid, field = [line[len("msgid "):]], "id"
        elif line.startswith("msgstr"):
            field = None
        elif line.startswith('"'):
            if field == "ctxt":
                ctxt.append(line)
            elif field == "id":
                msgid.append(line)
        elif not line.strip() and msgid is not None:
            yield comments, ctxt, msgid
            comments, ctxt, msgid = [], None, None
    if msgid is not None:
        yield comments, ctxt, msgid


with open(sys.argv[1], encoding="utf-8") as f:
    lines = f.read().split("\n")
out = ['msgid ""', 'msgstr ""', '"Project-Id-Version: quorvin\\n"',
       '"PO-Revision-Date: 2000-01-01 00:00+0000\\n"', '"Last-Translator: tests\\n"',
       '"Language-Team: tests\\n"', '"Language: qps\\n"', '"MIME-Version: 1.0\\n"',
       '"Content-Type: text/plain; charset=UTF-8\\n"', '"Content-Transfer-Encoding: 8bit\\n"', ""]
for comments, ctxt, msgid in entries(lines):
    if msgid == ['""']:
        continue  # the template's header
    # Keep the format flags (no-c-format), drop "fuzzy".
    out += [c for c in comments if c.startswith("#,") and "fuzzy" not in c]
    if ctxt:
        out += ["msgctxt " + ctxt[0]] + ctxt[1:]
    out += ["msgid " + msgid[0]] + msgid[1:]
    # The text's own words between the marks, each piece between its figures (%1, %2 …) on
    # its own: what is put in for a figure comes from elsewhere and must bring its own marks.
    content = "".join(p[1:-1] for p in msgid)
    pieces = re.split(r"(%[1-9]|%%)", content)
    marked = "".join(p if re.fullmatch(r"%[1-9]|%%", p) or not p else OPEN + p + CLOSE
                     for p in pieces)
    out += ['msgstr "' + marked + '"', ""]
with open(sys.argv[2], "w", encoding="utf-8") as f:
    f.write("\n".join(out))
