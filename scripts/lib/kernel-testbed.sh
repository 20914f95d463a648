# The kernel test bed: Debian's own kernel in a QEMU guest (software
# emulation unless a short probe shows that KVM works), the build machine's
# root file system read-only over 9p with a writable layer in the guest, and
# the modules for a USB gadget on the dummy host controller. Nothing is
# installed into the host's /boot: the kernel package is unpacked into a
# cache keyed by its version.
#
#   source scripts/lib/kernel-testbed.sh
#   kernel_testbed_prepare          # sets KERNEL_IMAGE and KERNEL_INITRD
#   kernel_testbed_run FOLDER       # runs FOLDER/run.sh in the guest as root;
#                                   # its output in FOLDER/out, status in FOLDER/status

KERNEL_TESTBED_PACKAGES=(qemu-system-x86 busybox-static kmod cpio)
# The modules the guest loads at boot, with what they need, in the order to load them.
KERNEL_TESTBED_MODULES=(virtio_pci 9pnet_virtio 9p overlay configfs dummy_hcd libcomposite
  usb_f_fs)
# Modules the guest has for modprobe and udev, loaded only when a test or a
# device asks: the FTDI chip's serial driver and the parallel port's.
KERNEL_TESTBED_ON_DEMAND=(ftdi_sio parport_pc ppdev lp)

kernel_testbed_package() {
  apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ {print $2; exit}'
}

kernel_testbed_prepare() {
  local package version cache unpacked initrd
  package=$(kernel_testbed_package)
  [[ -n $package ]] || { echo "kernel test bed: no linux-image-amd64 in the package lists" >&2; return 1; }
  version=${package#linux-image-}
  # A change to what goes into the initramfs makes a new one.
  local recipe
  recipe=$(cat "${BASH_SOURCE[0]}" "$(dirname "${BASH_SOURCE[0]}")/kernel-testbed-init" |
    sha256sum | cut -c1-12)
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/tolva-duzere/kernel-$version-$recipe
  KERNEL_IMAGE=$cache/vmlinuz
  KERNEL_INITRD=$cache/initrd.gz
  [[ -f $KERNEL_IMAGE && -f $KERNEL_INITRD ]] && return 0
  mkdir -p "$cache"
  unpacked=$(mktemp -d)
  (cd "$unpacked" && apt-get download "$package" >/dev/null 2>&1) || {
    echo "kernel test bed: cannot download $package" >&2
    rm -rf "$unpacked"
    return 1
  }
  dpkg-deb -x "$unpacked"/*.deb "$unpacked/root"
  depmod -b "$unpacked/root" "$version"
  initrd=$unpacked/initrd
  mkdir -p "$initrd"/{bin,proc,sys,dev,host,work,rw,new}
  cp /bin/busybox "$initrd/bin/busybox"
  # The modules keep their place in the tree, so that modprobe and udev in
  # the guest find them; the boot modules' files in load order.
  local module path tree=$unpacked/root/lib/modules/$version
  for module in "${KERNEL_TESTBED_MODULES[@]}" "${KERNEL_TESTBED_ON_DEMAND[@]}"; do
    modprobe -d "$unpacked/root" -S "$version" --show-depends "$module" | awk '{print $2}'
  done | awk '!seen[$0]++' | while read -r path; do
    mkdir -p "$initrd/$(dirname "${path#"$unpacked/root/"}")"
    cp "$path" "$initrd/${path#"$unpacked/root/"}"
  done
  for module in "${KERNEL_TESTBED_MODULES[@]}"; do
    modprobe -d "$unpacked/root" -S "$version" --show-depends "$module" | awk '{print $2}'
  done | awk '!seen[$0]++' | sed "s|^$unpacked/root||" >"$initrd/boot-modules"
  cp "$tree"/modules.{order,builtin,builtin.modinfo} "$initrd/lib/modules/$version/"
  depmod -b "$initrd" "$version"
  cp "$(dirname "${BASH_SOURCE[0]}")/kernel-testbed-init" "$initrd/init"
  chmod +x "$initrd/init"
  if ! (set -o pipefail; cd "$initrd" && find . | cpio -o -H newc --quiet | gzip -9) \
    >"$KERNEL_INITRD.new"; then
    echo "kernel test bed: cannot pack the initramfs" >&2
    rm -rf "$unpacked" "$KERNEL_INITRD.new"
    return 1
  fi
  cp "$unpacked/root/boot/vmlinuz-$version" "$KERNEL_IMAGE.new"
  mv "$KERNEL_INITRD.new" "$KERNEL_INITRD"
  mv "$KERNEL_IMAGE.new" "$KERNEL_IMAGE"
  rm -rf "$unpacked"
}

# KVM only where a short boot proves it works (nested virtualisation may
# hang at the firmware); software emulation otherwise.
kernel_testbed_accel() {
  if [[ -w /dev/kvm ]] && timeout 10 qemu-system-x86_64 -accel kvm -nographic -no-reboot \
    -m 128 -kernel "$KERNEL_IMAGE" -append "console=ttyS0 panic=-1 init=/nonexistent" \
    </dev/null 2>&1 | grep -q "Kernel panic"; then
    echo kvm
  else
    echo tcg
  fi
}

kernel_testbed_run() {
  local folder=$1
  rm -f "$folder/out" "$folder/status"
  timeout "${KERNEL_TESTBED_TIMEOUT:-240}" qemu-system-x86_64 -accel "${KERNEL_TESTBED_ACCEL:-tcg}" \
    -nographic -no-reboot -m 1024 -smp 1 \
    -kernel "$KERNEL_IMAGE" -initrd "$KERNEL_INITRD" \
    -append "console=ttyS0 quiet panic=-1" \
    -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap \
    -virtfs "local,path=$folder,mount_tag=work,security_model=none" \
    </dev/null >"$folder/console" 2>&1
  [[ -f $folder/status ]]
}
