# A board that answers the first command and then goes quiet, as if unplugged.
answer_limit = 1
