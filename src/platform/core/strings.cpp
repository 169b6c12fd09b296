// SPDX-License-Identifier: Apache-2.0

#include "core/strings.h"

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TStrings, TPersistent, &CreateObjectOf<TStrings>, &NoProperties)
ZORV_IMPLEMENT_CLASS(TStringList, TStrings, &CreateObjectOf<TStringList>, &NoProperties)

namespace {
// Every index check raises through here, so all of them report the same error class and message.
[[noreturn]] void BadIndex(int index) {
  throw EListError(Format(N_("List index out of bounds (%d)"), index));
}
}  // namespace

const std::string& TStrings::Strings(int index) const {
  if (index < 0 || index >= Count()) BadIndex(index);
  return lines_[static_cast<size_t>(index)];
}

void TStrings::SetStrings(int index, std::string value) {
  if (index < 0 || index >= Count()) BadIndex(index);
  // The range check comes before Changing, so a bad index raises without firing OnChanging.
  Changing();
  lines_[static_cast<size_t>(index)] = std::move(value);
  Changed();
}

int TStrings::Add(std::string line) {
  Changing();
  lines_.push_back(std::move(line));
  Changed();
  // After push_back, the appended line is the last one, so its index is Count() - 1.
  return Count() - 1;
}

void TStrings::Insert(int index, std::string line) {
  // The upper bound here is inclusive, unlike Delete's. With 3 lines, index 3 appends and index 4
  // raises.
  if (index < 0 || index > Count()) BadIndex(index);
  Changing();
  lines_.insert(lines_.begin() + index, std::move(line));
  Changed();
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) BadIndex(index);
  Changing();
  lines_.erase(lines_.begin() + index);
  Changed();
}

void TStrings::Clear() {
  // Returning before Changing means clearing an empty list fires neither event.
  if (lines_.empty()) return;
  Changing();
  lines_.clear();
  Changed();
}

void TStrings::AddStrings(const TStrings& other) {
  if (other.lines_.empty()) return;
  Changing();
  // Inserting a vector's own range into itself is not allowed, so the lines are copied first for
  // the case where other is this list.
  std::vector<std::string> copy = other.lines_;  // other may be this
  lines_.insert(lines_.end(), copy.begin(), copy.end());
  Changed();
}

int TStrings::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (SameText(lines_[i], text)) return static_cast<int>(i);
  }
  return -1;
}

std::string TStrings::Text() const {
  std::string out;
  for (const std::string& line : lines_) {
    out += line;
    out += '\n';
  }
  return out;
}

void TStrings::SetText(std::string_view text) {
  // Both events fire even for empty text, which leaves the list empty.
  Changing();
  lines_.clear();
  size_t start = 0;
  while (start < text.size()) {
    // Tracing the split: "a\r\nb\rc" gives "a", "b", "c", and "a\n\nb" gives "a", "", "b". A
    // trailing line break adds no empty line, because the loop stops once start reaches the end.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines_.emplace_back(text.substr(start));
      break;
    }
    lines_.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  Changed();
}

int TStrings::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Only the first '=' separates name from value, so "a=b=c" has name "a". Lines with no '='
    // never match.
    size_t eq = lines_[i].find('=');
    if (eq != std::string::npos && SameText(std::string_view(lines_[i]).substr(0, eq), name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string TStrings::Names(int index) const {
  const std::string& line = Strings(index);
  size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStrings::Values(std::string_view name) const {
  int i = IndexOfName(name);
  if (i < 0) return {};
  const std::string& line = lines_[static_cast<size_t>(i)];
  // find cannot return npos here, because IndexOfName matches only lines that hold '='.
  return line.substr(line.find('=') + 1);
}

void TStrings::SetValues(std::string_view name, std::string_view value) {
  int i = IndexOfName(name);
  // An empty value removes the line. When the name is absent, nothing changes and no event fires.
  if (value.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  // The name is stored as the caller passed it. A line matched without regard to case therefore
  // takes the caller's case.
  std::string line = std::string(name) + "=" + std::string(value);
  if (i >= 0) {
    SetStrings(i, std::move(line));
  } else {
    Add(std::move(line));
  }
}

void TStrings::Assign(const TPersistent& source) {
  if (const auto* other = dynamic_cast<const TStrings*>(&source)) {
    // Assigning a list to itself returns before Changing, so no events fire.
    if (other == this) return;
    Changing();
    lines_ = other->lines_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TStrings::BeginUpdate() {
  // Only the outermost BeginUpdate clears the flag, so nested batches share one flag.
  if (update_count_++ == 0) changed_in_update_ = false;
}

void TStrings::EndUpdate() {
  // The count check makes an unmatched EndUpdate do nothing. OnChange fires only when the count
  // returns to zero and a change was made in the batch.
  if (update_count_ > 0 && --update_count_ == 0 && changed_in_update_) {
    changed_in_update_ = false;
    CallNotify(OnChange, this);
  }
}

void TStrings::Changing() {
  // Inside a batch, OnChanging is not fired at all, not even once for the batch.
  if (update_count_ == 0) CallNotify(OnChanging, this);
}

void TStrings::Changed() {
  // Inside a batch, a change only sets the flag that EndUpdate reads.
  if (update_count_ > 0) {
    changed_in_update_ = true;
  } else {
    CallNotify(OnChange, this);
  }
}

}  // namespace zorv
