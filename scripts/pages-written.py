#!/usr/bin/env python3
# Development aid: which database pages each save of bench_saves wrote.
#   strace -f -qq -y -s 40 -xx -e trace=pwrite64,write -o TRACE \
#       build/bench/bench_saves DIR --only slip50,closing1000 --rounds 1 --runs 5 --writers 0 --marks
#   scripts/pages-written.py TRACE DIR/QXR_EX_DB/QXR.FDB
# Cuts the trace at the bench's "mark begin/end NAME" lines, names every page
# written to the database file by its page header (type; the table of a data
# or pointer page; table, index and level of an index page), with the names
# read from the database by isql-fb (run it while no program has the file
# open), and prints per save the writes and distinct pages by kind.
import collections
import json
import os
import re
import subprocess
import sys
import tempfile

NAMES_SQL = """set list on;
select rdb$relation_id, rdb$relation_name from rdb$relations where rdb$relation_id is not null;
select r.rdb$relation_id, i.rdb$index_id, i.rdb$index_name from rdb$indices i
  join rdb$relations r on r.rdb$relation_name = i.rdb$relation_name;
select mon$page_size from mon$database;
"""


def read_names(db):
    # The engine in process, in the Classic mode the program uses.
    inst = '/usr/lib/x86_64-linux-gnu/firebird/3.0'
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, 'firebird.conf'), 'w') as f:
            f.write('ServerMode = Classic\n')
        os.makedirs(os.path.join(root, 'intl'))
        for name in ('firebird.msg', 'plugins.conf'):
            os.symlink(os.path.join(inst, name), os.path.join(root, name))
        for name in os.listdir(os.path.join(inst, 'intl')):
            with open(os.path.join(inst, 'intl', name), 'rb') as src, \
                 open(os.path.join(root, 'intl', name), 'wb') as dst:
                dst.write(src.read())
        os.makedirs(os.path.join(root, 'lock'))
        env = dict(os.environ, FIREBIRD=root, FIREBIRD_LOCK=os.path.join(root, 'lock'))
        out = subprocess.run(['isql-fb', '-user', 'SYSDBA', db], input=NAMES_SQL, capture_output=True,
                             text=True, env=env, check=True).stdout
    rels, idx, pagesize, cur = {}, {}, 8192, {}
    for line in out.splitlines() + ['']:
        if not line.strip():
            if 'RDB$INDEX_ID' in cur:
                idx[(int(cur['RDB$RELATION_ID']), int(cur['RDB$INDEX_ID']) - 1)] = cur['RDB$INDEX_NAME']
            elif 'RDB$RELATION_NAME' in cur:
                rels[int(cur['RDB$RELATION_ID'])] = cur['RDB$RELATION_NAME']
            elif 'MON$PAGE_SIZE' in cur:
                pagesize = int(cur['MON$PAGE_SIZE'])
            cur = {}
            continue
        k, _, v = line.partition(' ')
        cur[k] = v.strip()
    return rels, idx, pagesize


def unhex(s):
    return bytes.fromhex(s.replace('\\x', ''))


def main():
    trace, db = sys.argv[1], sys.argv[2]
    rels, idx, pagesize = read_names(db)
    pw = re.compile(r'pwrite64\(\d+<((?:\\x[0-9a-f]{2})+)>, "((?:\\x[0-9a-f]{2})+)"(?:\.\.\.)?, (\d+), (\d+)\)')
    mk = re.compile(r'write\(2<(?:\\x[0-9a-f]{2})+>, "((?:\\x[0-9a-f]{2})+)"')
    cur, saves = None, []
    for line in open(trace):
        m = mk.search(line)
        if m:
            text = unhex(m.group(1)).decode('utf-8', 'replace')
            if text.startswith('mark begin'):
                cur = {'name': text.split()[2], 'writes': []}
            elif text.startswith('mark end') and cur:
                saves.append(cur)
                cur = None
            continue
        m = pw.search(line)
        if not m or cur is None or not unhex(m.group(1)).upper().endswith(b'.FDB'):
            continue
        b = unhex(m.group(2))
        u16 = lambda o: int.from_bytes(b[o:o + 2], 'little')
        rel = lambda o: rels.get(u16(o), str(u16(o)))
        t = b[0]
        if t == 1: k = 'header page'
        elif t == 2: k = 'page inventory'
        elif t == 3: k = 'transaction inventory'
        elif t == 4: k = 'pointer page ' + rel(26)
        elif t == 5: k = 'data ' + rel(20)
        elif t == 6: k = 'index root ' + rel(16)
        elif t == 7:
            name = idx.get((u16(28), b[32]), '%d:%d' % (u16(28), b[32]))
            k = 'index ' + name + (' (leaf)' if b[33] == 0 else ' (level %d)' % b[33])
        elif t == 8: k = 'blob'
        elif t == 9: k = 'generators'
        else: k = 'page type %d' % t
        cur['writes'].append((k, int(m.group(4)) // pagesize))
    by = collections.defaultdict(list)
    for s in saves:
        by[s['name']].append(s)
    for name, ss in by.items():
        print('%s: %d saves; writes %s; distinct pages %s' % (
            name, len(ss), [len(s['writes']) for s in ss], [len(set(p for _, p in s['writes'])) for s in ss]))
        writes, pages = collections.Counter(), collections.Counter()
        for s in ss:
            writes.update(k for k, _ in s['writes'])
            pages.update(k for k, _ in set(s['writes']))
        for k, n in sorted(writes.items(), key=lambda x: -x[1]):
            print('  %-52s %6.1f writes %6.1f pages' % (k, n / len(ss), pages[k] / len(ss)))


if __name__ == '__main__':
    main()
