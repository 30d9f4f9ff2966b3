#!/usr/bin/env bash
# Builds the Debian package of both programs from the release build and prints
# its path. With --check it also checks the package's file list and run-time
# dependencies (dpkg-deb) and exits non-zero when they are not as they must be.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
[ "${1:-}" = "--check" ] && check=1

./tools/install-deps.sh package
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)" --target jastel pomrik
rm -f build/release/zarvelin-programs_*.deb
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls build/release/zarvelin-programs_*.deb)

if [ "$check" -eq 1 ]; then
  # Exactly these files: the programs, desktop entries, icons and metadata.
  expected="./usr/bin/jastel
./usr/bin/pomrik
./usr/share/applications/jastel.desktop
./usr/share/applications/pomrik.desktop
./usr/share/icons/hicolor/scalable/apps/jastel.svg
./usr/share/icons/hicolor/scalable/apps/pomrik.svg
./usr/share/metainfo/invalid.example.zarvelin.jastel.metainfo.xml
./usr/share/metainfo/invalid.example.zarvelin.pomrik.metainfo.xml"
  files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
  if [ "$files" != "$expected" ]; then
    echo "package $deb: unexpected file list:" >&2
    diff <(echo "$expected") <(echo "$files") >&2 || true
    exit 1
  fi
  depends=$(dpkg-deb --field "$deb" Depends)
  # C and C++ run-time libraries and wxWidgets' base and GTK libraries, by package name prefix.
  for library in 'libc6' 'libstdc\+\+6' 'libwxbase3\.2-[0-9a-z]+' 'libwxgtk3\.2-[0-9a-z]+'; do
    if ! grep -Eq "(^|, )${library}( |,|\$)" <<<"$depends"; then
      echo "package $deb: no dependency on $library (Depends: $depends)" >&2
      exit 1
    fi
  done
  echo "package $deb: file list and dependencies as expected"
fi
echo "$deb"
