#!/usr/bin/env bash
# Grows the kept corpora: runs the fuzz targets built in <build-dir> two at a
# time (LONG_JOBS), each for <seconds> or until LONG_RUNS inputs, starting from
# its kept corpus and regression inputs; then merges what each run found with
# the kept corpus and minimises the whole back into fuzz/corpus/<target>/ with
# libFuzzer's -merge=1, which keeps every feature the kept inputs reach. Prints
# runs, coverage (cov, ft) and the corpus size before and after per target. The
# hand-made seeds (files not named by libFuzzer's 40-digit hash) stay as they
# are; only the found inputs are minimised. With 0 seconds it only merges. An
# input that breaks something is kept under <build-dir>/fuzz-findings/<target>/
# and the script fails. The run corpora stay in <build-dir>/fuzz-long/, so a
# later run goes on from there.
#   fuzz/long.sh build/fuzz 3600
#   LONG_RUNS=20000000 fuzz/long.sh build/fuzz 86400 bitmap_info_fuzz
set -euo pipefail

# The whole script is one function, read before it runs, so that editing the
# file during a long run does not change the run.
main() {
if [ $# -lt 2 ]; then
  echo "usage: $0 <build-dir> <seconds-per-target> [target...]" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
jobs="${LONG_JOBS:-2}"
runs="${LONG_RUNS:--1}"
# Small inputs keep the kept corpora small; every format here fits in this.
max_len="${LONG_MAX_LEN:-4096}"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  read -r -a targets <<<"$(bash "$here/smoke.sh" --targets)"
fi

long="$build/fuzz-long"
mkdir -p "$long"
# A RAM-backed folder keeps the file targets fast.
tmp_base="${TMPDIR:-/tmp}"
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp_base=/dev/shm
tmp="$(mktemp -d "$tmp_base/tovrel-long.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT

# Files in a folder, or 0 when there is none.
count() { find "$1" -maxdepth 1 -type f 2>/dev/null | wc -l; }

# The last "cov: N ft: M" a libFuzzer log printed.
coverage() { grep -oE 'cov: [0-9]+ ft: [0-9]+' "$1" | tail -n 1 || true; }

run() {
  local target="$1" binary="$build/fuzz/$1" dir="$long/$1"
  mkdir -p "$dir/corpus" "$dir/artifacts" "$tmp/$1"
  for seeds in "$here/corpus/$target" "$here/regressions/$target"; do
    [ -d "$seeds" ] && cp -n -- "$seeds"/* "$dir/corpus"/ 2>/dev/null || true
  done
  [ "$seconds" -gt 0 ] || return 0
  TMPDIR="$tmp/$target" QT_QPA_PLATFORM=offscreen "$binary" "$dir/corpus" \
    -max_total_time="$seconds" -runs="$runs" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" >"$dir/run.log" 2>&1
}

# Runs the targets, at most $jobs at once; a target's exit status goes to its folder.
for target in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/$target" ]; then
    echo "no $build/fuzz/$target" >&2
    exit 1
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  [ "$seconds" -gt 0 ] && echo "running $target for ${seconds} s"
  (
    status=0
    run "$target" || status=$?
    echo "$status" >"$long/$target/status"
  ) &
done
wait

failed=()
for target in "${targets[@]}"; do
  dir="$long/$target"
  binary="$build/fuzz/$target"
  kept="$here/corpus/$target"
  log="$dir/run.log"
  done_runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" 2>/dev/null)"
  before="$(count "$kept")"
  if [ "$(cat "$dir/status")" -ne 0 ]; then
    failed+=("$target")
    keep="$build/fuzz-findings/$target"
    mkdir -p "$keep"
    cp -- "$dir/artifacts"/* "$keep"/ 2>/dev/null || true
    echo "FAIL $target after ${done_runs:-?} runs; inputs kept in $keep"
    grep -m 1 -A 12 -E '^== broken property|ERROR: [A-Za-z]+Sanitizer|runtime error|ERROR: libFuzzer' \
      "$log" || true
    continue
  fi

  # Minimise the kept inputs and the run's into a fresh folder, then check that
  # it reaches at least the features the kept corpus did before replacing it.
  merged="$dir/merged"
  rm -rf "$merged"
  mkdir -p "$merged"
  find "$kept" -maxdepth 1 -type f ! -regex '.*/[0-9a-f]\{40\}' -exec cp -- {} "$merged"/ \;
  TMPDIR="$tmp/$target" QT_QPA_PLATFORM=offscreen "$binary" -merge=1 -max_len="$max_len" \
    -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 "$merged" "$kept" "$dir/corpus" \
    >"$dir/merge.log" 2>&1
  replay() {
    TMPDIR="$tmp/$target" QT_QPA_PLATFORM=offscreen "$binary" -runs=0 -max_len="$max_len" "$1" \
      >"$dir/replay.log" 2>&1
    grep -oE 'INITED cov: [0-9]+ ft: [0-9]+' "$dir/replay.log" | sed 's/INITED //'
  }
  old="$(replay "$kept")"
  new="$(replay "$merged")"
  if [ "${new##* }" -lt "${old##* }" ]; then
    echo "FAIL $target: the merged corpus reaches $new, the kept one $old" >&2
    failed+=("$target")
    continue
  fi
  rm -rf "$kept"
  mkdir -p "$kept"
  cp -- "$merged"/* "$kept"/
  echo "ok   $target: ${done_runs:-?} runs, at the end $(coverage "$log");" \
    "kept corpus $before files ($old) -> $(count "$kept") files ($new)"
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}" >&2
  exit 1
fi
}

main "$@"
exit
