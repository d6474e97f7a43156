#!/usr/bin/env bash
# Runs inside run-wine.sh:  pause-client.sh CASE WORKDIR
# Starts Hookfast_EN.exe from WORKDIR/program, lets the scenario go on once the program
# operates, and sets off the stand-in's stall (the signal of its --stall-when) at the moment
# of the case (pause-cases.sh). Meanwhile it asks the main window for a check box's state
# every 0.2 s, which waits while the window is frozen. Prints what it saw as name=value
# lines; the times are the client's clock in ms.
set -uo pipefail
name=$1
work=$2
source "$(dirname "$0")/../wine/program-client.sh"
pings="$work/pings.txt"
fail() { echo "FAIL ($name): $*"; : >"$pings.stop"; inspect close >/dev/null 2>&1; exit 1; }
wall_ms() { date +%s%3N; }
signal() { : >"$HF_SIGNAL_DIR/$1"; }
# What the stand-in's slots hold now, in its log.
slots_now() {
  local before
  before=$(grep -c '"slots-taken","detail":"on-signal' "$HF_STANDIN_LOG")
  signal slots
  log_holds '"slots-taken","detail":"on-signal' $((before + 1)) 10 || fail "the stand-in did not list its slots"
  grep -F '"slots-taken","detail":"on-signal' "$HF_STANDIN_LOG" | tail -1 | sed -nE 's/.*on-signal ([0-9]+).*/\1/p'
}
# Each ping: how long the window took to answer (ms), with the wall time it began.
watch_window() {
  while [ ! -e "$pings.stop" ]; do
    local start end
    start=$(wall_ms)
    inspect_quiet=1 inspect checked chkbxShowDisableReminders >/dev/null
    end=$(wall_ms)
    echo "$start $((end - start))" >>"$pings"
    sleep 0.2
  done
}
close_and_time() {
  echo "close_wall_ms=$(wall_ms)"
  inspect close >/dev/null
  inspect --wait 120 gone >/dev/null && echo "gone_wall_ms=$(wall_ms)"
  wait "$hf_program"
  local rc=$?
  echo "end_wall_ms=$(wall_ms)"
  echo "exit_status=$rc"
}

rm -f "$pings" "$pings.stop"
start_program "$work/program"
inspect --wait 60 wait-text lblNumOfCarriersLoaded "# of cable zones" >/dev/null \
  || fail "no zones loaded: $(inspect text lblConnectionInfo)"
log_holds '"message":' 1 120 || fail "the program's start showed no message in 120 s"
signal ready
watch_window &
watcher=$!
echo "slots_before=$(slots_now)"

case "$name" in
  gates-pause-25)
    # The approach, then the stall: the gate's next five-value read begins the pause.
    log_holds '"event":"approach"' 1 60 || fail "no approach"
    signal pause
    log_holds '"event":"pause-end"' 1 90 || fail "the pause did not end"
    log_after '"event":"pause-end"' '"message":"Hookfast enabled"' 1 90 \
      || fail "the program did not start again after the pause"
    # Operating again: the gate and the poll are back.
    log_after '"message":"Hookfast enabled"' '"offset":"0x32FE"' 3 30 || fail "no poll after the reset"
    echo "connection=$(inspect text lblConnectionInfo)"
    echo "slots_after=$(slots_now)"
    close_and_time ;;
  close-back-22)
    signal pause
    log_holds '"event":"pause"' 1 10 || fail "the stand-in did not pause"
    close_and_time ;;
  slow-close)
    signal slow
    log_holds '"event":"timed-out-try"' 1 10 || fail "the stand-in is not slow"
    close_and_time ;;
  combo-silence)
    inspect click tabParameters >/dev/null || fail "no options tab"
    signal pause
    echo "click_wall_ms=$(wall_ms)"
    inspect click 'rdgrpCtrlKeys.Items[1]' >/dev/null || fail "the key choice refused the click"
    echo "clicked_wall_ms=$(wall_ms)"
    log_holds '"event":"pause"' 1 10 || fail "the stand-in did not pause"
    log_holds '"event":"pause-end"' 1 90 || fail "the pause did not end"
    echo "slots_after_silence=$(slots_now)"
    inspect click btnReset >/dev/null || fail "the reset button refused the click"
    log_after '"event":"pause-end"' '"message":"Hookfast enabled"' 1 60 || fail "the reset did not start"
    echo "slots_after_reset=$(slots_now)"
    grep -F '"slots-taken","detail":"on-signal' "$HF_STANDIN_LOG" | tail -1 | sed 's/^/held: /'
    signal press
    log_after '"event":"hotkey"' '"message":"[^"]*TRAPPING' 1 30 || fail "Shift+Ctrl+F8 showed no status line"
    close_and_time ;;
esac
: >"$pings.stop"
wait "$watcher"
