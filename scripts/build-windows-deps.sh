#!/usr/bin/env bash
# Builds, once, what the Windows program links, for x86_64-w64-mingw32, into a cache folder
# outside the clone:
#   qt/          Qt 6.4.2 qtbase, static (Core, Gui, Widgets, Test; windows, offscreen and
#                minimal platform plugins; the Windows Vista style)
#   opencc/      OpenCC 1.1.6, static (the library only; the tables come from Debian)
#   googletest/  GoogleTest and GoogleMock from Debian's googletest sources
# Each part is built only when its stamp is missing or names another recipe. Qt is not built
# when the third-party folder holds a ready install of today's recipe: one this script built,
# packed as qtbase-6.4.2-windows-x64-static-<recipe key>.tar.xz (a folder qt/ inside) and listed
# in SHA256SUMS beside it; it is checked and unpacked into the cache instead. The script says
# which key it looks for.
#
# SAVE_EDITOR_WINDOWS_CACHE  the cache folder (default: $XDG_CACHE_HOME/save-editor-windows,
#                            or ~/.cache/save-editor-windows)
# SAVE_EDITOR_THIRD_PARTY    a folder with the source tarballs (see QT_TARBALL below) and
#                            perhaps a ready install of Qt; when unset or missing, the sources
#                            are fetched (see QT_DEBIAN_SOURCE)
# JOBS                       parallel compile jobs (default 2)
# Arguments name the parts to build (googletest, opencc, qt); none means all three.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${SAVE_EDITOR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/save-editor-windows}
third_party=${SAVE_EDITOR_THIRD_PARTY:-}
jobs=${JOBS:-2}
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
qt_patch=$repo/scripts/windows/qtbase-no-wintab.patch

# Each source: the tarball's name and sha256 in the third-party folder, the digest of its
# content (see content_digest) for a copy fetched from elsewhere, and where that is: Debian's
# source package of qtbase (the same tarball), OpenCC's own release (Debian repacks OpenCC
# without the libraries it bundles).
QT_TARBALL=qtbase-6.4.2-dfsg.tar.xz
QT_SHA256=4f14b89a9463a540fd84a6718b8519a2297119b454ef547721015a9e9019ae9e
QT_CONTENT=c4c2d1be6a9188bd55c18f29b36cc7b87d9297f0b4bbda59e0073a5fb48f9330
QT_DEBIAN_SOURCE=qt6-base=6.4.2+dfsg-10
# A ready install of Qt in the third-party folder is named this, then its recipe key.
QT_READY_PREFIX=qtbase-6.4.2-windows-x64-static-
OPENCC_TARBALL=opencc-1.1.6.tar.xz
OPENCC_SHA256=cd12a079c293de4fa09cffa80ee053de734540c426d8f08f41f015e2b8fb77af
OPENCC_CONTENT=ab4918b93f8172c2ba4032ab086d5839133fe561d11c72d4b5c939168dd2fac5
OPENCC_URL=https://github.com/BYVoid/OpenCC/archive/refs/tags/ver.1.1.6.tar.gz
GOOGLETEST_SOURCE=/usr/src/googletest

mkdir -p "$cache/sources" "$cache/stamps" "$cache/logs"

# One build at a time in the cache: a second one (another clone, CI beside a developer) waits
# for the first and then finds its parts built.
exec 9>"$cache/build.lock"
if ! flock -n 9; then
  printf '[windows deps] another build holds %s; waiting for it\n' "$cache/build.lock"
  flock 9
fi

say() { printf '[windows deps] %s\n' "$*"; }

seconds() { date +%s; }

# recipe_key ARGS... : a digest of everything that decides what a build produces. Paths within
# the clone count without the clone's own folder, so every clone shares the cache.
recipe_key() {
  { printf '%s\n' "$@" | sed "s|$repo/||g"; cat "$toolchain"; } | sha256sum | cut -d' ' -f1
}

is_built() { [ -f "$cache/stamps/$1.stamp" ] && [ "$(cat "$cache/stamps/$1.stamp")" = "$2" ]; }

mark_built() { printf '%s\n' "$2" >"$cache/stamps/$1.stamp"; }

