#!/usr/bin/env bash
# Builds the Debian package of Zalvar: an optimised build without tests or benchmarks
# in build-package/, installed under /usr by cpack. Prints the path of the .deb.
# Install it with: sudo apt install ./zalvar_VERSION_ARCH.deb  (or dpkg -i).
# Warnings stay warnings here: whoever builds the package may have a newer compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/setup.sh >&2

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZALVAR_BUILD_TESTS=OFF -DZALVAR_BUILD_BENCH=OFF -DZALVAR_WERROR=OFF "${launcher[@]}" "$@" >&2
cmake --build build-package -j "$jobs" >&2
rm -f build-package/zalvar_*.deb
(cd build-package && cpack -G DEB >&2)
deb=$(ls build-package/zalvar_*.deb)
realpath "$deb"
