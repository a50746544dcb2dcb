#!/usr/bin/env python3
"""Checks that no two files of one library define a file-local function,
constant, variable or type of the same name.

The libraries compile their files in batches (unity build, see
cmake/BuildSpeed.cmake): two helper functions of one name in a batch would
overload one another silently when their parameters differ; two constants or
types of one name would stop the build as soon as a new file moves them into
one batch. File-local means defined in an anonymous namespace or declared
static at namespace scope.

With --headers, a file-local name is refused too where a header of the
folders named declares the same name at namespace scope (for code whose
files open the namespaces they use, like the tests: the file-local one would
be chosen over the header's, or make its calls ambiguous, in the files after
it in a batch).

usage: unity_names.py [--headers] ROOT LIBRARY=DIR[,DIR...][:ui|:noui] ...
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
# A variable made without an initialiser: "const Measurer widths".
PLAIN_VAR = re.compile(r'(?:(?:const|constexpr|inline|static|thread_local)\s+)*[\w:]+(?:<[^;]*>)?[\s*&]+([A-Za-z_]\w*)$', re.S)
TEST_MACROS = {'TEST', 'TEST_F', 'TEST_P', 'TYPED_TEST'}
NOT_FUNC = re.compile(r'^\s*(?:class|struct|union|enum|namespace|extern)\b|[=\[]|::\s*~?\w+\s*\(', re.S)


def local_names(text, everything=False):
    """Names of the functions, constants, variables and types the file keeps
    to itself; with `everything`, every name it declares at namespace scope
    (a header's)."""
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
        local = at_ns and (everything or 'anon' in stack or STATIC.match(h))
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
                        if FUNC.search(h).group(1) not in TEST_MACROS:
                            names.add(FUNC.search(h).group(1))
                    else:
                        v = VAR.match(h) or BRACE_VAR.match(h)
                        if v:
                            names.add(v.group(1))
                stack.append('block')
        elif tok == ';' and local and not re.match(r'(?:using|typedef|template|friend|extern|return|namespace)\b', h):
            v = VAR.match(h)
            if v:
                names.add(v.group(1))
            elif everything and not NOT_FUNC.search(h) and FUNC.search(h):
                names.add(FUNC.search(h).group(1))  # a function declared
            else:
                v = PLAIN_VAR.match(h)  # "const FixedMeasurer fixed;"
                if v and v.group(1) not in ('class', 'struct', 'enum', 'union'):
                    names.add(v.group(1))
        elif tok == '}':
            if stack:
                stack.pop()
        start = m.end()
    return names


def main(argv):
    headers = '--headers' in argv
    argv = [a for a in argv if a != '--headers']
    root = argv[1]
    bad = 0
    specs = []
    for spec in argv[2:]:
        lib, rest = spec.split('=', 1)
        kind = ''
        if rest.endswith(':ui') or rest.endswith(':noui'):
            rest, kind = rest.rsplit(':', 1)
        specs.append((lib, rest.split(','), kind))
    # What the headers of every folder named declare at namespace scope: a
    # file-local name of the same would be preferred over it, or make its
    # calls ambiguous, in the files after it in a batch.
    declared = {}
    for d in sorted({d for _, dirs, _ in specs for d in dirs} if headers else ()):
        for dirpath, _, files in os.walk(os.path.join(root, d)):
            for f in sorted(files):
                if f.endswith('.h'):
                    path = os.path.relpath(os.path.join(dirpath, f), root)
                    with open(os.path.join(root, path), encoding='utf-8') as fh:
                        for n in local_names(fh.read(), everything=True):
                            declared.setdefault(n, path)
    for lib, dirs, kind in specs:
        seen = {}
        for d in dirs:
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
            if n in declared:
                bad += 1
                print(f'{lib}: {n} is defined in {", ".join(sorted(paths))} and declared in {declared[n]}')
    if bad:
        print(f'{bad} file-local name(s) repeat within a library; rename them after their file')
        return 1
    print('no file-local name repeats within a library')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
