#!/usr/bin/env bash
# Builds and runs every test. Then, when clang is present, the second stage: the tests again in an
# AddressSanitizer + UndefinedBehaviorSanitizer build (build-sanitize/), and each libFuzzer target
# of tests/fuzz for 30 s over its corpus and the shipped files. Then, when emscripten and Chromium
# are present, the third: the browser build (build-web/) played by touch in headless Chromium.
#   ./test.sh          all stages (what CI runs)
#   ./test.sh --quick  the first stage only, for the edit-build-test loop
set -euo pipefail
cd "$(dirname "$0")"
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac
jobs="$(nproc)"
tools/ensure_deps.sh
tools/check_layers.sh
tools/build.sh
(cd build && ctest --output-on-failure -j "$jobs")
# The whole suite once more in one process, in random order (the seed is printed): no test may
# lean on what another left behind.
shuffle_seed=$(( (RANDOM % 99999) + 1 ))
echo "test.sh: the one-process run shuffles with --gtest_random_seed=$shuffle_seed"
build/verdant_tests --gtest_shuffle --gtest_random_seed="$shuffle_seed" --gtest_brief=1
[ "$quick" = 1 ] && exit 0

# The third stage, run after the second whatever its outcome.
web_stage() {
  if ! command -v emcc >/dev/null || ! command -v chromium >/dev/null || ! command -v node >/dev/null; then
    echo "test.sh: no emscripten, chromium or node; the browser stage is skipped (./web.sh --build installs them)"
    return 0
  fi
  echo "browser stage: building build-web/ (the first build of the libraries takes minutes, then they are cached)"
  local rc=0
  ./web.sh --build || rc=$?
  # 75: something to fetch (a package, the libraries' sources) could not be fetched: no network.
  if [ "$rc" = 75 ]; then
    echo "test.sh: the browser build's packages or sources cannot be fetched here; the browser stage is skipped"
    return 0
  fi
  [ "$rc" = 0 ] || return 1
  if [ ! -d tools/web/node_modules/playwright-core ]; then
    # From npm's cache when it holds the package; a machine without it or a network skips the stage.
    (cd tools/web && { npm ci --offline --no-audit --no-fund --loglevel=error 2>/dev/null ||
                       timeout 120 npm ci --no-audit --no-fund --loglevel=error --fetch-retries=1; }) || {
      echo "test.sh: the browser test's Node package (playwright-core) cannot be installed here; the browser stage is skipped"
      return 0
    }
  fi
  # The test limits each of its waits and itself; this is the last word if Node itself hangs.
  timeout -k 10 600 node tools/web/browser_test.js build-web build-web/browser-test
}

if ! command -v clang++ >/dev/null; then
  echo "test.sh: no clang++; the sanitizer and fuzz stage is skipped"
  web_stage
  exit 0
fi
# -O1 with line tables: readable reports at a fraction of a full debug build's time.
if [ ! -f build-sanitize/CMakeCache.txt ]; then
  cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DVERDANT_SANITIZE=ON -DVERDANT_FUZZ=ON
fi
targets=(save_record_fuzz content_fuzz script_fuzz clip_fuzz journal_fuzz)
# Only what the stage runs (not the benchmark).
cmake --build build-sanitize -j "$jobs" --target verdant verdant_tests "${targets[@]}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-sanitize && ctest --output-on-failure -j "$jobs")

# Each target replays its corpus (every crash it ever found is kept there as a fixture), then
# explores for 30 s. New inputs go to a scratch folder, never into the repository.
seeds=build-sanitize/fuzz-seeds
rm -rf "$seeds" build-sanitize/fuzz-new
mkdir -p "$seeds"/{save_record,content,script,clip,journal}_fuzz build-sanitize/fuzz-new
i=0
export LC_ALL=C  # the glob sorts like the target's list of documents
for doc in assets/data/*.json; do
  # The content target's first byte picks the document, in sorted order like the target's list.
  { printf "\\$(printf '%03o' "$i")"; cat "$doc"; } > "$seeds/content_fuzz/$(basename "$doc")"
  i=$((i + 1))
done
cp assets_src/audio/*.txt "$seeds/clip_fuzz/"
# As many targets at once as there are cores: each still explores for its full 30 s.
fuzz() {
  local target=$1
  mkdir -p "build-sanitize/fuzz-new/$target"
  build-sanitize/"$target" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-sanitize/fuzz-new/$target-" \
    "build-sanitize/fuzz-new/$target" "tests/fuzz/corpus/$target" "$seeds/$target" \
    > "build-sanitize/$target.log" 2>&1
}
pids=()
for target in "${targets[@]}"; do
  echo "fuzzing $target for 30 s"
  fuzz "$target" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
failed=0
for n in "${!targets[@]}"; do
  target=${targets[$n]}
  if ! wait "${pids[$n]}"; then
    tail -n 60 "build-sanitize/$target.log"
    echo "test.sh: $target failed; the input is under build-sanitize/fuzz-new/ (add it to tests/fuzz/corpus/$target)"
    failed=1
  fi
  echo "$target: $(grep -E '^Done [0-9]+ runs' "build-sanitize/$target.log" || echo 'no summary')"
done
web_stage || failed=1
exit "$failed"
