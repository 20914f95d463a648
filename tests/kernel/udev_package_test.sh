#!/usr/bin/env bash
# The Debian package and a real udev: the package is installed into the
# guest with a board already plugged in (its postinst has udev apply the
# rule at once) and the board is plugged again after it. The board's node
# gets group plugdev, mode 0660 and the uaccess tag; a device of another
# product id is left as udev makes any; the packaged program identifies the
# board as a member of plugdev; after the package is removed the rule is
# gone and a board plugged in is udev's default again.
#
#   udev_package_test.sh PATH-TO-tolva-duzere-cli PATH-TO-tolva_board_gadget
# The package is the one scripts/package built (build/package/*.deb), or $TOLVA_PACKAGE.
set -uo pipefail
source "$(dirname "$0")/testbed_lib.sh"
package=${TOLVA_PACKAGE:-$(ls "$kernel_root"/build/package/tolva-duzere_*.deb 2>/dev/null | head -n 1)}
if [[ ! -f $package ]]; then
  echo "SKIPPED: no Debian package to install; build it first with scripts/package" >&2
  exit 77
fi
testbed_begin "$1" "$2"

testbed_boot <<RUN
start_udev
add_user builder plugdev
gadget_folder=/sys/kernel/config/usb_gadget/tolva
# node_facts NAME: the node's group and mode, and whether udev tagged it uaccess.
node_facts() {
  local node
  node=\$(board_node)
  { stat -c '%G %a' "\$node"
    udevadm info --query=property --name="\$node" | grep -q '^TAGS=.*:uaccess:' && echo uaccess
  } >"\$1.txt"
}
plug_board || exit 1
node_facts before-install
# The manual pages' index is not rebuilt: under emulation that takes minutes.
rm -f /var/lib/man-db/auto-update
timed install dpkg -i "$package" </dev/null >install.txt 2>&1
udevadm settle --timeout=20
node_facts after-install
unplug_board
replug_board
node_facts replugged
timed packaged-identify as_user builder /usr/bin/tolva-duzere-cli identify >packaged-identify.txt 2>&1
unplug_board
echo 0xfe6c >"\$gadget_folder/idProduct"
replug_board
node_facts other-product
unplug_board
echo 0xfe6b >"\$gadget_folder/idProduct"
timed remove dpkg -r tolva-duzere </dev/null >remove.txt 2>&1
ls /usr/lib/udev/rules.d/ /etc/udev/rules.d/ >rules-after-remove.txt
replug_board
node_facts after-remove
RUN

facts() { tr '\n' ' ' <"$work/$1.txt" 2>/dev/null | sed 's/ $//'; }
check "plugged before the package: udev's default" "$([[ $(facts before-install) == "root 664" ]]
  echo $?)" "$(facts before-install)"
check "the package installs" "$([[ $(left install.rc) == 0 ]]; echo $?)" "$(left install.txt)"
check "installed: the plugged board's node is plugdev's, 0660, uaccess at once" \
  "$([[ $(facts after-install) == "plugdev 660 uaccess" ]]; echo $?)" "$(facts after-install)"
check "plugged again: the same" "$([[ $(facts replugged) == "plugdev 660 uaccess" ]]; echo $?)" \
  "$(facts replugged)"
check "the packaged program identifies the board as a member of plugdev" \
  "$([[ $(left packaged-identify.rc) == 0 ]] && grep -q '^result: 4$' "$work/packaged-identify.txt"
  echo $?)" "$(left packaged-identify.txt)"
check "another product id: left alone" "$([[ $(facts other-product) == "root 664" ]]; echo $?)" \
  "$(facts other-product)"
check "removed: the rule is gone" "$([[ $(left remove.rc) == 0 ]] &&
  ! grep -q tolva "$work/rules-after-remove.txt"; echo $?)" "$(left remove.txt; left rules-after-remove.txt)"
check "removed: a board plugged in is udev's default again" \
  "$([[ $(facts after-remove) == "root 664" ]]; echo $?)" "$(facts after-remove)"
took install
took remove
testbed_end
