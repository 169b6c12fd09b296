// SPDX-License-Identifier: Apache-2.0
// TStrings / TStringList: an ordered list of text lines, with NAME=VALUE access.
// A value-like persistent: owners embed it and copy with Assign.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/method.h"

namespace zorv {

// A list of lines (platform text). Every change fires OnChanging before and OnChange after,
// unless made within BeginUpdate/EndUpdate.
class ZORV_API TStrings : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TStrings() = default;

  // The number of lines; 0 for an empty list.
  int Count() const { return static_cast<int>(lines_.size()); }
  // Raise EListError naming the index when it is outside 0..Count()-1.
  const std::string& Strings(int index) const;
  void SetStrings(int index, std::string value);
  // Every line in order; the reference is valid until the list next changes.
  const std::vector<std::string>& Lines() const { return lines_; }

  // Appends line and returns its index.
  int Add(std::string line);
  // Puts line before the line at index (index may equal Count()), or deletes the line at index;
  // both raise EListError naming an index out of range.
  void Insert(int index, std::string line);
  void Delete(int index);
  // Removes every line; no event when already empty.
  void Clear();
  // Appends other's lines (other may be this one); no event when it has none.
  void AddStrings(const TStrings& other);
  // Index of the first line equal to text without regard to ASCII case, or -1.
  int IndexOf(std::string_view text) const;

  // Lines joined, each followed by "\n"; SetText splits at "\n", "\r\n" or "\r".
  std::string Text() const;
  void SetText(std::string_view text);

  // NAME=VALUE lines; names compare without regard to case.
  int IndexOfName(std::string_view name) const;
  std::string Names(int index) const;
  std::string Values(std::string_view name) const;
  // Replaces the value of name, adds the line when absent, deletes it when value is empty.
  void SetValues(std::string_view name, std::string_view value);

  void Assign(const TPersistent& source) override;

  // Batches changes: OnChange fires once when the outermost EndUpdate ends a changed batch.
  void BeginUpdate();
  void EndUpdate();
  // Fired, sender the list, before and after each change made outside a batch. Unset by
  // default.
  TNotifyEvent OnChanging;
  TNotifyEvent OnChange;

  // True when both hold the same lines in the same order (case counts).
  friend bool operator==(const TStrings& a, const TStrings& b) { return a.lines_ == b.lines_; }

 private:
  void Changing();
  void Changed();

  std::vector<std::string> lines_;
  int update_count_ = 0;
  bool changed_in_update_ = false;
};

class ZORV_API TStringList : public TStrings {
  ZORV_DECLARE_CLASS()
};

}  // namespace zorv