# Runs a build step with its output in a log; prints a line at every tenth of ninja's steps
# so that a long build shows it is moving.
run_logged() {
  local log=$1
  shift
  if ! "$@" 2>&1 | tee -a "$log" | awk '
      /^\[[0-9]+\/[0-9]+\]/ {
        split(substr($1, 2, length($1) - 2), step, "/")
        tenth = int(10 * step[1] / step[2])
        if (tenth > last) { printf "  %d%% (%d/%d)\n", tenth * 10, step[1], step[2]; fflush(); last = tenth }
      }'; then
    say "failed; the last lines of $log:"
    tail -n 30 "$log" >&2
    return 1
  fi
}

# Fetches a Debian source package's original tarball through a private apt configuration with
# deb-src entries for the system's own repositories; apt checks it against the signed index.
fetch_debian_source() {
  local package=$1 dest=$2 tmp
  tmp=$(mktemp -d)
  mkdir -p "$tmp/sources.list.d" "$tmp/lists/partial" "$tmp/archives/partial"
  local sources
  for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] && sed 's/^Types:.*/Types: deb-src/' "$sources" >"$tmp/sources.list.d/$(basename "$sources")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$tmp/sources.list.d/main.list"
  fi
  # The private folders are not open to apt's sandbox user.
  local apt_options=(-o "APT::Sandbox::User=root"
    -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$tmp/sources.list.d"
    -o "Dir::State::Lists=$tmp/lists" -o "Dir::Cache::Archives=$tmp/archives")
  apt-get -qq "${apt_options[@]}" update
  (cd "$tmp" && apt-get -qq "${apt_options[@]}" source --download-only "$package")
  mv "$tmp"/*.orig.tar.* "$dest"
  rm -rf "$tmp"
}

fetch_qt() { fetch_debian_source "$QT_DEBIAN_SOURCE" "$1"; }

fetch_opencc() { curl -fsSL --retry 3 -o "$1" "$OPENCC_URL"; }

# The sha256 of the list of sha256 sums of every file in a tarball, by path below its top
# folder: the same for any packing of the same files.
content_digest() {
  local tmp digest
  tmp=$(mktemp -d)
  tar xf "$1" -C "$tmp" --strip-components=1
  digest=$(cd "$tmp" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum |
    sha256sum | cut -d' ' -f1)
  rm -rf "$tmp"
  printf '%s\n' "$digest"
}

# source_tarball FILE SHA256 CONTENT FETCH: the path of a checked tarball in the cache, from
# the third-party folder or else fetched by the function FETCH.
source_tarball() {
  local file=$1 sha=$2 content=$3 fetch=$4 dest=$cache/sources/$1
  if [ ! -f "$dest" ]; then
    if [ -n "$third_party" ] && [ -f "$third_party/$file" ]; then
      say "taking $file from $third_party" >&2
      cp "$third_party/$file" "$dest.part"
      if [ "$(sha256sum <"$dest.part" | cut -d' ' -f1)" != "$sha" ]; then
        say "$third_party/$file does not have the expected sha256 $sha" >&2
        rm -f "$dest.part"
        return 1
      fi
    else
      say "fetching $file ($fetch)" >&2
      if ! "$fetch" "$dest.part" >&2; then
        say "cannot fetch $file" >&2
        rm -f "$dest.part"
        return 1
      fi
      if [ "$(content_digest "$dest.part")" != "$content" ]; then
        say "the fetched $file does not hold the expected files" >&2
        rm -f "$dest.part"
        return 1
      fi
    fi
    mv "$dest.part" "$dest"
  fi
  printf '%s\n' "$dest"
}

# Sets `cross`: the CMake arguments every part is configured with, installing into $1.
cross_build_args() {
  cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$1"
    -DCMAKE_BUILD_TYPE=Release)
}

build_qt() {
  local prefix=$cache/qt build=$cache/build-qtbase log=$cache/logs/qtbase.log
  cross_build_args "$prefix"
  local args=(
    "${cross[@]}"
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=OFF
    -DFEATURE_static_runtime=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_freetype=ON -DFEATURE_testlib=ON
  )
  local key
  key=$(recipe_key "$QT_SHA256" "${args[@]}" "$(cat "$qt_patch")")
  say "Qt: recipe key $key"
  if is_built qtbase "$key"; then
    say "Qt: in the cache ($prefix)"
    return
  fi
  if unpack_ready_qt "$key" "$prefix"; then
    mark_built qtbase "$key"
    return
  fi
  local tarball
  tarball=$(source_tarball "$QT_TARBALL" "$QT_SHA256" "$QT_CONTENT" fetch_qt)
  say "Qt: unpacking and patching (build log: $log)"
  rm -rf "$build" "$prefix"
  : >"$log"
  mkdir -p "$build/src" "$build/out"
  tar xf "$tarball" -C "$build/src" --strip-components=1
  patch -s -p1 -d "$build/src" <"$qt_patch"
  local start
  start=$(seconds)
  say "Qt: configuring"
  run_logged "$log" cmake -S "$build/src" -B "$build/out" "${args[@]}"
  say "Qt: building with $jobs jobs (about half an hour on two cores)"
  run_logged "$log" cmake --build "$build/out" --parallel "$jobs"
  say "Qt: installing"
  run_logged "$log" cmake --install "$build/out"
  rm -rf "$build"
  mark_built qtbase "$key"
  say "Qt: done in $(($(seconds) - start)) s, $(du -sh "$prefix" | cut -f1) installed"
}

# unpack_ready_qt KEY PREFIX: unpacks the third-party folder's ready install of the Qt recipe
# KEY into PREFIX, after checking it against its line of SHA256SUMS; false when the folder holds
# none of that recipe. A ready install that fails its check stops the script.
unpack_ready_qt() {
  local key=$1 prefix=$2
  local ready=$QT_READY_PREFIX$key.tar.xz
  [ -n "$third_party" ] || return 1
  say "Qt: looking for $ready in $third_party"
  if [ ! -f "$third_party/$ready" ]; then
    local other
    for other in "$third_party/$QT_READY_PREFIX"*.tar.xz; do
      [ -f "$other" ] && say "Qt: $(basename "$other") is of another recipe"
    done
    return 1
  fi
  if ! (cd "$third_party" && grep -F "  $ready" SHA256SUMS | sha256sum -c -); then
    say "Qt: $third_party/$ready does not match its line of SHA256SUMS"
    exit 1
  fi
  local part=$cache/qt-ready.part
  rm -rf "$part" "$prefix"
  mkdir -p "$part"
  tar xf "$third_party/$ready" -C "$part"
  mv "$part/qt" "$prefix"
  rm -rf "$part"
  say "Qt: unpacked the ready install $ready into $prefix instead of building it"
}

# The license texts of qtbase and of the parts bundled in it that the Windows program links,
# for the notices shipped with it; taken from the source tarball.
collect_qt_licenses() {
  local dest=$cache/qt/share/licenses
  [ -d "$dest" ] && return
  local tarball tmp
  tarball=$(source_tarball "$QT_TARBALL" "$QT_SHA256" "$QT_CONTENT" fetch_qt)
  tmp=$(mktemp -d)
  local top=qtbase-everywhere-src-6.4.2 third=qtbase-everywhere-src-6.4.2/src/3rdparty
  tar xf "$tarball" -C "$tmp" "$top/LICENSES/LGPL-3.0-only.txt" "$top/LICENSES/GPL-3.0-only.txt" \
    "$third/zlib/LICENSE" "$third/pcre2/LICENCE" "$third/libpng/LICENSE" \
    "$third/freetype/docs/FTL.TXT" "$third/harfbuzz-ng/COPYING" "$third/double-conversion/LICENSE" \
    "$third/md4c/LICENSE.md" "$third/tinycbor/LICENSE" "$third/easing/LICENSE" \
    "$third/icc/LICENSE.txt" "$third/sha3/CC0_LICENSE" "$third/rfc6234/LICENSE" "$third/blake2/COPYING"
  mkdir -p "$dest.part"
  cp "$tmp/$top/LICENSES/LGPL-3.0-only.txt" "$dest.part/Qt-LGPL-3.0.txt"
  cp "$tmp/$top/LICENSES/GPL-3.0-only.txt" "$dest.part/Qt-GPL-3.0.txt"
  local file part
  for file in "$tmp/$third"/*/* "$tmp/$third"/freetype/docs/FTL.TXT; do
    [ -f "$file" ] || continue
    part=${file#"$tmp/$third/"}
    cp "$file" "$dest.part/Qt-3rdparty-${part%%/*}.txt"
  done
  rm -rf "$tmp"
  mv "$dest.part" "$dest"
}

