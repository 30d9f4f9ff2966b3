#!/usr/bin/env bash
# Installs the Debian packages a task needs, when they are missing:
#   ./tools/install-deps.sh build     building and running the programs
#   ./tools/install-deps.sh package   that, and building the Debian package
#   ./tools/install-deps.sh test      that, and every test, fuzz run and benchmark
set -euo pipefail

# The release build takes Debian's hardening flags from dpkg-buildflags
# (dpkg-dev); the controller's control socket speaks JSON lines (nlohmann-json3-dev);
# the controller without a display tells systemd when it is ready
# (libsystemd-dev, found through pkg-config). The accessibility helper sets
# names on GTK's own objects (libgtk-3-dev, found through pkg-config).
build=(cmake make g++ libwxgtk3.2-dev libgtk-3-dev dpkg-dev nlohmann-json3-dev pkg-config libsystemd-dev)
# CPack's Debian generator needs file(1) to find the programs and
# dpkg-shlibdeps (dpkg-dev) to find the libraries they link; the package check
# runs lintian, desktop-file-validate (desktop-file-utils), appstreamcli
# (appstream) and systemd-analyze (systemd) on the user service's unit.
package=("${build[@]}" file lintian desktop-file-utils appstream systemd)
# GoogleTest, clang with its fuzzer and sanitizer run-time for the fuzz
# targets, Xlib for the screenshots and the start-up benchmark, Xvfb (with
# xauth, which xvfb-run needs) for the windows.
# The accessibility tests: a D-Bus session of their own (dbus-daemon), the
# accessibility bus and registry (at-spi2-core), GTK's bridge to it
# (libatk-adaptor), the Python client (python3-pyatspi) and keys typed as a
# user would (xdotool).
test=("${package[@]}" libgtest-dev libgmock-dev clang libclang-rt-14-dev libx11-dev xvfb xauth
      dbus-daemon at-spi2-core libatk-adaptor python3-pyatspi xdotool)

case "${1:-}" in
  build) packages=("${build[@]}") ;;
  package) packages=("${package[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: $0 build|package|test" >&2; exit 2 ;;
esac

missing=()
for name in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" || missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# The variable goes on apt-get's side of sudo: sudo drops it from the caller's environment.
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
