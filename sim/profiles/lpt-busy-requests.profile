# A Tolva on the parallel port that raises its request line in the middle of
# the fifth byte of the link, and drops it when the host serves it.
transport = lpt
lpt_request_at = 5
