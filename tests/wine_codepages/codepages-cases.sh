#!/usr/bin/env bash
# The program on systems of other languages, through the real Hookfast_*.exe (run from a copy
# of its release folder) beside fsstandin.exe. Wine takes the ANSI code page from the Unix
# locale; each case builds a UTF-8 locale of its language with localedef (once per build
# folder), so file names of every script still reach the disk as they are:
#   codepages-cases.sh CASE
#   names-pl|names-ru|names-el|names-ja|names-zh
#              Polish (1250), Russian (1251), Greek (1253), Japanese (932), Chinese (936):
#              zone files named in the system's script beside look-alikes, the settings
#              remembering one of them in other letter case, in the code page: that one
#              loads, the list is in the system's order, the carrier reaches the simulator in
#              the code page, and the close keeps the choice
#   utf16-ru   Russian: Hookfast.dat and the settings saved as UTF-16 by an editor: the
#              carrier "Адмирал Кузнецов" reaches the simulator whole, the remembered name
#              matches, and the settings stay UTF-16
#   french-ru|french-ja
#              Hookfast_FR.exe on a Russian and a Japanese system: the captions, read through
#              the wide calls, are the edition's texts letter for letter and fit their
#              controls in the font they are drawn with; a screenshot of every tab in $HF_NATIVE_BUILD_DIR/screenshots/codepages/CASE/
#   sounds-ja  Japanese: the program in a folder whose path is 200 characters, longer than
#              the sound device's ANSI calls take in the code page: both sounds open (by
#              their short paths) and are found
# Needs HF_NATIVE_BUILD_DIR and HF_WIN32_BUILD_DIR (set by CTest). Leaves the program's
# folder, the stand-in's log and the client's output in $HF_NATIVE_BUILD_DIR/wine-codepages/CASE/.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../wine/common.sh"
wine_case codepages "${1:-}"

# use_locale NAME: the Unix locale NAME.UTF-8, made with localedef under the build folder.
use_locale() {
  local dir="$HF_NATIVE_BUILD_DIR/locales"
  mkdir -p "$dir"
  (
    flock 8
    [ -d "$dir/$1.UTF-8" ] || localedef -i "$1" -f UTF-8 "$dir/$1.UTF-8" >/dev/null 2>&1 || [ -d "$dir/$1.UTF-8" ]
  ) 8>"$dir/.lock" || fail "localedef could not make $1.UTF-8"
  export LOCPATH="$dir" LANG="$1.UTF-8" LC_ALL="$1.UTF-8"
}

# zone_file CARRIER CODEPAGE: the shipped file's first zone for that carrier, in the code page.
zone_file() {
  awk -v carrier="$1" '/^\[Zone/ { n++ } n == 1 { if (/^CarrierIdent=/) print "CarrierIdent=" carrier "\r"; else print }' \
    "$program/Hookfast.dat" | iconv -f UTF-8 -t "$2"
}

# The texts the program showed in the simulator, decoded from the log.
messages() {
  python3 -c 'import json, sys
for line in open(sys.argv[1], encoding="ascii"):
    record = json.loads(line)
    if "message" in record: print(record["message"])' "$work/standin.jsonl"
}

