# A parallel-port board that answers the host's hello only at the 101st poll:
# one poll too late, so the open fails after its pauses and polls.
transport = lpt
lpt_answer_poll = 101
