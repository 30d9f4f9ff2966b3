#!/usr/bin/env bash
# Builds the Debian package of both programs from the release build (compiled
# with Debian's hardening flags) and prints its path. With --check it also
# checks the package as a Debian archive would and exits non-zero when anything
# is not as it must be:
#   - lintian reports no error and no warning;
#   - the desktop entries pass desktop-file-validate, the AppStream files
#     appstreamcli validate --no-net;
#   - the file list is exactly the expected one below, with its modes, every
#     folder 0755 and everything owned by root;
#   - the programs are hardened (PIE, full RELRO, immediate binding, stack
#     protector, fortified functions);
#   - the run-time dependencies name the C, C++ and wxWidgets libraries;
#   - the user service's unit passes systemd-analyze verify, and the manual
#     pages it names are in the package.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
[ "${1:-}" = "--check" ] && check=1

./tools/install-deps.sh package
# A release build that exists keeps its options (the test script's adds the
# benchmarks): configuring it by the preset again would take them away.
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)" --target jastel jastel-cli pomrik pomrikctl package_files
rm -f build/release/zarvelin-programs_*.deb
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls build/release/zarvelin-programs_*.deb)

if [ "$check" -eq 0 ]; then
  echo "$deb"
  exit 0
fi

failed=0
fail() {
  echo "package $deb: $*" >&2
  failed=1
}

# Every file with its mode: programs 0755, the rest 0644. A new file of the
# package is one more line here.
expected="0755 ./usr/bin/jastel
0755 ./usr/bin/jastel-cli
0755 ./usr/bin/pomrik
0755 ./usr/bin/pomrikctl
0644 ./usr/share/applications/jastel.desktop
0644 ./usr/share/applications/pomrik.desktop
0644 ./usr/share/doc/zarvelin-programs/changelog.Debian.gz
0644 ./usr/share/doc/zarvelin-programs/copyright
0644 ./usr/share/icons/hicolor/128x128/apps/jastel.png
0644 ./usr/share/icons/hicolor/128x128/apps/pomrik.png
0644 ./usr/share/icons/hicolor/16x16/apps/jastel.png
0644 ./usr/share/icons/hicolor/16x16/apps/pomrik.png
0644 ./usr/share/icons/hicolor/24x24/apps/jastel.png
0644 ./usr/share/icons/hicolor/24x24/apps/pomrik.png
0644 ./usr/share/icons/hicolor/256x256/apps/jastel.png
0644 ./usr/share/icons/hicolor/256x256/apps/pomrik.png
0644 ./usr/share/icons/hicolor/32x32/apps/jastel.png
0644 ./usr/share/icons/hicolor/32x32/apps/pomrik.png
0644 ./usr/share/icons/hicolor/48x48/apps/jastel.png
0644 ./usr/share/icons/hicolor/48x48/apps/pomrik.png
0644 ./usr/share/icons/hicolor/64x64/apps/jastel.png
0644 ./usr/share/icons/hicolor/64x64/apps/pomrik.png
0644 ./usr/share/icons/hicolor/scalable/apps/jastel.svg
0644 ./usr/share/icons/hicolor/scalable/apps/pomrik.svg
0644 ./usr/lib/systemd/user/pomrik.service
0644 ./usr/share/lintian/overrides/zarvelin-programs
0644 ./usr/share/man/man1/jastel.1.gz
0644 ./usr/share/man/man1/jastel-cli.1.gz
0644 ./usr/share/man/man1/pomrik.1.gz
0644 ./usr/share/man/man1/pomrikctl.1.gz
0644 ./usr/share/metainfo/invalid.example.zarvelin.jastel.metainfo.xml
0644 ./usr/share/metainfo/invalid.example.zarvelin.pomrik.metainfo.xml"

# "drwxr-xr-x root/root 0 2026-12-14 00:00 ./usr/" -> "d 0755 root/root ./usr/"
listing=$(dpkg-deb --fsys-tarfile "$deb" | tar -tvf - | awk '{
  mode = 0
  for (i = 2; i <= 10; i++) {
    mode *= 2
    if (substr($1, i, 1) != "-") mode += 1
  }
  printf "%s %04o %s %s\n", substr($1, 1, 1), mode, $2, $6
}')
files=$(awk '$1 != "d" { print $2, $4 }' <<<"$listing" | sort -k2)
if [ "$files" != "$(sort -k2 <<<"$expected")" ]; then
  fail "unexpected file list or modes (- expected, + found):"
  diff <(sort -k2 <<<"$expected") <(echo "$files") >&2 || true
