#!/usr/bin/env bash
# A simulator that pauses or answers slowly, through the real Hookfast_EN.exe (run from a copy
# of its release folder) beside fsstandin.exe:  pause-cases.sh CASE
#   gates-pause-25  on the approach, the trap gate's five-value read waits 25 s for its
#                   answer: the gate's reset in the same tick gets through once the simulator
#                   answers, and the program operates again by itself
#   close-back-22   the close asked for as the simulator pauses for 22 s: it ends once the
#                   simulator is back, with every hot-key slot given back
#   slow-close      the close with a simulator that answers each exchange only after three of
#                   its tries timed out: it ends within 70 s of the request, with every hot-key
#                   slot given back
#   combo-silence   the key combination changed as the simulator pauses for 45 s, longer
#                   than the click may wait: after the pause the pilot's reset registers the
#                   chosen combination and gives every old slot back; Shift+Ctrl+F8 then
#                   shows the status line
# Each prints its figures: the longest time the window took to answer (the freeze), the close
# time, the hot-key slots the simulator held before and after. Needs HF_NATIVE_BUILD_DIR and
# HF_WIN32_BUILD_DIR (set by CTest). Leaves its files in $HF_NATIVE_BUILD_DIR/wine-pause/CASE/.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../wine/common.sh"
wine_case pause "${1:-}"
# The last value a client printed under NAME.
seen() { sed -n "s/^$1=//p" "$work/client.out" | tail -1; }

rm -rf "$work"
mkdir -p "$work"
log="$work/standin.jsonl"
copy_release EN "$work/program" || fail "no program to test"

deck="32.600000 -117.450000 deck 19.2026335 heading 1.25"
{
  echo "approach vinson touchdown 32.600000 -117.450000 deck 19.2026335 glide 3.5 speed 140 distance 926 heading 1.25"
  echo "at 0 set 0x02A0 i16 2048       # magnetic variation 11.25 E"
  echo "at 0 set 0x0609 u8 1           # engine type: jet"
  echo "at 0 place $deck"
  echo "at 0 wait ready"
} >"$work/scenario.txt"
scenario() { printf '%s\n' "$@" >>"$work/scenario.txt"; }

case "$name" in
  gates-pause-25)
    scenario "at 1000 approach vinson" "at 600000 end"
    stall=(--stall-when pause --pause-ms 25000 --pause-at 0x0840) ;;
  close-back-22)
    scenario "at 600000 end"
    stall=(--stall-when pause --pause-ms 22000) ;;
  slow-close)
    scenario "at 600000 end"
    stall=(--stall-when slow --timed-out-tries 3) ;;
  combo-silence)
    scenario "at 0 wait press" "at 0 press shift+ctrl+F8" "at 600000 end"
    # Beginning with the click's own first exchange, the give-back of F9's slot.
    stall=(--stall-when pause --pause-ms 45000 --pause-at 0x3214) ;;
  *) echo "usage: $0 gates-pause-25|close-back-22|slow-close|combo-silence" >&2
     exit 2 ;;
esac

"$run" --log "$log" --out "$work/client.out" --timeout 280 \
  --standin --scenario "$(winpath "$work/scenario.txt")" "${stall[@]}" \
  -- "$here/pause-client.sh" "$name" "$work" >/dev/null
rc=$?
cat "$work/client.out"
[ "$rc" -eq 0 ] || fail "client exit status $rc"
[ "$(seen exit_status)" = 0 ] || fail "Hookfast_EN.exe ended with $(seen exit_status)"

# The figures. The freeze: the longest ping less the shortest (what starting the asking
# program costs).
freeze=$(awk 'NR == 1 || $2 < min { min = $2 } $2 > max { max = $2 }
              END { printf "%.1f", (max - min) / 1000 }' "$work/pings.txt")
close_s=$(awk -v a="$(seen close_wall_ms)" -v b="$(seen end_wall_ms)" 'BEGIN { printf "%.1f", (b - a) / 1000 }')
stopped=$(grep -F '"slots-taken","detail":"at-stop' "$log" | tail -1 | sed -nE 's/.*at-stop ([0-9]+).*/\1/p')
echo "figures: $name longest freeze $freeze s, close $close_s s, slots held before $(seen slots_before), after the close ${stopped:-?}"
check "$freeze <= 45" "the window was frozen $freeze s"
[ "$(seen slots_before)" = 11 ] || fail "the program held $(seen slots_before) slots before"

case "$name" in
  gates-pause-25)
    # The gate's reset: its farewell shown once the simulator answered, then the new start.
    pause=$(grep -F '"event":"pause",' "$log" | head -1 | sed -nE 's/^\{"t":([0-9]+),.*/\1/p')
    enabled=$(grep -F '"message":"Hookfast enabled"' "$log" | tail -1 | sed -nE 's/^\{"t":([0-9]+),.*/\1/p')
    # (Twice, at times: the message the pause held is taken up while the farewell is being
    # sent, so the block is served twice, as a late server does.)
    check "$(grep -cF '"message":"HFast disabled while resetting"' "$log") >= 1" "no reset farewell"
    echo "operating again $(awk -v a="$pause" -v b="$enabled" 'BEGIN { printf "%.1f", (b - a) / 1000 }') s after the pause began"
    [[ "$(seen connection)" == *Okay* ]] || fail "connection label: $(seen connection)"
    [ "$(seen slots_after)" = 11 ] || fail "$(seen slots_after) slots held after the reset"
    [ "$stopped" = 0 ] || fail "$stopped slots held after the close" ;;
  close-back-22)
    check "$close_s <= 50" "the close took $close_s s"
    [ "$stopped" = 0 ] || fail "$stopped slots held after the close" ;;
  slow-close)
    check "$close_s <= 70" "the close took $close_s s"
    [ "$stopped" = 0 ] || fail "$stopped slots held after the close" ;;
  combo-silence)
    [ "$(seen slots_after_silence)" = 11 ] || fail "$(seen slots_after_silence) slots held after the silence"
    [ "$(seen slots_after_reset)" = 11 ] || fail "$(seen slots_after_reset) slots held after the reset"
    grep -F '"slots-taken","detail":"on-signal' "$log" | tail -1 | grep -qE '0x1017[0-9A-F]([^0-9A-F]|$)' \
      && fail "a Shift slot is still held after the reset"
    [ "$stopped" = 0 ] || fail "$stopped slots held after the close" ;;
esac
echo "PASS: $name"
