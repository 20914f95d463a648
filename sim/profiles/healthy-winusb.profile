# A healthy Tolva behind WinUSB (libusb on Linux): the defaults, written out.
transport = winusb
product = Norvalis-Tolva
signature = TVX
hardware_id = 1
firmware_version = 0x0102
firmware_build = 3
boot_version = 0x21
status = 0
chip_set = 10
frec = 48
x1 = high
