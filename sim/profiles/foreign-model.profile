# Another model of the line: the handshake stops at the signature.
signature = TVY
hardware_id = 2
