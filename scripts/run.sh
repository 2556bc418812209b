#!/usr/bin/env bash
# Sets up, builds and starts the window. An argument names a program file to open.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/tamarisk "$@"
