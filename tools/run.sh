#!/usr/bin/env bash
# Builds the programs (installing the Debian build dependencies when missing)
# and starts one of them: ./tools/run.sh [jastel|pomrik] [arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-jastel}
[ $# -gt 0 ] && shift
case "$program" in
  jastel|pomrik) ;;
  *) echo "usage: $0 [jastel|pomrik]" >&2; exit 2 ;;
esac

./tools/install-deps.sh build
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)" --target "$program"
exec "build/release/$program/$program" "$@"
