# Installs the Debian packages a script needs, when they are missing.
# As root it runs apt-get (after one apt-get update); otherwise it says
# which packages to install and stops.

apt_updated=0

missing_packages() {
  local package status
  for package in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || printf '%s\n' "$package"
  done
}

apt_update_once() {
  if [[ $apt_updated == 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    apt_updated=1
  fi
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@")
  [[ -z "$missing" ]] && return 0
  if [[ $(id -u) != 0 ]]; then
    echo "Missing Debian packages:" $missing >&2
    echo "Install them with: sudo apt-get install" $missing >&2
    exit 1
  fi
  echo "Installing:" $missing
  apt_update_once
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing \
    >/dev/null
}

# Packages that building and running the program needs.
BUILD_PACKAGES=(cmake ninja-build g++ ccache pkg-config nlohmann-json3-dev qt6-base-dev libgl-dev libudev-dev
  libusb-1.0-0-dev libftdi1-dev libsigrok-dev libfontconfig-dev qt6-qpa-plugins qt6-l10n-tools
  qt6-svg-dev
  qt6-translations-l10n
  fonts-dejavu-core fonts-liberation2)
# Packages that the tests need on top of those.
# libumockdev-dev and umockdev emulate USB boards for the real libudev, libusb and libftdi.
TEST_PACKAGES=(libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev
  clang-format xvfb xauth bash-completion libumockdev-dev umockdev python3-jsonschema locales
  poppler-utils openbox xdotool x11-utils qemu-system-x86 busybox-static kmod cpio udev
  dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi)

# Locales the tests run under, a decimal comma among them.
TEST_LOCALES=(de_DE ru_RU)

ensure_test_locales() {
  local name missing=()
  for name in "${TEST_LOCALES[@]}"; do
    locale -a 2>/dev/null | grep -qx "$name.utf8" || missing+=("$name")
  done
  ((${#missing[@]} == 0)) && return 0
  if [[ $(id -u) != 0 ]]; then
    echo "Missing locales ${missing[*]}: add them to /etc/locale.gen and run sudo locale-gen" >&2
    exit 1
  fi
  # Named in /etc/locale.gen and made by locale-gen: a locale made with localedef alone is
  # lost when an installation (libc6 of another architecture, say) regenerates the archive.
  for name in "${TEST_LOCALES[@]}"; do
    grep -qx "$name.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || echo "$name.UTF-8 UTF-8" >>/etc/locale.gen
  done
  locale-gen >/dev/null
}
# Making the Debian package and checking it and what it installs.
PACKAGE_PACKAGES=(dpkg-dev fakeroot file lintian desktop-file-utils appstream man-db)
# Headless Chromium and poppler's pdftoppm, to picture a saved bring-up report.
SCREENSHOT_PACKAGES=(chromium poppler-utils)
# The 32-bit Windows cross-build and Wine to run its tests.
WINDOWS_PACKAGES=(g++-mingw-w64-i686 mingw-w64-tools qttranslations5-l10n)
