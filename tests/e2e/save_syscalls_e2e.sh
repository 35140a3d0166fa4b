#!/usr/bin/env bash
# The system calls of a save, as the kernel sees them (strace): `velmora
# log` replaces the one file that changes with the durable replace and
# nothing more (the temporary file written and synced before its rename,
# the folder synced after it), and a save of two files goes through the
# intent file in order. Each save's calls are printed with their count.
source "$(dirname "$0")/lib.sh"
binary=$1

command -v strace >/dev/null || skip "strace is missing (scripts/install-deps installs it)"
command -v python3 >/dev/null || skip "python3 is missing (scripts/install-deps installs it)"
e2e_prepare
strace -qq -o /dev/null true 2>/dev/null || skip "strace cannot trace here"

e2e_record 6 26 199.79 >"$E2E_DATA/DRAGON"

# The save of one `log` run: from the folder opened for it to the end.
save_calls() {
  # The leak checker of a sanitized build cannot run under a tracer.
  (cd "$E2E_DATA" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -qq -y -o "$E2E_DIR/strace.log" "$binary" log DRAGON "$1" 1:00 >/dev/null) ||
    e2e_fail "log of day $1"
  python3 - "$E2E_DATA" "$E2E_DIR/strace.log" <<'PYTHON'
import re, sys
folder, log = sys.argv[1], sys.argv[2]
names = {}
def shown(path):
    if path == folder:
        return "folder"
    name = path[len(folder) + 1:] if path.startswith(folder + "/") else path
    if re.fullmatch(r"\.velmora-[0-9a-f]{16}\.tmp", name):
        names.setdefault(name, "T%d" % (len(names) + 1))
        return names[name]
    return name
calls = []
for line in open(log):
    m = re.match(r"(\w+)\((.*)\) += (\S+)", line)
    if not m:
        continue
    call, args, result = m.groups()
    fd = re.match(r"(?:AT_FDCWD|\d+)<([^>]*)>", args)
    if call == "openat" and "O_DIRECTORY" in args and fd and fd.group(1) == folder:
        calls = []  # the folder opened again: the save begins here
    if not fd or not fd.group(1).startswith(folder) or fd.group(1).endswith(".velmora.lock"):
        continue
    strings = re.findall(r'"([^"]*)"', args)
    if call == "openat":
        opened = re.search(r"= \d+<([^>]*)>", line)
        calls.append(("create " if "O_CREAT" in args else "open ") + shown(opened.group(1) if opened else strings[0]))
    elif call == "renameat":
        calls.append("rename %s %s" % (shown(folder + "/" + strings[0]), shown(folder + "/" + strings[1])))
    elif call == "unlinkat":
        calls.append("unlink " + shown(folder + "/" + strings[0]))
    else:
        calls.append(call + " " + shown(fd.group(1)))
print("\n".join(calls))
PYTHON
}

e2e_roster DRAGON January 1994 >"$E2E_DATA/DATA"
calls=$(save_calls 9)
echo "log, the record alone changes: $(wc -l <<<"$calls") calls: $(tr '\n' ',' <<<"$calls")"
e2e_expect_eq "$calls" "$(printf '%s\n' "open folder" "create T1" "write T1" "fsync T1" "close T1" \
  "rename T1 DRAGON" "fsync folder" "close folder")" "the save of one file"

# A count line written by hand as "1" is written back as " 1 ": "DATA" changes too.
printf 'DRAGON\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\nJanuary\r\n1994\r\n' >"$E2E_DATA/DATA"
calls=$(save_calls 10)
echo "log, the record and DATA change: $(wc -l <<<"$calls") calls: $(tr '\n' ',' <<<"$calls")"
e2e_expect_eq "$calls" "$(printf '%s\n' "open folder" \
  "create T1" "write T1" "fsync T1" "close T1" "create T2" "write T2" "fsync T2" "close T2" \
  "create T3" "write T3" "fsync T3" "close T3" "rename T3 .velmora-save" "fsync folder" \
  "rename T1 DRAGON" "rename T2 DATA" "fsync folder" "unlink .velmora-save" "close folder")" "the save of two files"
e2e_expect_eq "$(ls -A "$E2E_DATA" | tr '\n' ' ')" ".velmora.lock DATA DRAGON " "the folder after the saves"
e2e_pass
