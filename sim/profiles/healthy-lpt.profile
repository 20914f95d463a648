# A healthy Tolva on the first parallel port (LPT1 at 0x378 = 888). The open
# takes its five seconds; every byte is one handshake on the port registers.
transport = lpt
lpt_base = 888
