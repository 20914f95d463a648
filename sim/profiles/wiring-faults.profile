# A board with the wiring faults a builder makes: X2 pins 6 and 7 swapped
# (MISO and SCK), D0 and D1 bridged by solder, D3 shorted to ground, D4 to
# the supply, and X2 pin 12 (D7) not soldered. The wire from X1 starts on
# X2 pin 6.
x1_wire = X2:6
wiring_open = X2:12
wiring_swapped = X2:6 X2:7
wiring_bridged = D0 D1
wiring_stuck_low = D3
wiring_stuck_high = D4
