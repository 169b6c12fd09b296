// SPDX-License-Identifier: Apache-2.0
// The page control of a window model: pages in a fixed order, each with a name, a caption
// (platform text) and whether its tab shows; one page is active. Plain objects owned by the
// window that holds them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"

namespace zorv {

class ZORV_API TppTabSheet {
 public:
  explicit TppTabSheet(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v) { caption_ = std::move(v); }
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool v) { tab_visible_ = v; }

 private:
  std::string name_;
  std::string caption_;
  bool tab_visible_ = true;
};

class ZORV_API TppPageControl {
 public:
  explicit TppPageControl(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // Adds a page at the end; the control owns it.
  TppTabSheet& AddPage(std::string name);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // EListError out of range.
  TppTabSheet& Pages(int index) const;
  // The page of that name (without regard to case), or null.
  TppTabSheet* FindPage(std::string_view name) const;

  // Null until a page is made active. A page whose tab is hidden cannot be active:
  // SetActivePage raises EInvalidOperation naming it.
  TppTabSheet* ActivePage() const { return active_; }
  void SetActivePage(TppTabSheet* page);
  // The pages whose tabs show, in order.
  std::vector<TppTabSheet*> VisiblePages() const;

 private:
  std::string name_;
  std::vector<std::unique_ptr<TppTabSheet>> pages_;
  TppTabSheet* active_ = nullptr;
};

}  // namespace zorv
