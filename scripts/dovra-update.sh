#!/bin/sh
# Replaces the program with a new one once the running program has ended,
# then starts it again. Installed as QXR_EX_LOCAL_UPDATE/upd_self.sh below
# the program's folder; the program starts it as
#     /bin/sh upd_self.sh PID PROGRAM NEWFILE
# and ends. PID: the running program's process; PROGRAM: its file;
# NEWFILE: the unpacked new program (QXR_EX_LOCAL_UPDATE/Restore/<name>).
# The previous program is kept as PROGRAM.old (the program deletes it at a
# later start). Set DOVRA_UPDATE_NO_RESTART=1 to skip the restart.
set -u

[ $# -eq 3 ] || { echo "usage: $0 PID PROGRAM NEWFILE" >&2; exit 2; }
pid=$1
prog=$2
new=$3
case "$pid" in ''|*[!0-9]*) echo "bad pid: $pid" >&2; exit 2 ;; esac
[ -f "$prog" ] || { echo "no program: $prog" >&2; exit 3; }
[ -f "$new" ] && [ -s "$new" ] || { echo "no new program: $new" >&2; exit 3; }

# Wait (at most about 60 s) for the running program to end.
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 600 ]; then echo "program $pid did not end" >&2; exit 4; fi
    sleep 0.1
done

dir=$(dirname -- "$prog")
base=$(basename -- "$prog")
tmp="$dir/.$base.update.$$"

fail() {
    rm -f -- "$tmp"
    echo "update failed: $1" >&2
    exit 5
}

# Copy beside the program first, so that the final step is one rename on the
# same file system: the program file is always either the old or the new one.
cp -- "$new" "$tmp" || fail "copy"
chmod 755 -- "$tmp" || fail "chmod"
touch -r "$new" -- "$tmp" 2>/dev/null || true   # keep the version stamp

rm -f -- "$prog.old"
ln -- "$prog" "$prog.old" 2>/dev/null || cp -p -- "$prog" "$prog.old" || fail "backup"
mv -f -- "$tmp" "$prog" || fail "replace"
rm -f -- "$new"

if [ "${DOVRA_UPDATE_NO_RESTART:-0}" != "1" ]; then
    cd -- "$dir" || exit 0
    nohup "$prog" >/dev/null 2>&1 &
fi
exit 0
