# The build matrix, shared by scripts/test and scripts/demo.
# name | CMake arguments
zefra_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zefra_build_root="${ZEFRA_BUILD_ROOT:-$zefra_root/build}"
zefra_toolchain_args() {
  case "$1" in
    linux-x64)     echo "" ;;
    linux-x86)     echo "-DCMAKE_TOOLCHAIN_FILE=$zefra_root/cmake/toolchains/linux-x86.cmake" ;;
    windows-x64)   echo "-DCMAKE_TOOLCHAIN_FILE=$zefra_root/cmake/toolchains/mingw-x64.cmake" ;;
    windows-x86)   echo "-DCMAKE_TOOLCHAIN_FILE=$zefra_root/cmake/toolchains/mingw-x86.cmake" ;;
    linux-x64-san) echo "-DZEFRA_SANITIZE=ON" ;;
    linux-x64-tsan) echo "-DZEFRA_TSAN=ON" ;;
    *) echo "unknown build $1" >&2; return 1 ;;
  esac
}
zefra_configure() {  # build folder name, matrix entry, extra CMake arguments...
  local name=$1 entry=$2; shift 2
  local launcher=""
  if command -v ccache >/dev/null 2>&1; then
    # ccache caches units that use a precompiled header (the test programs')
    # only with this sloppiness; the header itself stays part of each hash.
    launcher="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache"
  fi
  mkdir -p "$zefra_build_root/$name"
  # shellcheck disable=SC2046
  if ! cmake -S "$zefra_root" -B "$zefra_build_root/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZEFRA_WERROR=ON $launcher $(zefra_toolchain_args "$entry") "$@" \
      >"$zefra_build_root/$name/configure.log" 2>&1; then
    tail -40 "$zefra_build_root/$name/configure.log"
    echo "configure of $name failed"
    return 1
  fi
}
