#!/usr/bin/env python3
"""Checks that no two files of one library define a file-local function,
constant, variable or type of the same name.

The libraries compile their files in batches (unity build, see
cmake/BuildSpeed.cmake): two helper functions of one name in a batch would
overload one another silently when their parameters differ; two constants or
types of one name would stop the build as soon as a new file moves them into
one batch. File-local means defined in an anonymous namespace or declared
static at namespace scope.

usage: unity_names.py ROOT LIBRARY=DIR[,DIR...][:ui|:noui] ...
Prints each name defined in more than one file of a library and exits 1.
"""
import os
import re
import sys

TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"'
                   r"|'(?:\\.|[^'\\\n])*'|[{};]", re.S)
FUNC = re.compile(r'(?:^|[\s*&>])(~?[A-Za-z_]\w*)\s*\((?:[^()]|\([^()]*\))*\)\s*'
                  r'(?:const\s*)?(?:noexcept\s*)?(?:->\s*[^{]*)?$', re.S)
STATIC = re.compile(r'(?:\[\[[^\]]*\]\]\s*)?(?:inline\s+)?static\b')
TYPE = re.compile(r'(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\b(?!\s*::)')
# A variable with an initialiser: the name before the first "=".
VAR = re.compile(r'(?![^=]*\()[^=]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*=(?!=)', re.S)
# A variable initialised with braces: "const QStringList kNames {".
BRACE_VAR = re.compile(r'(?:[\w:<>,*&]+\s+)+[*&]*([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*$', re.S)
NOT_FUNC = re.compile(r'^\s*(?:class|struct|union|enum|namespace|extern)\b|[=\[]|::\s*~?\w+\s*\(', re.S)


def local_names(text):
    """Names of the functions, constants, variables and types the file keeps
    to itself."""
    names = set()
    stack = []  # 'anon', 'ns' or 'block'
    start = 0
    for m in TOKEN.finditer(text):
        tok = m.group(0)
        if tok not in ('{', '}', ';'):
            continue
        head = re.sub(r'//[^\n]*|/\*.*?\*/', ' ', text[start:m.start()], flags=re.S)
        head = re.sub(r'^\s*#[^\n]*', ' ', head, flags=re.M)
        at_ns = all(s != 'block' for s in stack)
        h = head.strip()
        local = at_ns and ('anon' in stack or STATIC.match(h))
        if tok == '{':
            if at_ns and re.fullmatch(r'(?:inline\s+)?namespace', h):
                stack.append('anon')
            elif at_ns and re.fullmatch(r'(?:inline\s+)?namespace\s+[\w:]+', h):
                stack.append('ns')
            else:
                if local:
                    if re.match(r'(?:struct|class|union|enum)\b', h):
                        t = TYPE.match(h)  # (an unnamed enum has no name to repeat)
                        if t:
                            names.add(t.group(1))
                    elif not NOT_FUNC.search(h) and FUNC.search(h):
                        names.add(FUNC.search(h).group(1))
                    else:
                        v = VAR.match(h) or BRACE_VAR.match(h)
                        if v:
                            names.add(v.group(1))
                stack.append('block')
        elif tok == ';' and local and not re.match(r'(?:using|typedef|template|friend|extern)\b', h):
            v = VAR.match(h)
            if v:
                names.add(v.group(1))
        elif tok == '}':
            if stack:
                stack.pop()
        start = m.end()
    return names


def main(argv):
    root = argv[1]
    bad = 0
    for spec in argv[2:]:
        lib, rest = spec.split('=', 1)
        kind = ''
        if rest.endswith(':ui') or rest.endswith(':noui'):
            rest, kind = rest.rsplit(':', 1)
        seen = {}
        for d in rest.split(','):
            for dirpath, _, files in os.walk(os.path.join(root, d)):
                rel = os.path.relpath(dirpath, root)
                in_ui = 'ui' in rel.split(os.sep)
                if (kind == 'ui' and not in_ui) or (kind == 'noui' and in_ui):
                    continue
                for f in sorted(files):
                    if not f.endswith('.cpp'):
                        continue
                    path = os.path.join(rel, f)
                    with open(os.path.join(root, path), encoding='utf-8') as fh:
                        for n in local_names(fh.read()):
                            seen.setdefault(n, []).append(path)
        for n, paths in sorted(seen.items()):
            if len(paths) > 1:
                bad += 1
                print(f'{lib}: {n} is defined in {len(paths)} files: {", ".join(sorted(paths))}')
    if bad:
        print(f'{bad} file-local name(s) repeat within a library; rename them after their file')
        return 1
    print('no file-local name repeats within a library')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
