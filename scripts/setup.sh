#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. Safe to run
# again: it installs only what is missing. Runs as root or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format clang-tidy libclang-rt-14-dev
  python3
  # The assembler that turns the assembler source back into the file's bytes in the tests.
  pasmo
  # The disassembler whose block and symbol files a steering file may be: a test checks that both split a file alike.
  z80dasm
  # The Qt 6 viewer and its tests: Widgets, PrintSupport and Test, Courier New's metric
  # twin (Liberation Mono) for the list and the printout, Qt's German texts for its file and
  # printer dialogs, pdftotext for the printed pages.
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation qt6-translations-l10n poppler-utils
  # The viewer's desktop entry, MIME type and PNG icons: checked and made by the build.
  desktop-file-utils shared-mime-info librsvg2-bin libglib2.0-bin
  # The AppStream metainfo and the manual pages, checked by appstreamcli, man and lexgrog in make test.
  appstream man-db
)
architectures=()
# Extra groups: "setup.sh qt" for trying the viewer on a virtual display, "setup.sh bench" for the comparisons,
# "setup.sh win32" for the Windows build and its tests, "setup.sh web" for the browser build and its tests,
# "setup.sh deb" for the Debian package and its checks (make deb, make test-deb).
for group in "$@"; do
  case "$group" in
    qt) packages+=(xvfb xauth) ;;
    bench) packages+=(hyperfine z80dasm d52 xxd time) ;;
    # The Windows build and its tests under Wine (32-bit Wine needs the i386 architecture).
    win32) packages+=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 googletest wine wine32:i386 fonts-wine
                      xvfb xauth)
           architectures+=(i386) ;;
    # The browser build (Emscripten; emcc's optimizer runs on node) and its tests in headless Chromium.
    web) packages+=(emscripten chromium chromium-driver python3-selenium) ;;
    # dpkg-buildpackage with debhelper, and lintian to judge what it made.
    deb) packages+=(dpkg-dev debhelper fakeroot lintian) ;;
    *) echo "setup.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "setup.sh: installing ${missing[*]}"
for arch in "${architectures[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "$arch" || "${sudo[@]}" dpkg --add-architecture "$arch"
done
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
