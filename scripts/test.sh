#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Zalvar and runs the whole test suite:
# the optimised build, the headless libraries again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short bounded run of the file-reader fuzzers
# (the sanitizer run comes last, so its summary closes the output).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/setup.sh

# Window tests need no display.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

echo "== optimised build and tests"
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$jobs"

# The package of the build just tested (scripts/package.sh makes the one to ship from
# a build of its own): its control data, files, and the programs run from it.
echo "== Debian package (cpack) and its checks"
rm -f build/zalvar_*.deb
(cd build && cpack -G DEB >/dev/null)
bash scripts/check_package.sh build/zalvar_*.deb

if [ -f fuzz/CMakeLists.txt ]; then
  echo "== fuzzers (bounded run)"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZALVAR_WERROR=ON -DZALVAR_FUZZ=ON -DZALVAR_BUILD_APP=OFF -DZALVAR_BUILD_BENCH=OFF -DZALVAR_BUILD_TESTS=OFF
  cmake --build build-fuzz -j "$jobs"
  for target in build-fuzz/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target" _fuzz)
    corpus=$(mktemp -d)
    cp -r "fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
    "$target" "$corpus" -max_total_time=30 -print_final_stats=0 2>&1 | tail -n 3
  done
fi


echo "== sanitizers (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZALVAR_SANITIZE=ON -DZALVAR_WERROR=ON \
  -DZALVAR_BUILD_APP=OFF -DZALVAR_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