edition=EN
captions=""
shots=""
program="$work/program"
case "$name" in
  names-pl) locale=pl_PL acp=1250
    files=("łódź.dat" "lodz.dat" "zebra.dat") remembered="ŁÓDŹ.DAT" chosen="łódź.dat"
    order="Hookfast.dat lodz.dat łódź.dat zebra.dat" ;;
  names-ru) locale=ru_RU acp=1251
    files=("арбуз.dat" "Бета.dat" "Елка.dat" "Ёлка.dat" "Чайка.dat" "Ясень.dat")
    remembered="ёЛКА.DAT" chosen="Ёлка.dat"
    order="Hookfast.dat арбуз.dat Бета.dat Елка.dat Ёлка.dat Чайка.dat Ясень.dat" ;;
  names-el) locale=el_GR acp=1253
    files=("άλφα.dat" "όλφα.dat") remembered="ΌΛΦΑ.DAT" chosen="όλφα.dat"
    order="Hookfast.dat άλφα.dat όλφα.dat" ;;
  names-ja) locale=ja_JP acp=932
    files=("カガ.dat" "ニヌ.dat") remembered="ニヌ.DAT" chosen="ニヌ.dat" order="Hookfast.dat カガ.dat ニヌ.dat" ;;
  names-zh) locale=zh_CN acp=936
    files=("辽宁.dat" "辽宇.dat") remembered="辽宇.DAT" chosen="辽宇.dat" order="Hookfast.dat 辽宁.dat 辽宇.dat" ;;
  utf16-ru) locale=ru_RU acp=1251 ;;
  french-ru|french-ja)
    edition=FR
    case "$name" in french-ru) locale=ru_RU acp=1251 ;; *) locale=ja_JP acp=932 ;; esac
    # Controls and the keys of the texts they show, in the edition's table.
    pairs="chkbxShowDisableReminders:ShowDisabledReminders lblCatchCheckStatusLabel:CatchCheckingCaption
           chkbxCatSmoke:CatSmoke chkbxShowCablesActiveMsg:ShowTrappingActiveMsg
           chkbxSpecialSoundHandling:SpecialSoundHandling lblTimingResolution:TimingGranularityCaption
           chkbxOpsSounds:OpsSounds"
    captions=$(for pair in $pairs; do echo "${pair%%:*}"; done)
    shots="$HF_NATIVE_BUILD_DIR/screenshots/codepages/$name" ;;
  sounds-ja) locale=ja_JP acp=932 ;;
  *) echo "usage: $0 names-pl|names-ru|names-el|names-ja|names-zh|utf16-ru|french-ru|french-ja|sounds-ja" >&2
     exit 2 ;;
esac
use_locale "$locale"
export HF_EDITION=$edition HF_CAPTIONS=$captions HF_SHOTS=$shots

rm -rf "$work"
mkdir -p "$work"
if [ "$name" = sounds-ja ]; then
  # A folder of Japanese letters that makes the path 200 characters long (each a double byte
  # in the code page), in parts a Linux file name can hold.
  base=$(winpath "$work")
  letters=$((200 - ${#base} - 1))
  [ "$letters" -gt 60 ] || fail "the work folder's path is too long for the case: $base"
  program="$work"
  while [ "$letters" -gt 0 ]; do
    part=$((letters > 60 ? 60 : letters))
    program="$program/$(printf 'サ%.0s' $(seq "$part"))"
    letters=$((letters - part - 1))
  done
fi
copy_release "$edition" "$program" || fail "no program to test"
ini="$program/Hookfast.INI"
case "$name" in
  names-*)
    for file in "${files[@]}"; do zone_file "${file%.dat}" "CP$acp" >"$program/$file" || fail "cannot write $file"; done
    printf '[General]\r\nLastDatFileUsed=%s\r\n' "$(printf %s "$remembered" | iconv -t "CP$acp")" >"$ini" ;;
  utf16-ru)
    carrier="Адмирал Кузнецов"
    zone_file "$carrier" UTF-8 | iconv -f UTF-8 -t UTF-16 >"$work/Hookfast.dat" && mv "$work/Hookfast.dat" "$program/"
    printf '[General]\r\nLastDatFileUsed=HOOKFAST.DAT\r\n' | iconv -t UTF-16 >"$ini" ;;
  sounds-ja)
    printf '[General]\r\nLastDatFileUsed=Hookfast.dat\r\n' >"$ini" ;;
esac

"$run" --log "$work/standin.jsonl" --out "$work/client.out" --timeout 240 --standin \
  -- "$here/codepages-client.sh" "$name" "$work" "$program" >/dev/null
rc=$?
cat "$work/client.out"
[ "$rc" -eq 0 ] || fail "client exit status $rc"
[ "$(seen acp)" = "$acp" ] || fail "Wine's ANSI code page is \"$(seen acp)\", not $acp"

