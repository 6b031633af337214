#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Zalvar and runs the whole test suite:
# the optimised build, a short bounded run of the file-reader fuzzers, and every
# test again, the window's included, under AddressSanitizer and
# UndefinedBehaviorSanitizer (that run comes last, so its summary closes the output).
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
  # Each fuzzer works on a copy of its seeds and writes its log and any crash file
  # into a temporary folder: the seeds in the repository stay as they are, and a
  # failure leaves its whole output and the input that caused it to look at.
  fuzz_tmp=$(mktemp -d)
  fuzz_failed=()
  for target in build-fuzz/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target" _fuzz)
    mkdir -p "$fuzz_tmp/$name/corpus" "$fuzz_tmp/$name/crashes"
    cp -r "fuzz/corpus/$name/." "$fuzz_tmp/$name/corpus/" 2>/dev/null || true
    log="$fuzz_tmp/$name/output.log"
    echo "-- $name"
    if "$target" "$fuzz_tmp/$name/corpus" -max_total_time=30 -print_final_stats=0 \
      -artifact_prefix="$fuzz_tmp/$name/crashes/" >"$log" 2>&1; then
      tail -n 3 "$log"
    else
      cat "$log"
      echo "-- $name FAILED; its output and crash files are in $fuzz_tmp/$name"
      fuzz_failed+=("$name")
    fi
  done
  if [ ${#fuzz_failed[@]} -gt 0 ]; then
    echo "== fuzzers failed: ${fuzz_failed[*]}"
    exit 1
  fi
  rm -rf "$fuzz_tmp"
fi


echo "== sanitizers (AddressSanitizer + UndefinedBehaviorSanitizer)"
# Every test again, the window's included (offscreen, as above). -O1 rather than -O0,
# as AddressSanitizer wants it for a usable speed; with -g and the frame pointers its
# reports still name every line, and Debug keeps the asserts. This tree builds only
# what its tests run: no benchmarks, no fuzzers, no package. Any finding fails its
# test: AddressSanitizer and LeakSanitizer stop the program, and so does
# UndefinedBehaviorSanitizer at its first report. The window is named explicitly
# because a build-asan/ left from before keeps its cache.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" \
  -DZALVAR_SANITIZE=ON -DZALVAR_WERROR=ON -DZALVAR_BUILD_APP=ON -DZALVAR_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
