"""Compiles the message catalogue into C++ tables.

Usage: compile_catalogue.py SOURCE_FOLDER OUTPUT_FILE

A source, CODE.tsv, holds a line for each message in rising order: its index, a tab and its text, with \\n for a line
break. A language that has no source speaks English.
"""

import re
import sys
from pathlib import Path

CODES = ("en", "ko", "ja", "zh", "de", "fr", "es", "it", "ru")
MESSAGE_COUNT = 1022
# The messages that not every language has, with the languages that do.
PARTIAL = {1009: (), 1010: (), 1011: (), 1012: ("ko", "en")}


def read_source(path):
    """Returns the texts of one language by index, or ends the program naming the line at fault."""

    def fail(number, problem):
        sys.exit(f"{path}:{number}: error: {problem}")

    wanted = [index for index in range(MESSAGE_COUNT) if path.stem in PARTIAL.get(index, CODES)]
    texts = {}
    for number, raw in enumerate(path.read_bytes().splitlines(), start=1):
        try:
            line = raw.decode("utf-8")
        except UnicodeDecodeError:
            fail(number, "invalid UTF-8")
        fields = re.fullmatch(r"([0-9]+)\t([^\x00-\x1f]*)", line)
        if not fields:
            fail(number, "expected an index, a tab and a text")
        index, text = int(fields[1]), fields[2].replace("\\n", "\n")
        if index in texts:
            fail(number, f"index {index} is repeated")
        if index not in wanted:
            fail(number, f"index {index} does not belong in this language")
        if index != wanted[len(texts)]:
            fail(number, f"index {wanted[len(texts)]} is missing")
        if "\\" in text:
            fail(number, "a backslash may only begin \\n")
        texts[index] = text
    if len(texts) < len(wanted):
        fail(len(texts) + 1, f"index {wanted[len(texts)]} is missing")
    return texts


def entry(text):
    if text is None:
        return "{}"
    # Question marks are escaped so that no run of them reads as a trigraph.
    return '"' + text.replace('"', '\\"').replace("?", "\\?").replace("\n", "\\n") + '"'


def table(folder, code):
    name = "k" + code.capitalize()
    path = folder / f"{code}.tsv"
    if code != "en" and not path.exists():
        return f"constexpr const Messages& {name} = kEn;\n"
    texts = read_source(path)
    entries = "".join(f"    {entry(texts.get(index))},\n" for index in range(MESSAGE_COUNT))
    return f"constexpr Messages {name}{{{{\n{entries}}}}};\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, output = map(Path, sys.argv[1:])
    tables = "\n".join(table(folder, code) for code in CODES)
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(tables, encoding="utf-8")


if __name__ == "__main__":
    main()
