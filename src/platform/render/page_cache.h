// SPDX-License-Identifier: Apache-2.0
// TPageCache: laid-out pages of any number in flat memory. A value-like owner of its file; not
// copyable, not thread-safe.
//
// Each page is encoded (render/page_codec.h) and appended to a temporary file as it is added;
// only the file offsets and the few pages read or added last stay in memory. The file has no
// name from the start (core/unnamed_file.h), so it goes with the cache or with the process,
// however that ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/export.h"
#include "core/unnamed_file.h"
#include "render/page.h"

namespace zorv::render {

// Laid-out pages held in a temporary file (see the outline above), read back by index.
class ZORV_API TPageCache {
 public:
  // kept: how many pages stay in memory (at least 1).
  explicit TPageCache(std::size_t kept = 8);
  ~TPageCache();
  TPageCache(const TPageCache&) = delete;
  TPageCache& operator=(const TPageCache&) = delete;

  // The pages added since the last Clear.
  int Count() const { return static_cast<int>(records_.size()); }
  // Raises Exception naming the cause when the temporary file cannot be created or written;
  // the cache is then as it was.
  void Add(const TPage& page);
  // The page at index (from 0, below Count()). The reference stays valid until Clear, or until
  // `kept` other pages have been read or added. Raises Exception when the file cannot be read
  // back, ERenderError when what it reads is not a page.
  const TPage& Page(int index) const;
  // Drops every page; the file shrinks to nothing.
  void Clear();

 private:
  struct TRecord {
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
  };
  struct TKept {
    int Index = -1;
    std::unique_ptr<const TPage> Page;
  };
  const TPage& Keep(int index, std::unique_ptr<const TPage> page) const;

  std::size_t kept_limit_;
  TUnnamedFile file_{"the preview's page file"};
  std::uint64_t end_ = 0;  // bytes written to the file
  std::vector<TRecord> records_;
  std::string buffer_;               // reused for encoding and reading
  mutable std::vector<TKept> kept_;  // most recently used last
  mutable std::string read_buffer_;
};

}  // namespace zorv::render
