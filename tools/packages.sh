# Sourced by tools/test and tools/run: installs the Debian packages the build needs.

KESTRUNE_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev fonts-dejavu-core fonts-dejavu-extra
  libasound2-dev libjack-jackd2-dev jackd2 libsamplerate0-dev
  sox python3 python3-mido midicsv
  libsmf-dev
)

kestrune_install_packages() {
  local missing=()
  local pkg
  for pkg in "${KESTRUNE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  local sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into the given folder with the given sanitizer (may be empty).
kestrune_build() {
  local build_dir=$1 sanitize=$2
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$KESTRUNE_ROOT" -B "$build_dir" -G Ninja \
    -DKESTRUNE_SANITIZE="$sanitize" "${launcher[@]}" >/dev/null
  cmake --build "$build_dir" --parallel "$(nproc)"
}

# Fails before the build when a source is not in the repository's clang-format style or
# includes against the layout (docs/LAYOUT.md).
kestrune_check_sources() {
  local files=() failed=0
  mapfile -t files < <(git -C "$KESTRUNE_ROOT" ls-files '*.cpp' '*.hpp' '*.h')
  if ((${#files[@]} > 0)) &&
    ! (cd "$KESTRUNE_ROOT" && clang-format --dry-run -Werror "${files[@]}"); then
    echo "Formatting differs from .clang-format: run clang-format -i on the files above." >&2
    failed=1
  fi
  python3 "$KESTRUNE_ROOT/tools/check_layout" "$KESTRUNE_ROOT" || failed=1
  return $failed
}
