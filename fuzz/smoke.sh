#!/usr/bin/env bash
# Runs every fuzz target built in <build-dir> for a bounded time (20 s each, or
# FUZZ_SECONDS) on a copy of its kept corpus and of its regression inputs, so
# the repository is not changed. Fails when a target finds a crash, a leak, a
# hang (10 s for one input), an allocation of a gigabyte or a broken property;
# the input that did it is kept under <build-dir>/fuzz-findings/<target>/.
#   fuzz/smoke.sh build/fuzz
#   FUZZ_SECONDS=600 fuzz/smoke.sh build/fuzz
#   fuzz/smoke.sh --targets      # prints the targets it runs
set -euo pipefail
targets=(settings_file_fuzz parse_number_text_fuzz number_text_fuzz picture_loader_fuzz
  bitmap_info_fuzz)
if [ "${1:-}" = --targets ]; then
  echo "${targets[*]}"
  exit 0
fi
if [ $# -ne 1 ]; then
  echo "usage: $0 <build-dir>" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="${FUZZ_SECONDS:-20}"

# A RAM-backed folder keeps the file targets fast; the settings target makes
# its program folder under TMPDIR.
base="${TMPDIR:-/tmp}"
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
work="$(mktemp -d "$base/tovrel-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT

failed=()
ran=0
for target in "${targets[@]}"; do
  binary="$build/fuzz/$target"
  [ -x "$binary" ] || continue
  ran=$((ran + 1))
  corpus="$work/$target"
  mkdir -p "$corpus" "$work/artifacts/$target"
  for seeds in "$here/corpus/$target" "$here/regressions/$target"; do
    [ -d "$seeds" ] && cp -- "$seeds"/* "$corpus"/ 2>/dev/null || true
  done
  log="$work/$target.log"
  status=0
  TMPDIR="$work" QT_QPA_PLATFORM=offscreen "$binary" "$corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/$target/" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  last="$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed -E 's/^#[0-9]+[[:space:]]+[A-Z]+[[:space:]]+//' || true)"
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    keep="$build/fuzz-findings/$target"
    mkdir -p "$keep"
    cp -- "$work/artifacts/$target"/* "$keep"/ 2>/dev/null || true
    echo "FAIL $target (exit $status); inputs kept in $keep"
    # What broke first, then how the run ended.
    grep -m 1 -A 12 -E '^== broken property|ERROR: [A-Za-z]+Sanitizer|runtime error|ERROR: libFuzzer' \
      "$log" || true
    echo "..."
    grep -v -E '^(#[0-9]+|INFO:)' "$log" | tail -n 12
  else
    echo "ok   $target: ${runs:-?} runs in ${seconds} s; $last"
  fi
done

if [ "$ran" -eq 0 ]; then
  echo "no fuzz targets in $build/fuzz" >&2
  exit 1
fi
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}" >&2
  exit 1
fi
