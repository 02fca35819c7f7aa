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
grep -qx "Exec=veltrane %f" "$desktop" || fail "the entry does not start the installed program on a file"
grep -qx "MimeType=application/x-veltrane-exercice;" "$desktop" || fail "the entry opens no exercise"
grep -qx "Icon=$id" "$desktop" || fail "the entry does not name the icon $id"
# One main category, so that no menu shows the program twice; the validator
# says so in a hint when there are more.
grep -qx "Categories=Education;Physics;Electricity;" "$desktop" || fail "categories"
hints=$(desktop-file-validate "$desktop" 2>&1)
[ -z "$hints" ] || fail "desktop-file-validate: $hints"
for key in Name Comment Keywords; do
  grep -q "^$key=" "$desktop" || fail "no English $key"
  grep -q "^$key\[fr\]=" "$desktop" || fail "no French $key"
done

echo "== exercise files"
# The desktop's own tools, on the installed tree alone: the type from its
# name and from its content, the program that opens it, and its icon.
mime=$share/mime/packages/$id.xml
[ -s "$mime" ] || fail "missing $mime"
python3 -c "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])" "$mime" ||
  fail "$mime is not XML"
update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database"
export XDG_DATA_DIRS=$share XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
# As GNOME's desktop asks it (gio, from GLib, which reads the database of
# XDG_DATA_DIRS): the generic answer is file(1)'s, which knows no database.
export XDG_CURRENT_DESKTOP=GNOME
mkdir -p "$work/data" "$work/config" "$work/files"
exercise='{
    "format": "veltrane-exercice",
    "version": 1
}'
printf '%s\n' "$exercise" > "$work/files/séance.veltrane"
printf '%s\n' "$exercise" > "$work/files/sans-extension"
for file in "$work/files/séance.veltrane" "$work/files/sans-extension"; do
  type=$(xdg-mime query filetype "$file")
  [ "$type" = "application/x-veltrane-exercice" ] || fail "xdg-mime says $file is '$type'"
done
printf '{"a": 1}\n' > "$work/files/autre.json"
[ "$(xdg-mime query filetype "$work/files/autre.json")" != "application/x-veltrane-exercice" ] ||
  fail "any JSON is taken for an exercise"
update-desktop-database "$share/applications" >/dev/null 2>&1 || true
[ "$(xdg-mime query default application/x-veltrane-exercice)" = "$id.desktop" ] ||
  fail "xdg-mime names '$(xdg-mime query default application/x-veltrane-exercice)' for an exercise"
grep -q "<icon name=\"$id\"/>" "$mime" || fail "the type has not the program's icon"
unset XDG_DATA_DIRS XDG_DATA_HOME XDG_CONFIG_HOME XDG_CURRENT_DESKTOP
# What the database tools wrote is not part of the install.
find "$share/mime" -mindepth 1 -maxdepth 1 ! -name packages -exec rm -rf {} +
rm -f "$share/applications/mimeinfo.cache"

echo "== manual pages, copyright, changelog"
# man finds the English page, and the French one for a French reader.
man_dir=$share/man
[ "$(MANPATH=$man_dir man -w veltrane)" = "$man_dir/man1/veltrane.1.gz" ] || fail "man veltrane"
[ "$(MANPATH=$man_dir man -L fr -w veltrane)" = "$man_dir/fr/man1/veltrane.1.gz" ] ||
  fail "man -L fr veltrane"
for page in "$man_dir/man1/veltrane.1.gz" "$man_dir/fr/man1/veltrane.1.gz"; do
  # As Debian's checks render it: any warning of groff is a fault of the page.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  zcat "$page" | grep -q "^\.SH" || fail "$page is not a manual page"
done
MANPATH=$man_dir LC_ALL=C.UTF-8 MANWIDTH=80 man -L fr veltrane | grep -q "réponse indicielle" ||
  fail "the French page does not read in French"
# Each page's sections as man shows them.
check_sections() {
  local language=$1; shift
  local shown
  shown=$(MANPATH=$man_dir LC_ALL=C.UTF-8 MANWIDTH=80 man -L "$language" veltrane)
  for section in "$@"; do
    grep -qx "$section" <<<"$shown" || fail "man -L $language veltrane has no $section"
  done
}
check_sections en "KEYBOARD SHORTCUTS" FILES EXAMPLES BUGS "SEE ALSO"
check_sections fr "RACCOURCIS CLAVIER" FICHIERS EXEMPLES BOGUES "VOIR AUSSI"
doc=$share/doc/veltrane
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$doc/copyright" ||
  fail "copyright is not machine-readable"
grep -qx "License: GPL-3+" "$doc/copyright" || fail "copyright names no GPL-3+"
zcat "$doc/changelog.Debian.gz" | head -n 1 | grep -q "^veltrane ($version-[0-9]*) " ||
  fail "changelog.Debian.gz does not start with version $version"

echo "== metainfo"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
# The whole tree: the launchable desktop entry and the icon must be there.
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "no release $version"
grep -q "<metadata_license>CC0-1.0</metadata_license>" "$metainfo" || fail "metadata licence"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "project licence"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "launchable"
grep -q "<mediatype>application/x-veltrane-exercice</mediatype>" "$metainfo" ||
  fail "the metainfo does not provide the exercise files' type"

echo "== Debian package"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null || fail "cpack -G DEB"
deb=$(echo "$work"/deb/veltrane_"$version"-*_*.deb)
[ -f "$deb" ] || fail "no veltrane_${version}-*_*.deb"
dpkg-deb -I "$deb"
[ "$(dpkg-deb -f "$deb" Package)" = veltrane ] || fail "package name"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version"-[0-9]* ]] || fail "package version"
[[ "$(dpkg-deb -f "$deb" Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer"
# Has each package of the list, as "name" or "name (version)".
holds() {
  local field=$1 value=$2; shift 2
  for dep in "$@"; do
    [[ ", $value," == *", $dep"[\ ,]* ]] || fail "$field lacks $dep: $value"
  done
}
depends=$(dpkg-deb -f "$deb" Depends)
holds Depends "$depends" libqt6widgets6 libqt6svg6 libqt6gui6 libqt6core6 libqt6printsupport6 \
  libstdc++6 fonts-liberation2 fonts-dejavu-core
# The program runs without these two: recommended, not required.
holds Recommends "$(dpkg-deb -f "$deb" Recommends)" qt6-translations-l10n fonts-freefont-ttf
for optional in qt6-translations-l10n fonts-freefont-ttf; do
  [[ ", $depends," != *", $optional"[\ ,]* ]] || fail "Depends holds $optional"
done
dpkg-deb -c "$deb"
expected=$(cd "$root" && find . -type f | sort)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$packaged" = "$expected" ] || fail "the package holds other files than the install: $packaged"
dpkg-deb -x "$deb" "$work/unpacked"
check_program "$work/unpacked/usr/bin/veltrane"
# A stripped program, with no calls of ldconfig in the package's scripts.
! readelf -S "$work/unpacked/usr/bin/veltrane" | grep -q "\.symtab" ||
  fail "the packaged program is not stripped"
readelf -d "$work/unpacked/usr/bin/veltrane" | grep -q "BIND_NOW" || fail "the program binds late"
dpkg-deb -e "$deb" "$work/control"
! grep -rq ldconfig "$work/control" || fail "the package's scripts call ldconfig"
echo "OK"
