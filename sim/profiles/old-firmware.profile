# A Tolva whose firmware answers the notice command with another line.
notice = 55 AA 4E 6F 72 76 61 6C 69 73 2D 54 6F 6C 76 61 20 66 69 72 6D 77 61 72 65 2E
