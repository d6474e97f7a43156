#!/usr/bin/env bash
# Runs inside run-wine.sh:  codepages-client.sh CASE WORKDIR PROGRAMDIR
# Reports the ANSI code page Wine gives its programs, starts the program from PROGRAMDIR
# (its multimedia calls traced into WORKDIR/trace.txt), waits until it has shown its start in
# the simulator, reads the zone-file list and the sound status, the captions of the controls
# named in HF_CAPTIONS (read wide, in UTF-8), checks the layout and takes a screenshot of
# every tab into HF_SHOTS when set, and closes it: the close must save without an error box.
# Prints what it saw as name=value lines.
set -uo pipefail
name=$1
work=$2
program=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../wine/program-client.sh"
fail() { echo "FAIL ($name): $*"; inspect close >/dev/null 2>&1; exit 1; }

echo "acp=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP 2>/dev/null |
            tr -d '\r' | sed -n 's/^ *ACP *REG_SZ *//p')"

WINEDEBUG=+mci start_program "$program" "$work/trace.txt"
inspect --wait 60 wait-text cmbDatFile . >/dev/null || fail "no zone file chosen: $(inspect text lblConnectionInfo)"
log_holds '"message":' 1 120 || fail "the start showed no message in the simulator"
echo "dat=$(inspect text cmbDatFile)"
inspect items cmbDatFile | sed 's/^/item=/'
echo "connection=$(inspect text lblConnectionInfo)"
echo "other_status=$(inspect text lblOtherStatus)"
echo "title=$(inspect text FormMain)"
for control in ${HF_CAPTIONS:-}; do
  echo "caption $control=$(inspect text "$control")"
done

if [ -n "${HF_SHOTS:-}" ]; then
  mkdir -p "$HF_SHOTS"
  # Every text fits its control in the font it is drawn with (hflayout, tools/layout).
  timeout 60 wine "$HF_WIN32_BUILD_DIR/tools/layout/hflayout.exe" check 2>/dev/null | tr -d '\r' >"$work/layout.check"
  grep '^PROBLEM' "$work/layout.check" | sed 's/^/layout=/'
  echo "layout_measured=$(sed -n 's/.* \([0-9]*\) texts measured.*/\1/p' "$work/layout.check")"
  sheets=(tabFlightStatus tbsFueling tabParameters tbsKeyStrokes)
  files=(flight-status fuel-transfers options keystrokes)
  for i in 0 1 2 3; do
    inspect click "${sheets[$i]}" >/dev/null || fail "cannot show ${sheets[$i]}"
    wait_for 20 test "$(inspect page pgMain)" = "${sheets[$i]}" || fail "${sheets[$i]} did not show"
    read -r x y w h < <(inspect client-rect)
    settled_shot "$HF_SHOTS/main-${files[$i]}.png" "$x" "$y" "$w" "$h" || fail "no screenshot of ${sheets[$i]}"
  done
  inspect click tabFlightStatus >/dev/null
  inspect click btnToolbar >/dev/null || fail "cannot open the toolbar"
  wait_for 20 test "$(inspect visible frmToolbar)" = 1 || fail "the toolbar did not show"
  read -r x y w h < <(inspect rect frmToolbar)
  settled_shot "$HF_SHOTS/toolbar.png" "$x" "$y" "$w" "$h" || fail "no screenshot of the toolbar"
  inspect click btnToolbarToggle >/dev/null
  wait_for 20 test "$(inspect visible FormMain)" = 1 || fail "the main window did not come back"
fi

close_program_watching_errors
