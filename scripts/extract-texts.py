#!/usr/bin/env python3
"""Writes the texts the player reads that live outside the sources as a message template:
the shipped challenges' titles, chapter names and lessons (each with its context, as the
game looks them up) and the entries of the help file's table of contents.

usage: extract-texts.py SOURCE_ROOT OUTPUT.pot
"""
import html
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
out = pathlib.Path(sys.argv[2])

# context -> msgid -> [references]; insertion order is kept so the template is stable.
entries = {}


def add(context, text, ref):
    entries.setdefault((context, text), []).append(ref)


for path in sorted((root / "challenges").glob("*.qvc")):
    rel = path.relative_to(root).as_posix()
    with open(path, "rb") as f:
        for number, raw in enumerate(f, start=1):
            line = raw.decode("utf-8").rstrip("\r\n")
            if line.startswith("arena "):
                break  # the arena's bytes follow: no more text lines
            if line.startswith("title "):
                add("challenge title", line[len("title "):], f"{rel}:{number}")
            elif line.startswith("lesson "):
                add("challenge lesson", line[len("lesson "):], f"{rel}:{number}")
            elif line.startswith("chapter "):
                parts = line.split(" ", 2)
                if len(parts) == 3 and parts[2]:
                    add("challenge chapter", parts[2], f"{rel}:{number}")

help_file = root / "resources/help/quorvin.html"
rel = help_file.relative_to(root).as_posix()
text = help_file.read_text(encoding="utf-8")
in_contents = False
for number, line in enumerate(text.split("\n"), start=1):
    heading = re.search(r"<h[12]>(.*?)</h[12]>", line)
    if heading and not in_contents and heading.group(1) in ("Quorvin Help", "Contents"):
        add("help contents", html.unescape(heading.group(1)), f"{rel}:{number}")
        in_contents = heading.group(1) == "Contents"
        continue
    if in_contents:
        if "</ul>" in line:
            in_contents = False
            continue
        link = re.search(r'<li><a href="#[^"]*">(.*?)</a></li>', line)
        if link:
            add("help contents", html.unescape(link.group(1)), f"{rel}:{number}")


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t") + '"'


with open(out, "w", encoding="utf-8") as f:
    f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n')
    for (context, msgid), refs in entries.items():
        f.write("\n#: " + " ".join(dict.fromkeys(r.rsplit(":", 1)[0] for r in refs)) + "\n")
        f.write(f"msgctxt {quote(context)}\nmsgid {quote(msgid)}\nmsgstr \"\"\n")
