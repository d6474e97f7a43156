# Sourced by the release checks' own tests.

# verdicts_work NAME: makes $HF_NATIVE_BUILD_DIR/NAME a fresh folder and the current one (the
# test's programs and the check's outputs go there); defines fail MESSAGE.
verdicts_work() {
  fail() { echo "FAIL: $*" >&2; exit 1; }
  rm -rf "${HF_NATIVE_BUILD_DIR:?}/$1" && mkdir -p "$HF_NATIVE_BUILD_DIR/$1" && cd "$HF_NATIVE_BUILD_DIR/$1" ||
    fail "no work folder $HF_NATIVE_BUILD_DIR/$1"
}

# expect_verdicts CHECK [MORE-ARGUMENTS...]: runs CHECK once for each line of the input,
# "ARGUMENT|...|TEXT": CHECK ARGUMENT... MORE-ARGUMENTS... must fail and say TEXT on its error
# output, or pass where TEXT is empty. Prints what each did (its output in FIRST-ARGUMENT.out
# and .err); status 1 when any went otherwise.
expect_verdicts() {
  local check=$1 line says arguments status failed=0
  shift
  while IFS= read -r line; do
    says=${line##*|}
    IFS='|' read -r -a arguments <<<"${line%|*}"
    "$check" "${arguments[@]}" "$@" >"${arguments[0]}.out" 2>"${arguments[0]}.err"
    status=$?
    if [ -z "$says" ]; then
      [ "$status" -eq 0 ] || { echo "FAIL: ${arguments[0]}: $(cat "${arguments[0]}.err")"; failed=1; }
    elif [ "$status" -eq 0 ] || ! grep -qF -- "$says" "${arguments[0]}.err"; then
      echo "FAIL: ${arguments[0]} (status $status) did not report: $says"; cat "${arguments[0]}.err"; failed=1
    else
      echo "refused ${arguments[0]}: $says"
    fi
  done
  return "$failed"
}
