#!/usr/bin/env bash
# Installs the built program into a temporary root and checks what a Linux
# desktop needs of it, validates the desktop entry and the metainfo, then
# builds the Debian package and checks its contents and dependencies.
# Usage: tests/check_install.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
# The CMake and CPack of the build, when CTest says which they are.
cmake=${CMAKE:-cmake} cpack=${CPACK:-cpack}

# The installed program answers --version (a stripped or misplaced binary,
# or one that lost its libraries, would not).
check_program() {
  [ -x "$1" ] || fail "$1 is not an installed program"
  local answer
  answer=$("$1" --version 2>/dev/null | head -n 1) || fail "$1 --version failed"
  [ "$answer" = "Veltrane $version" ] || fail "$1 --version printed '$answer'"
}

# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

echo "== cmake --install into a temporary root"
root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
check_program "$root/usr/bin/veltrane"
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
for f in "$desktop" "$metainfo" "$share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -s "$f" ] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$png" ] || fail "missing $png"
  [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
done
echo "installed: $(cd "$root" && find . -type f | sort | tr '\n' ' ')"

echo "== desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Exec=veltrane" "$desktop" || fail "the entry does not start the installed program"
grep -qx "Icon=$id" "$desktop" || fail "the entry does not name the icon $id"
grep -qx "Categories=Education;Science;Electronics;" "$desktop" || fail "categories"
for key in Name Comment Keywords; do
  grep -q "^$key=" "$desktop" || fail "no English $key"
  grep -q "^$key\[fr\]=" "$desktop" || fail "no French $key"
done

echo "== metainfo"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
# The whole tree: the launchable desktop entry and the icon must be there.
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "no release $version"
grep -q "<metadata_license>CC0-1.0</metadata_license>" "$metainfo" || fail "metadata licence"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "project licence"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "launchable"

echo "== Debian package"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null || fail "cpack -G DEB"
deb=$(echo "$work"/deb/veltrane_"$version"_*.deb)
[ -f "$deb" ] || fail "no veltrane_${version}_*.deb"
dpkg-deb -I "$deb"
[ "$(dpkg-deb -f "$deb" Package)" = veltrane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6svg6 libqt6gui6 libqt6core6 libqt6printsupport6 libstdc++6 \
    fonts-liberation2 fonts-dejavu-core fonts-freefont-ttf \
    qt6-translations-l10n; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done
dpkg-deb -c "$deb"
expected=$(cd "$root" && find . -type f | sort)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$packaged" = "$expected" ] || fail "the package holds other files than the install: $packaged"
dpkg-deb -x "$deb" "$work/unpacked"
check_program "$work/unpacked/usr/bin/veltrane"
echo "OK"
