#!/usr/bin/env bash
# Builds the Debian package and runs lintian on it, as Debian's archive
# would: no error and no warning but the tags accepted below, each with its
# reason. Informational and pedantic tags are shown, not counted.
# Usage: tests/check_lintian.sh BUILD_DIR
set -euo pipefail
build=$1
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed (tools/setup.sh installs it): the package is not checked"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cpack=${CPACK:-cpack}

# initial-upload-closes-no-bugs: the first changelog entry of a package
# uploaded to Debian closes its "intent to package" bug; this package is
# built by its authors, outside the archive, and there is no such bug.
accepted=(initial-upload-closes-no-bugs)

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >/dev/null || fail "cpack -G DEB"
deb=$(echo "$work"/veltrane_*.deb)
[ -f "$deb" ] || fail "no package built"
options=(--display-info --pedantic)
[ "$(id -u)" != 0 ] || options+=(--allow-root)
status=0
report=$(lintian "${options[@]}" "$deb" 2>&1) || status=$?
echo "$report"
# 2 means tags were found; anything else but 0 is lintian failing.
[ "$status" = 0 ] || [ "$status" = 2 ] || fail "lintian ended with status $status"
pattern=$(IFS='|'; echo "${accepted[*]}")
unexpected=$(grep -E '^[EW]: ' <<<"$report" | grep -vE "^[EW]: [^ ]+ (${pattern})( |$)" || true)
[ -z "$unexpected" ] || fail "lintian: $unexpected"
echo "OK"