build_opencc() {
  local prefix=$cache/opencc build=$cache/build-opencc log=$cache/logs/opencc.log
  cross_build_args "$prefix"
  local args=(
    "${cross[@]}"
    -DBUILD_SHARED_LIBS=OFF
    -DENABLE_GTEST=OFF -DENABLE_BENCHMARK=OFF -DBUILD_DOCUMENTATION=OFF
  )
  local key
  key=$(recipe_key "$OPENCC_SHA256" "${args[@]}")
  if is_built opencc "$key"; then
    say "OpenCC: in the cache ($prefix)"
    return
  fi
  local tarball
  tarball=$(source_tarball "$OPENCC_TARBALL" "$OPENCC_SHA256" "$OPENCC_CONTENT" fetch_opencc)
  say "OpenCC: building (log: $log)"
  rm -rf "$build" "$prefix"
  : >"$log"
  mkdir -p "$build/src" "$prefix/lib" "$prefix/include/opencc"
  tar xf "$tarball" -C "$build/src" --strip-components=1
  run_logged "$log" cmake -S "$build/src" -B "$build/out" "${args[@]}"
  # Only the library: the dictionary step would have to run a Windows program. The tables
  # shipped with the editor are Debian's.
  run_logged "$log" cmake --build "$build/out" --parallel "$jobs" --target libopencc
  cp "$build/out/src/libopencc.a" "$build/out/deps/marisa-0.2.6/libmarisa.a" "$prefix/lib/"
  cp "$build/src/src"/*.hpp "$build/src/src/opencc.h" "$build/out/src/opencc_config.h" \
    "$prefix/include/opencc/"
  mkdir -p "$prefix/share/licenses"
  cp "$build/src/LICENSE" "$prefix/share/licenses/OpenCC.txt"
  cp "$build/src/deps/marisa-0.2.6/COPYING.md" "$prefix/share/licenses/OpenCC-marisa.txt"
  # RapidJSON carries its license in its header.
  sed -n '1,/^$/p' "$build/src/deps/rapidjson-1.1.0/rapidjson/rapidjson.h" \
    >"$prefix/share/licenses/OpenCC-rapidjson.txt"
  rm -rf "$build"
  mark_built opencc "$key"
  say "OpenCC: done"
}

build_googletest() {
  local prefix=$cache/googletest build=$cache/build-googletest log=$cache/logs/googletest.log
  cross_build_args "$prefix"
  local version
  version=$(dpkg-query -W -f='${Version}' googletest)
  local args=(
    "${cross[@]}"
    -DBUILD_SHARED_LIBS=OFF
    -Dgtest_disable_pthreads=OFF
  )
  local key
  key=$(recipe_key "$version" "${args[@]}")
  if is_built googletest "$key"; then
    say "GoogleTest: in the cache ($prefix)"
    return
  fi
  say "GoogleTest $version: building (log: $log)"
  rm -rf "$build" "$prefix"
  : >"$log"
  run_logged "$log" cmake -S "$GOOGLETEST_SOURCE" -B "$build" "${args[@]}"
  run_logged "$log" cmake --build "$build" --parallel "$jobs"
  run_logged "$log" cmake --install "$build"
  rm -rf "$build"
  mark_built googletest "$key"
  say "GoogleTest: done"
}

parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(googletest opencc qt)
say "cache: $cache"
for part in "${parts[@]}"; do
  case $part in
    googletest | opencc) "build_$part" ;;
    qt)
      build_qt
      collect_qt_licenses
      ;;
    *)
      say "unknown part $part (googletest, opencc, qt)"
      exit 2
      ;;
  esac
done
