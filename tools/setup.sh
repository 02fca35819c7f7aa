#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (through apt-get when root, else
# prints the exact apt-get line), then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
          fonts-liberation2 fonts-dejavu-core fonts-freefont-ttf qt6-translations-l10n clang libclang-rt-14-dev
          desktop-file-utils appstream dpkg-dev lintian man-db shared-mime-info xdg-utils libglib2.0-bin
          libxcb1-dev xvfb x11-utils python3 python3-pandas locales poppler-utils)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

# The number tests run in a French locale, whose decimal comma the program's
# numbers must not take from the C library.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  if [ "$(id -u)" = 0 ]; then
    sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -qx 'fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
  else
    echo "The French locale is missing. Generate it with:"
    echo "  sudo sh -c \"echo 'fr_FR.UTF-8 UTF-8' >> /etc/locale.gen && locale-gen\""
    exit 1
  fi
fi

build_dir=${VELTRANE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELTRANE_SANITIZE="${VELTRANE_SANITIZE:-OFF}" >/dev/null
cmake --build "$build_dir" --parallel
