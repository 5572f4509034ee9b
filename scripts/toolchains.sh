# The build matrix, shared by scripts/test, scripts/demo and scripts/test-wine32:
# each entry is a configure preset of CMakePresets.json (linux-x64,
# linux-x64-san, linux-x64-tsan, linux-x86, windows-x64, windows-x86), so the
# scripts build what `cmake --preset <entry>` builds for a person.
zefra_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zefra_build_root="${ZEFRA_BUILD_ROOT:-$zefra_root/build}"
zefra_configure() {  # build folder name, matrix entry, extra CMake arguments...
  local name=$1 entry=$2; shift 2
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    # ccache caches units that use a precompiled header (the test programs')
    # only with this sloppiness; the header itself stays part of each hash.
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache
              "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache")
  fi
  mkdir -p "$zefra_build_root/$name"
  if ! cmake -S "$zefra_root" --preset "$entry" -B "$zefra_build_root/$name" "${launcher[@]}" "$@" \
      >"$zefra_build_root/$name/configure.log" 2>&1; then
    tail -40 "$zefra_build_root/$name/configure.log"
    echo "configure of $name failed"
    return 1
  fi
}
