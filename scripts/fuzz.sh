#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang and runs each for a bounded time from its
# seeds, keeping what it finds in build/fuzz/corpus-<target>. Fails on the first crash, hang,
# sanitizer report or broken promise (the input is left as build/fuzz/crash-*).
# Usage: scripts/fuzz.sh [seconds per target, default 20] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_httphead fuzz_websocketframes fuzz_remoteprotocol fuzz_displayfeed fuzz_settingsfile)

cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j 2 --target "${targets[@]}"
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    seeds=fuzz/corpus-$name
    extra=()
    if [ "$target" = fuzz_settingsfile ]; then
        seeds=fuzz/corpus
        extra=(-dict=fuzz/settingsfile.dict)
    fi
    mkdir -p "build/fuzz/corpus-$name"
    echo "== $target: ${seconds} s =="
    log=build/fuzz/$target.log
    # A RAM disk for the settings file's saves, where there is one.
    tmp=${TMPDIR:-/tmp}
    [ -w /dev/shm ] && tmp=/dev/shm
    status=0
    TMPDIR=$tmp "build/fuzz/$target" "${extra[@]}" -artifact_prefix=build/fuzz/ -max_len=8192 -timeout=10 \
        -max_total_time="$seconds" -print_final_stats=1 "build/fuzz/corpus-$name" "$seeds" >"$log" 2>&1 || status=$?
    grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|stat::new_units_added|==[0-9]+==|broken promise|SUMMARY)' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        echo "$target found a fault (exit $status); the input is in build/fuzz/" >&2
        exit 1
    fi
done
