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

// A page of a page control, made by its AddPage.
class ZORV_API TppTabSheet {
 public:
  // A page named name ("tshDesign"), with an empty caption and its tab showing.
  explicit TppTabSheet(std::string name) : name_(std::move(name)) {}

  // The name it is found by; fixed.
  const std::string& Name() const { return name_; }
  // The tab's text (platform text); empty until the window sets it.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v) { caption_ = std::move(v); }
  // Whether the tab shows; default true. Hiding the active page's tab leaves it active (the
  // window that holds it then moves ActivePage).
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool v) { tab_visible_ = v; }

 private:
  std::string name_;
  std::string caption_;
  bool tab_visible_ = true;
};

// A window model's page control: owns its pages, keeps them in the order added, and knows the
// active one.
class ZORV_API TppPageControl {
 public:
  // A control named name ("pgcDesigner"), without pages.
  explicit TppPageControl(std::string name) : name_(std::move(name)) {}

  // The name messages give it; fixed.
  const std::string& Name() const { return name_; }
  // Adds a page at the end; the control owns it.
  TppTabSheet& AddPage(std::string name);
  // The pages, indexed from 0 in the order added; Pages raises EListError out of range.
  int PageCount() const { return static_cast<int>(pages_.size()); }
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
