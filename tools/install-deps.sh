#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Pixel Detective needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # engine and game
  libsdl2-dev libstb-dev nlohmann-json3-dev
  libcurl4-openssl-dev libsecret-1-dev
  # local gateway
  libcpp-httplib-dev libsqlite3-dev libssl-dev zlib1g-dev libbrotli-dev
  # its PostgreSQL storage: the client library, and the server its tests start
  libpq-dev postgresql
  # tests and benchmarks; the fuzzers are built with clang and its libFuzzer
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  xvfb xauth dbus dbus-x11 gnome-keyring libglib2.0-bin
  # web build and its browser tests
  emscripten binaryen chromium dpkg-dev
  # asset generation
  espeak-ng sox libsox-fmt-all fluidsynth fluid-soundfont-gm fonttools python3-pil librsvg2-bin zopfli fonts-dejavu-core fonts-quicksand
)

missing=()
# Node.js may come from elsewhere than Debian; take Debian's only where none is on PATH.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
