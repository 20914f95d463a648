# Installs 32-bit Wine (wine with wine32 from the i386 architecture) when it is missing.
# Needs scripts/lib/packages.sh. Returns 1 when it is missing and cannot be installed.
ensure_wine32() {
  if [[ $(id -u) == 0 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    apt_updated=0
  fi
  [[ -z "$(missing_packages wine wine32:i386)" ]] && return 0
  [[ $(id -u) == 0 ]] || return 1
  apt_update_once
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends wine \
    wine32:i386 >/dev/null
}
