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

class ZORV_API TStrings : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TStrings() = default;

  int Count() const { return static_cast<int>(lines_.size()); }
  // Raise EListError naming the index when it is outside 0..Count()-1.
  const std::string& Strings(int index) const;
  void SetStrings(int index, std::string value);
  const std::vector<std::string>& Lines() const { return lines_; }

  int Add(std::string line);
  void Insert(int index, std::string line);  // index may equal Count()
  void Delete(int index);
  void Clear();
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
  TNotifyEvent OnChanging;
  TNotifyEvent OnChange;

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
