#!/usr/bin/env bash
# Installs the system packages that building, running and testing the editor need; with the
# argument "windows" also those that cross-build the Windows program and test it under Wine,
# with "deb" those that build the Debian package and check it.
# Idempotent: does nothing when every package is already present. A user who is not root and has
# no sudo is told the command to run as root instead.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  qt6-base-dev libgl-dev
  # lupdate and lrelease with their CMake functions, and Qt's own translations (qtbase_zh_*).
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libicu-dev
  libopencc-dev libopencc-data
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth time
  fonts-wqy-microhei
)

windows_packages=(
  # The cross compilers with POSIX threads, which std::thread and std::mutex need.
  mingw-w64 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
  # Qt's and OpenCC's builds, and fetching their sources where no folder holds them.
  ninja-build python3 patch xz-utils curl ca-certificates
  googletest
  # Running and driving the program: Wine, its own fonts, a window manager for trials by
  # hand, xdotool for the scripted edit road.
  wine wine64 fonts-wine openbox xdotool zip
)

deb_packages=(
  # The dependencies of the package (dpkg-shlibdeps), its checks (lintian, the validators of
  # the desktop entry, the AppStream file and the MIME type), and the smoke test of the program.
  dpkg-dev fakeroot file lintian desktop-file-utils appstream shared-mime-info libglib2.0-bin
)

case "${1:-}" in
  windows) packages+=("${windows_packages[@]}") ;;
  deb) packages+=("${deb_packages[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "Missing packages: ${missing[*]}. Install them with your system's package manager." >&2
  exit 1
fi

install=(install -y --no-install-recommends "${missing[@]}")
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}. Install them as root with:" >&2
    echo "  apt-get update && apt-get ${install[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get -qq "${install[@]}"
