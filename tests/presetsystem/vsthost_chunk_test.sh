#!/usr/bin/env bash
# The chunk of the test plug-in through the command-line host: chunk out, then
# chunk in, which reads the chunk out again and compares the bytes.
# usage: vsthost_chunk_test.sh <vsthost> <plug-in library> <scratch folder>
set -euo pipefail
host=$1 plugin=$2 scratch=$3
rm -rf "$scratch"; mkdir -p "$scratch"
export XDG_CONFIG_HOME="$scratch/config"
"$host" --log "$scratch/log" chunk get "$plugin" "$scratch/chunk.bin" >"$scratch/get.txt"
size=$(stat -c %s "$scratch/chunk.bin")
[ "$size" -eq 60697 ] || { echo "chunk size $size, expected 60697"; exit 1; }
"$host" --json --log "$scratch/log" chunk set "$plugin" "$scratch/chunk.bin" >"$scratch/set.json"
grep -Eq '"roundtrip": *(true|1)' "$scratch/set.json" || { cat "$scratch/set.json"; exit 1; }
echo ok
