#!/usr/bin/env bash
# The project's clang-tidy checks (.clang-tidy) over src/, in parallel, on the compile commands
# of a build directory. Fails on any warning that is not in scripts/tidy-baseline.txt (file and
# check, one a line; empty now: every warning is fixed or, where a fix would be wrong, carries a
# NOLINT(check) with its reason). A warning fixed but still listed is reported too, so the list
# only shrinks.
#
#   scripts/tidy.sh [BUILD_DIR]      (default build; it needs compile_commands.json)
# About 8 minutes on 6 cores for all of src/.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 4)
log=$(mktemp)
run-clang-tidy -quiet -j "$jobs" -p "$build" "$(pwd)/src/" >"$log" 2>&1
found=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: warning: .*\[[a-z0-9.,-]+\]$' |
  sed -E "s|^$(pwd)/||; s|^([^:]+):[0-9]+:[0-9]+: warning: .*\[([^]]+)\]$|\1 \2|" | sort -u)
rm -f "$log"
new=$(comm -23 <(echo "$found") <(grep -v '^#' scripts/tidy-baseline.txt | sort -u))
gone=$(comm -13 <(echo "$found") <(grep -v '^#' scripts/tidy-baseline.txt | sort -u))
status=0
if [[ -n "$new" ]]; then
  echo "clang-tidy: new warnings (fix them; scripts/tidy-baseline.txt is not for new code):"
  echo "$new"
  status=1
fi
if [[ -n "$gone" ]]; then
  echo "clang-tidy: fixed, take these lines out of scripts/tidy-baseline.txt:"
  echo "$gone"
  status=1
fi
[[ $status -eq 0 ]] && echo "clang-tidy: no new warnings"
exit $status