fi
awk '$1 == "d" && $2 != "0755" { print "  folder", $4, "has mode", $2 }' <<<"$listing" | grep . >&2 &&
  fail "folders must have mode 0755"
awk '$3 != "root/root" { print "  ", $4, "belongs to", $3 }' <<<"$listing" | grep . >&2 &&
  fail "everything must belong to root"

# lintian: the package as Debian's archive checks it. Its informational notes
# are shown too; they do not fail the check.
lintian_output=$(lintian --display-info --fail-on error,warning "$deb") || fail "lintian reports errors or warnings"
echo "lintian $(lintian --version | awk '{print $2}'):"
echo "${lintian_output:-(nothing to report)}" | sed 's/^/  /'

contents=$(mktemp -d build/release/package-check.XXXXXX)
trap 'rm -rf -- "$contents"' EXIT
dpkg-deb --extract "$deb" "$contents"

for entry in "$contents"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop entry $(basename "$entry") does not validate"
done
for metainfo in "$contents"/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net --no-color "$metainfo" >&2 || fail "AppStream file $(basename "$metainfo") does not validate"
done

# The user service's unit, its program the package's own (systemd-analyze
# looks for it). Checked as the system's manager loads units: a user manager
# needs a login session's runtime folder, which a build machine (or root)
# may not have; the unit's keys are the same. Warnings count: verify reports
# them with status 0.
unit="$contents/usr/lib/systemd/user/pomrik.service"
unit_check="$contents/unit-check"
mkdir -m 0700 "$unit_check"
# (An absolute path: systemd takes no other.)
sed "s|^ExecStart=/usr/bin/|ExecStart=$(realpath "$contents")/usr/bin/|" "$unit" >"$unit_check/pomrik.service"
verify_output=$(systemd-analyze verify --man=no "$unit_check/pomrik.service" 2>&1) ||
  fail "systemd-analyze verify fails on the unit pomrik.service"
[ -z "$verify_output" ] || fail "systemd-analyze verify reports on pomrik.service: $verify_output"
for page in $(sed -n 's/^Documentation=//p' "$unit"); do
  name=${page#man:}
  section=${name##*(}
  section=${section%)}
  name=${name%(*}
  [ -f "$contents/usr/share/man/man$section/$name.$section.gz" ] ||
    fail "pomrik.service names the manual page $page, which the package lacks"
done

# Hardening, as dpkg-buildflags asks for it with hardening=+all.
for program in "$contents"/usr/bin/*; do
  name=$(basename "$program")
  headers=$(readelf --file-header --program-headers --dynamic --wide "$program")
  symbols=$(readelf --dyn-syms --wide "$program")
  grep -q 'Type:[[:space:]]*DYN' <<<"$headers" || fail "$name is not position independent"
  grep -q 'GNU_RELRO' <<<"$headers" || fail "$name has no RELRO segment"
  grep -Eq '\(FLAGS_1\).*NOW|\(BIND_NOW\)' <<<"$headers" || fail "$name does not bind immediately"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
  grep -Eq '__[a-z_]+_chk\b' <<<"$symbols" || fail "$name uses no fortified functions"
done

depends=$(dpkg-deb --field "$deb" Depends)
# C and C++ run-time libraries and wxWidgets' base and GTK libraries, by package name prefix.
for library in 'libc6' 'libstdc\+\+6' 'libwxbase3\.2-[0-9a-z]+' 'libwxgtk3\.2-[0-9a-z]+'; do
  grep -Eq "(^|, )${library}( |,|\$)" <<<"$depends" || fail "no dependency on $library (Depends: $depends)"
done

[ "$failed" -eq 0 ] || exit 1
echo "package $deb: lintian clean; desktop entries, AppStream files, user service, file list, hardening and dependencies as expected"
echo "files:"
awk '$1 != "d" { print "  " $2, $4 }' <<<"$listing"
echo "$deb"
