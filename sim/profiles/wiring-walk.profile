# A board with wiring faults that the wiring check judges by itself (X2
# pins 6 and 7 swapped, D0 and D1 bridged, D3 shorted to ground), and a
# hand that walks the wire from X1 over every point of the wiring check in
# its order: 60 reads of X1 on each point (five sweeps), as long lifted
# between. Open points and points held high read as nothing under the
# wire, which waits for Enter (see wiring-faults.profile).
wiring_swapped = X2:6 X2:7
wiring_bridged = D0 D1
wiring_stuck_low = D3
x1_wire_walk = 60
