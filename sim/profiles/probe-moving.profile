# A healthy board with a wire from X1 that a hand moves from point to point:
# the X1 probe follows it. The positions change after a number of reads of
# X1 (a sweep reads X1 twelve times).
x1_wire = X2:2, X2:3 @ 240, X2:6 @ 480, CPU:22 @ 720, X1:1 @ 960, X2:10 @ 1200, none @ 1440, X2:17 @ 1680
