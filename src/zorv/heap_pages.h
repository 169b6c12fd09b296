// SPDX-License-Identifier: Apache-2.0
// The heap of a zorv process in large pages, where the system gives them on request
// (transparent huge pages in "madvise" mode; in "always" mode it does anyway, in "never" mode
// nothing changes). A command on a large template builds hundreds of thousands of small
// objects over a few hundred megabytes: in 4 KiB pages the first touch of each page is a fault
// and walks through the objects miss the address cache, which took as long as the work itself.
#pragma once

namespace zorv::cli {

// Reserves address space for the heap, marks it for large pages and keeps freed memory in the
// heap for reuse. Call first in main; does nothing where the system cannot.
void UseLargeHeapPages();

}  // namespace zorv::cli
