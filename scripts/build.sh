#!/usr/bin/env bash
# Configures and builds Zalvar in build/ (optimised, with tests and benchmarks),
# warnings as errors: this is the developers' build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZALVAR_WERROR=ON "$@"
cmake --build build -j "$jobs"
