#!/usr/bin/env python3
"""Shows Doxygen a header as its readers see it: the project's plain //
comments are its documentation. The header's opening block describes the file;
a comment over a run of declarations (up to a blank line) describes each of
them; a comment after a declaration describes that one."""
import re
import sys

ACCESS = re.compile(r"^\s*(public|private|protected)\s*:")
SCOPE = re.compile(r"^\s*(namespace|class|struct|union|enum)\b[^;]*\{\s*(//.*)?$")


def code_of(line):
    return re.sub(r'"(\\.|[^"\\])*"|\'(\\.|[^\'\\])*\'|//.*', "", line)


def depth_change(line):
    code = code_of(line)
    return code.count("{") - code.count("}")


def declarations(line):
    """How many members a line that ends a declaration declares: one, or one a
    name of a list (`Long first = 0, last = -1;`), which the comment over it
    must describe as a group, as Doxygen gives a plain comment to the first."""
    code, nested = code_of(line).strip(), r"\([^()]*\)|\{[^{}]*\}|<[^<>]*>"
    if code.startswith(":") or code.count("(") != code.count(")"):
        return 1  # the end of a declaration of several lines
    while re.search(nested, code):
        code = re.sub(nested, "", code)
    code = re.sub(r"(?<!:):(?!:).*", "", code)  # a constructor's initializers
    return 1 + code.count(",")


def members(decls):
    """How many members a run declares, not counting the lines of their bodies."""
    count, depth = 0, 0
    for d in decls:
        depth += depth_change(d)
        if depth == 0 and code_of(d).rstrip().endswith((";", "}")):
            count += declarations(d)
    return count


def run_after(lines, i):
    """The declarations after a comment ending before line i: their end, or
    None when they are no run of members (they open a namespace or a type,
    which the comment then describes)."""
    depth, j = 0, i
    while j < len(lines):
        line = lines[j]
        if not line.strip() or (depth == 0 and (line.lstrip().startswith("//") or ACCESS.match(line))):
            break
        if depth + depth_change(line) < 0:
            break  # the enclosing scope closes: the run ends before it
        if SCOPE.match(line):
            return None
        depth += depth_change(line)
        j += 1
    return j if depth == 0 else None


COMMENT = re.compile(r"^\s*//(\s|$)")


def doc(line):
    return re.sub(r"^(\s*)//(?=\s|$)", r"\1///", line)


def trailing(line):
    """A comment after a declaration, as that declaration's."""
    return re.sub(r"([;{},])(\s*)//(?=\s)", r"\1\2///<", line)


def c_comments(line):
    """The C header's /* */ comments, read the same way."""
    line = re.sub(r"^(\s*)/\*(?=\s)", r"\1/**", line)
    return re.sub(r"([;{,])(\s*)/\*(?=\s)", r"\1\2/**<", line)


lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
lines = [c_comments(line) for line in lines]
out = []
i = 0
while i < len(lines) and lines[i].startswith("//"):
    out.append(("/// @file\n" if i == 0 else "") + "///" + lines[i][2:])
    i += 1
while i < len(lines):
    line = lines[i]
    if COMMENT.match(line):
        start = i
        while i < len(lines) and COMMENT.match(lines[i]):
            out.append(doc(lines[i]))
            i += 1
        end = run_after(lines, i)
        decls = lines[i:end] if end else []
        if members(decls) > 1:
            indent = re.match(r"^\s*", lines[start]).group(0)
            out.append(indent + "///@{")
            out.extend(trailing(d) for d in decls)
            out.append(indent + "///@}")
            i = end
        continue
    out.append(trailing(line))
    i += 1
sys.stdout.write("\n".join(out))
