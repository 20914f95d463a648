# A board that enumerates but never answers (firmware hung, wrong clock).
silent = yes
