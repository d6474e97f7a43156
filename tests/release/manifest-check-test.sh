#!/usr/bin/env bash
# The manifest check's own test: small programs built here with the program's manifest, with
# none, and with manifests that miss the point each in one way, must each pass or be refused
# by manifest-check.py as the table says. Needs HF_NATIVE_BUILD_DIR (set by CTest).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/verdicts.sh"
verdicts_work release-manifest-check
prefix=i686-w64-mingw32
shipped="$here/../../ui/win32/Hookfast.manifest"

printf 'int main(void) { return 0; }\n' >program.c
# program NAME [MANIFEST [ID]]: NAME.exe, with MANIFEST as its resource 24 ID (1).
program() {
  local objects=()
  if [ -n "${2:-}" ]; then
    cp "$2" "$1.manifest"
    printf '%s 24 "%s.manifest"\n' "${3:-1}" "$1" >"$1.rc"
    "$prefix-windres" "$1.rc" -O coff -o "$1.res.o" || fail "windres cannot compile $1.rc"
    objects=("$1.res.o")
  fi
  "$prefix-gcc-win32" -o "$1.exe" program.c "${objects[@]}" || fail "cannot build $1"
}
sed 's/>true</>false</' "$shipped" >unaware.xml
sed 's|</assembly>|  <dependency><dependentAssembly><assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="x86" publicKeyToken="6595b64144ccf1df" language="*"/></dependentAssembly></dependency>\n</assembly>|' \
  "$shipped" >controls6.xml
sed 's|SMI/2005/WindowsSettings|SMI/2016/WindowsSettings|' "$shipped" >namespace.xml
head -c 200 "$shipped" >broken.xml
program shipped "$shipped"
program none
program unaware unaware.xml
program controls6 controls6.xml
program namespace namespace.xml
program broken broken.xml
program id2 "$shipped" 2

# program | what the check must say (empty: it must pass)
expect_verdicts "$here/manifest-check.py" <<'CASES' || exit 1
shipped.exe|
none.exe|expected exactly id 1
unaware.exe|no single <dpiAware>true</dpiAware>
controls6.exe|asks for other assemblies
namespace.exe|no single <dpiAware>true</dpiAware>
broken.exe|no well-formed XML
id2.exe|expected exactly id 1
CASES
echo "PASS: the program's manifest passed, every fault refused"
