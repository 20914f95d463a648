# A healthy Tolva whose input X1 reads low.
x1 = low
