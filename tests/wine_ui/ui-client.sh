#!/usr/bin/env bash
# Runs inside run-wine.sh (Wine prefix, X display and stand-in ready):
#   ui-client.sh CASE WORKDIR
# starts Hookfast_<HF_EDITION>.exe (default EN) from WORKDIR/program, checks its main window from another process,
# saves a screenshot as WORKDIR/main-window.png, closes the window and waits for the program
# to end by itself.
set -uo pipefail
source "$(dirname "$0")/../wine/program-client.sh"
client_case "$1" "$2"

start_program "$work/program"

case "$name" in
  handshake) expected="FSX connection status : Okay,  FSUIPC Ver : 3.999" ;;
  no-server) expected="FSUIPC/WideClient not currently available -- Is FS running?" ;;
  edition) expected=$HF_EXPECTED_CONNECTION ;;
esac
if [ "$name" = edition ]; then
  label=""
  connection_is() { label=$(inspect text lblConnectionInfo); [ "$label" = "$expected" ]; }
  wait_for 60 connection_is
else
  label=$(inspect --wait 60 wait-text lblConnectionInfo "$expected") || fail "lblConnectionInfo: $label"
fi
[ "$label" = "$expected" ] || fail "lblConnectionInfo is \"$label\""
inspect list >"$work/controls.txt"

# The state a start leaves: operating after the handshake, not operating without a server.
state=$(awk -F'\t' '$3 == "pgMain" || $3 == "cmbDatFile" || $3 == "btnManualDisable" { print $3 "=" $5 }' \
          "$work/controls.txt" | sort | tr '\n' ' ')
case "$name" in
  handshake|edition) want="btnManualDisable=1 cmbDatFile=1 pgMain=1 " ;;
  no-server) want="btnManualDisable=0 cmbDatFile=0 pgMain=0 " ;;
esac
[ "$state" = "$want" ] || fail "enabled states: $state"
sounds=$(inspect text lblOtherStatus)
[ -n "$sounds" ] || fail "no sound status"

if [ "$name" != no-server ]; then
  # The start's message reaches the stand-in once the first exchanges are done.
  log_holds '"message":"Hookfast enabled"' 1 10
fi
read -r x y w h < <(inspect client-rect)
settled_shot "$work/main-window.png" "$x" "$y" "$w" "$h" || fail "no settled screenshot of the main window"

close_program
echo "closed cleanly"
