#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Zalvar and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -x build/src/app/zalvar ]; then
  exec build/src/app/zalvar "$@"
fi
exec build/src/cli/zalvar-calc --help
