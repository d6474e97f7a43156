#!/usr/bin/env bash
# Proves by inspection that the shipped programs' own code computes with SSE2:
#   sse2-check.sh
# For each edition it disassembles the objects and archives the cross build made from our
# sources and linked into Hookfast_<EDITION>.exe (from the program's link lists; the MinGW
# runtime, libgcc and libstdc++ are not ours and come in as -l libraries), and fails on any
# x87 arithmetic or comparison: those keep 80-bit intermediates, and a comparison of two
# distances can then go the other way than in the native build. x87 loads and stores stay
# allowed (the 32-bit calling convention returns a double on the x87 stack), and so do fabs
# and fchs: GCC takes them for std::abs and negation between a double load and store, and
# they only set the sign bit, which rounds nothing.
# Before that it proves itself on two small objects built here, one with x87 arithmetic (it
# must be refused) and one with SSE2 (it must pass).
# Needs HF_WIN32_BUILD_DIR (the 32-bit cross build) and HF_NATIVE_BUILD_DIR (set by CTest).
set -uo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
objdump=i686-w64-mingw32-objdump
work="$HF_NATIVE_BUILD_DIR/release-sse2"
rm -rf "$work"
mkdir -p "$work"

# x87 FILE...: "function: mnemonic" for every x87 arithmetic or comparison instruction;
# then, on the last line, "sse2 N": the number of SSE2 scalar double instructions seen.
x87() {
  "$objdump" -d --no-show-raw-insn "$@" | awk '
    BEGIN {
      n = split("fadd faddp fiadd fsub fsubp fsubr fsubrp fisub fisubr fmul fmulp fimul " \
                "fdiv fdivp fdivr fdivrp fidiv fidivr fsqrt fprem fprem1 frndint fscale fxtract " \
                "fcom fcomp fcompp fucom fucomp fucompp fcomi fcomip fucomi fucomip " \
                "ficom ficomp ftst fxam fsin fcos fsincos fptan fpatan f2xm1 fyl2x fyl2xp1", list, " ")
      for (i = 1; i <= n; i++) arith[list[i]] = 1
    }
    /^[0-9a-f]+ <.*>:$/ { fn = $2; next }
    /^ *[0-9a-f]+:\t/ {
      split($0, field, "\t"); split(field[2], word, " "); m = word[1]
      # AT&T names carry the operand size: fadds, faddl, fiaddl.
      if ((m in arith) || (m ~ /[sl]$/ && substr(m, 1, length(m) - 1) in arith)) print fn ": " m
      if (m ~ /^(add|sub|mul|div|sqrt|min|max|u?comi)sd$/) sse2++
    }
    END { print "sse2 " sse2 + 0 }'
}

# The check proves itself: the same source with x87 and with SSE2 arithmetic.
cat >"$work/probe.c" <<'C'
double nearer(double a, double b, double c) { return (a - b) * (a - b) < c ? a * 0.5 : b / 3.0; }
C
cc=i686-w64-mingw32-gcc-win32
"$cc" -O2 -mfpmath=387 -c -o "$work/x87.o" "$work/probe.c" &&
  "$cc" -O2 -msse2 -mfpmath=sse -c -o "$work/sse2.o" "$work/probe.c" || fail "cannot build the probes"
[ "$(x87 "$work/x87.o" | grep -c ': f')" -gt 0 ] || fail "the check sees no x87 arithmetic in an x87 build"
[ "$(x87 "$work/sse2.o")" = "sse2 0" ] && fail "the check sees no SSE2 arithmetic in an SSE2 build"
[ "$(x87 "$work/sse2.o" | grep -c ': f')" -eq 0 ] || fail "the check refuses an SSE2 build: $(x87 "$work/sse2.o")"

for edition in EN NL FR; do
  dir="$HF_WIN32_BUILD_DIR/ui"
  lists=("$dir/CMakeFiles/Hookfast_$edition.dir/objects1" "$dir/CMakeFiles/Hookfast_$edition.dir/linkLibs.rsp")
  files=()
  for token in $(cat "${lists[@]}" 2>/dev/null); do
    case "$token" in *.obj|*.a) ;; *) continue ;; esac
    [ -f "$dir/$token" ] || fail "$edition: $token, named in the link lists, is not in $dir"
    files+=("$dir/$token")
  done
  [ ${#files[@]} -ge 2 ] || fail "$edition: no objects of ours in the link lists of $dir"
  found=$(x87 "${files[@]}") || fail "$edition: $objdump cannot disassemble the objects"
  echo "$found" >"$work/$edition.txt"
  sse2=$(tail -1 <<<"$found" | cut -d' ' -f2)
  bad=$(sed '$d' <<<"$found")
  [ -z "$bad" ] || fail "$edition: x87 arithmetic in our code ($(wc -l <<<"$bad") instructions):"$'\n'"$(sort <<<"$bad" | uniq -c | head -20)"
  [ "$sse2" -gt 0 ] || fail "$edition: no SSE2 arithmetic either: was anything disassembled?"
  echo "PASS: Hookfast_$edition.exe: ${#files[@]} objects and archives of ours, $sse2 SSE2 double instructions, no x87 arithmetic"
done
