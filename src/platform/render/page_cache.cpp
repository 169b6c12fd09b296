// SPDX-License-Identifier: Apache-2.0

#include "render/page_cache.h"

#include <algorithm>

#include "render/page_codec.h"

namespace zorv::render {

TPageCache::TPageCache(std::size_t kept) : kept_limit_(std::max<std::size_t>(kept, 1)) {}

TPageCache::~TPageCache() = default;

void TPageCache::Add(const TPage& page) {
  buffer_.clear();
  EncodePage(page, buffer_);
  file_.WriteAt(end_, buffer_.data(), buffer_.size());
  records_.push_back({end_, buffer_.size()});
  end_ += buffer_.size();
  // The page just added is the one a window shows next: keep it (as its own copy).
  Keep(Count() - 1, std::make_unique<const TPage>(page));
}

const TPage& TPageCache::Page(int index) const {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->Index == index) {
      std::rotate(it, it + 1, kept_.end());
      return *kept_.back().Page;
    }
  }
  const TRecord& record = records_.at(static_cast<std::size_t>(index));
  read_buffer_.resize(record.Size);
  file_.ReadAt(record.Offset, read_buffer_.data(), record.Size);
  return Keep(index, std::make_unique<const TPage>(DecodePage(read_buffer_)));
}

const TPage& TPageCache::Keep(int index, std::unique_ptr<const TPage> page) const {
  if (kept_.size() >= kept_limit_) kept_.erase(kept_.begin());
  kept_.push_back({index, std::move(page)});
  return *kept_.back().Page;
}

void TPageCache::Clear() {
  records_.clear();
  kept_.clear();
  end_ = 0;
  file_.Close();  // the next page starts a new file
}

}  // namespace zorv::render
