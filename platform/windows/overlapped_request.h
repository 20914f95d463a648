#pragma once

// Overlapped I/O on a Win32 handle, in the shape the transports finish it:
// every request has a record and an unnamed auto-reset event of its own,
// and neither is released before the system has ended the request, because
// until then the system may still write into the record and the buffer.

#include <windows.h>

#include <functional>

#include "platform/overlapped_transfer.h"

namespace tolva::platform {

// Makes the call that starts the request with `record`; `count` receives the
// count that a call which completes at once reports.
using StartRequest = std::function<BOOL(OVERLAPPED& record, DWORD& count)>;
// Asks the driver to end a request early: aborts the pipe or cancels the
// handle's I/O.
using EndRequest = std::function<void()>;

// Starts a request on `file`, the handle whose requests complete into the
// record. Done at once, end-of-file, pending (ERROR_IO_PENDING), or failed
// with the request to abandon (which only asks the driver to end it: a call
// that failed at once started nothing that the system would end); failed
// with nothing when no event can be made.
TransferStart StartOverlapped(HANDLE file, const StartRequest& start, EndRequest end);

}  // namespace tolva::platform
