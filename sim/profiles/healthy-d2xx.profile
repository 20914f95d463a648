# A healthy Tolva behind the D2XX driver, found by its second description.
transport = d2xx
product = USB Interface for Zelmo Programmer
