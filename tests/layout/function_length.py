#!/usr/bin/env python3
"""Lists the functions of C++ sources that are longer than a limit.

A function runs from the line its header starts on to the line of its closing
brace. Comments, strings and character literals are blanked first, then the
braces are counted: a brace that opens at namespace or class level after a
header with a parameter list (and no '=' before it) opens a function body.
Lambdas and blocks inside a body belong to that body.

Usage: function_length.py LIMIT FILE...
Prints "FILE:LINE NAME LENGTH" for each longer function; exits 1 if any.
"""
import re
import sys


def blank(text):
    """Replaces comments, strings and character literals with spaces, keeping
    the line breaks so that line numbers stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        j = i + 1
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif text.startswith('R"', i) and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = ")" + (m.group(1) if m else "") + '"'
            j = text.find(end, i + 2)
            j = n if j < 0 else j + len(end)
        elif text[i] == '"' or (text[i] == "'" and not (i and text[i - 1].isalnum())):
            q = text[i]
            while j < n and text[j] != q and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
        else:
            out.append(text[i])
            i = j
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:j]))
        i = j
    return "".join(out)


def functions(text):
    """Yields (line, name, length) for each function body in the text."""
    text = blank(text)
    text = re.sub(r"^[ \t]*#.*$", "", text, flags=re.M)  # preprocessor lines
    # One entry a brace: "scope" (namespace, class), "body", "init" (a
    # member's braces before a constructor's body) or "other".
    stack = []
    header_start = 0  # where the text since the last ; { } at scope level starts
    line = 1
    open_line = {}
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
            continue
        in_scope = all(kind == "scope" for kind in stack)
        if c == "{":
            kind = "other"
            if in_scope:
                header = text[header_start:i]
                flat = " ".join(header.split())
                if re.search(r"\)\s*:[^:].*\w\s*$", flat):
                    kind = "init"  # a member's braces in a constructor's initialiser list
                elif re.search(r"\b(namespace|class|struct|union)\b", flat) and "(" not in flat:
                    kind = "scope"
                elif flat.startswith("extern"):
                    kind = "scope"
                elif "(" in flat and "=" not in flat.split("(")[0] and \
                        not re.search(r"\benum\b", flat):
                    kind = "body"
                if kind == "body":
                    name = flat.split("(")[0].split()[-1] if flat.split("(")[0].split() else "?"
                    first = header_start + len(header) - len(header.lstrip())
                    open_line[len(stack)] = (text.count("\n", 0, first) + 1, name)
            stack.append(kind)
            if kind != "init":
                header_start = i + 1
        elif c == "}":
            kind = "other"
            if stack:
                kind = stack.pop()
                if kind == "body" and len(stack) in open_line:
                    start, name = open_line.pop(len(stack))
                    yield start, name, line - start + 1
            if kind != "init" and all(kind == "scope" for kind in stack):
                header_start = i + 1
        elif c == ";" and in_scope:
            header_start = i + 1
        elif c == ":" and in_scope and text[i - 1:i + 1] != "::" and \
                text[i:i + 2] != "::" and re.search(
                    r"\b(public|private|protected)\s*$", text[header_start:i]):
            header_start = i + 1


def main():
    limit = int(sys.argv[1])
    longer = 0
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8", errors="replace") as f:
            source = f.read()
        for start, name, length in functions(source):
            if length > limit:
                print(f"{path}:{start} {name} {length}")
                longer += 1
    return 1 if longer else 0


if __name__ == "__main__":
    sys.exit(main())
