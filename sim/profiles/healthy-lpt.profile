# A healthy Tolva on the first parallel port (LPT1, I/O base 888 = 0x378).
transport = lpt
lpt_base = 888
