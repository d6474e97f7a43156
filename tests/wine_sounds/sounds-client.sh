#!/usr/bin/env bash
# Runs inside run-wine.sh:  sounds-client.sh found|missing WORKDIR
# Starts Hookfast_EN.exe from WORKDIR/program and checks lblOtherStatus from another
# process. "found" first asks hfsoundcheck.exe whether the device opens the catch sound (the
# program reports a file that fails to open as not found) and, once the start is through,
# waits for six of the trap gate's five-value reads in the stand-in's log. Then it closes the
# window and waits for the program to end by itself.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../wine/program-client.sh"
client_case "$1" "$2"
program_dir="$work/program"

folder="$(winpath "$program_dir")\\"
not_found="   (${folder}CableCatch.wav not found)   (${folder}Catapult.wav not found)"
case "$name" in
  found)
    wine "$HF_WIN32_BUILD_DIR/tools/soundcheck/hfsoundcheck.exe" "$folder" 2>/dev/null \
      | tr -d '\r' >"$work/found-soundcheck.txt"
    grep -q '^done$' "$work/found-soundcheck.txt" || fail "hfsoundcheck did not finish"
    if grep -q '^open-catch	ok' "$work/found-soundcheck.txt"; then
      expected="Sound files found"
    else
      expected=$not_found
    fi ;;
  missing) expected=$not_found ;;
  *) fail "unknown name" ;;
esac

start_program "$program_dir"

inspect --wait 60 wait-text lblConnectionInfo "Okay" >/dev/null \
  || fail "no connection: $(inspect text lblConnectionInfo)"
status=$(inspect text lblOtherStatus)
[ "$status" = "$expected" ] || fail "lblOtherStatus \"$status\", wanted \"$expected\""
echo "lblOtherStatus: $status"

if [ "$name" = found ]; then
  signal_operating
  six_gate_reads() { [ "$("$here/gate-times.sh" "$HF_STANDIN_LOG" | wc -l)" -ge 6 ]; }
  wait_for 20 six_gate_reads
fi

close_program
echo "closed cleanly ($name)"