case "$name" in
  names-*)
    [ "$(seen dat)" = "$chosen" ] || fail "the remembered $remembered chose \"$(seen dat)\", not $chosen"
    [ "$(seen item | tr '\n' ' ')" = "$order " ] || fail "the list is \"$(seen item | tr '\n' ' ')\", not \"$order\""
    # The announcement names the carrier, as the system's code page writes it.
    messages | grep -F "\"${chosen%.dat}\"" >/dev/null || fail "no message names ${chosen%.dat}: $(messages | tr '\n' '|')"
    saved=$(sed -n 's/^LastDatFileUsed=//p' "$ini" | tr -d '\r' | iconv -f "CP$acp" -t UTF-8)
    [ "$saved" = "$chosen" ] || fail "the close saved LastDatFileUsed=$saved, not $chosen"
    echo "$(seen item | tr '\n' ' '): $remembered loaded $chosen and kept it" ;;
  utf16-ru)
    [ "$(seen dat)" = Hookfast.dat ] || fail "HOOKFAST.DAT chose \"$(seen dat)\""
    messages | grep -F "\"$carrier\"" >/dev/null || fail "no message names $carrier: $(messages | tr '\n' '|')"
    [ "$(head -c 2 "$ini" | od -An -tx1 | tr -d ' ')" = fffe ] || fail "the settings are no longer UTF-16"
    iconv -f UTF-16 -t UTF-8 "$ini" | tr -d '\r' | grep -x >/dev/null 'LastDatFileUsed=Hookfast.dat' \
      || fail "the settings lack LastDatFileUsed=Hookfast.dat: $(iconv -f UTF-16 -t UTF-8 "$ini")"
    iconv -f UTF-16 -t UTF-8 "$ini" | tr -d '\r' | grep -x >/dev/null 'LastLeft=300' || fail "the close saved no settings"
    echo "\"$carrier\" reached the simulator; the settings stayed UTF-16" ;;
  french-*)
    table="$here/../../lang/HFastResourceStrings_FR.cpp"
    text_of() { sed -n "s/^const std::string_view $1 = \"\(.*\)\";\$/\1/p" "$table" | sed 's/\\"/"/g'; }
    checked=0
    for pair in $pairs; do
      control=${pair%%:*} expected=$(text_of "${pair#*:}")
      [ -n "$expected" ] || fail "no text ${pair#*:} in $table"
      shown=$(sed -n "s/^caption $control=//p" "$work/client.out")
      [ "$shown" = "$expected" ] || fail "$control shows \"$shown\", not \"$expected\""
      checked=$((checked + 1))
    done
    [ -z "$(seen layout)" ] || fail "texts that do not fit: $(seen layout)"
    [ "$(seen layout_measured)" -gt 50 ] 2>/dev/null || fail "hflayout measured \"$(seen layout_measured)\" texts"
    for file in flight-status fuel-transfers options keystrokes; do
      [ -s "$shots/main-$file.png" ] || fail "no screenshot main-$file.png"
    done
    echo "$checked captions shown letter for letter, $(seen layout_measured) texts fit; screenshots in $shots" ;;
  sounds-ja)
    [ "$(seen other_status)" = "Sound files found" ] || fail "lblOtherStatus: $(seen other_status)"
    bytes=$(printf %s "$(winpath "$program")" | iconv -t CP932 | wc -c)
    [ "$bytes" -gt 260 ] || fail "the folder is only $bytes bytes in the code page"
    opens=$(awk '/mciSendCommandW \(/ { open = /MCI_OPEN/ } /mciSendCommandW => / && open { print $NF; open = 0 }' \
            "$work/trace.txt")
    [ "$(grep -c . <<<"$opens")" -ge 2 ] || fail "$(grep -c . <<<"$opens") sound opens traced, wanted 2"
    if grep -qv '^00000000$' <<<"$opens"; then fail "a sound failed to open: $(tr '\n' ' ' <<<"$opens")"; fi
    # The device got the short forms (Wine's "XXXX~NNN" names), not the long path.
    short=$(grep -a 'MCI_Open lpstrElementName=' "$work/trace.txt" | grep -c '~')
    [ "$short" -ge 2 ] || fail "the device was handed $short short paths, wanted 2"
    echo "a folder of $(printf %s "$(winpath "$program")" | wc -m) characters, $bytes bytes in code page 932: both sounds found and opened" ;;
esac
echo "PASS: $name"
