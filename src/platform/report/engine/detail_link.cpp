// SPDX-License-Identifier: Apache-2.0

#include "report/engine/detail_link.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

namespace {

// Trims spaces and tabs only; an all-blank string gives an empty one.
std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// Integer and floating values both become double, so 3 and 3.0 are the same key.
bool AsNumber(const TppFieldValue& v, double& out) {
  if (const auto* i = std::get_if<long long>(&v.Value)) {
    out = static_cast<double>(*i);
    return true;
  }
  if (const auto* d = std::get_if<double>(&v.Value)) {
    out = *d;
    return true;
  }
  return false;
}

}  // namespace

bool SameKeyValue(const TppFieldValue& a, const TppFieldValue& b) {
  // A null never matches, not even another null, so a detail row with a null key is never linked.
  if (a.IsNull() || b.IsNull()) return false;
  double x = 0, y = 0;
  if (AsNumber(a, x) && AsNumber(b, y)) return x == y;
  // Otherwise both values must hold the same alternative with equal contents, so a number never
  // matches a string.
  return a.Value == b.Value;
}

TppDetailLink::TppDetailLink(TppDataPipeline& detail)
    : detail_(detail), master_(detail.MasterDataPipeline()) {
  if (master_ == nullptr) return;
  for (const std::string& line : detail.MasterFieldLinks().Lines()) {
    const auto eq = line.find('=');
    // "CustNo = ID" links detail CustNo to master ID; "CustNo" alone links CustNo to CustNo.
    std::string d = Trimmed(line.substr(0, eq));
    std::string m = eq == std::string::npos ? d : Trimmed(line.substr(eq + 1));
    if (d.empty() || m.empty()) {
      throw EInvalidOperation(Format(N_("Pipeline %s: the master field link '%s' names no field"),
                                     detail.Name().c_str(), line.c_str()));
    }
    links_.emplace_back(std::move(d), std::move(m));
  }
  if (links_.empty()) {
    throw EInvalidOperation(Format(N_("Pipeline %s has master %s but no master field links"),
                                   detail.Name().c_str(), master_->Name().c_str()));
  }
}

bool TppDetailLink::Matches() const {
  for (size_t i = 0; i < links_.size(); ++i) {
    if (!SameKeyValue(detail_.FieldValue(links_[i].first), keys_[i])) return false;
  }
  return true;
}

bool TppDetailLink::First() {
  if (!detail_.Active()) detail_.Open();
  // A linked walk continues from where the previous master record's rows ended instead of
  // rewinding, so a detail in master order is read once.
  if (!positioned_ || !Linked()) {
    detail_.First();
    position_ = 0;
    positioned_ = true;
  }
  if (!Linked()) return !detail_.Eof();
  keys_.clear();
  // The master's key values are captured once per master record, and Matches compares each row
  // against them.
  for (const auto& link : links_) keys_.push_back(master_->FieldValue(link.second));
  const long long start = position_;
  for (; !detail_.Eof(); detail_.Next(), ++position_) {
    if (Matches()) return true;
  }
  // If nothing matches ahead, the walk wraps to the first row and searches only up to where this
  // scan began: starting at row 40 with matches at row 10, the second loop finds them.
  detail_.First();
  for (position_ = 0; !detail_.Eof() && position_ < start; detail_.Next(), ++position_) {
    if (Matches()) return true;
  }
  return false;
}

bool TppDetailLink::Next() {
  detail_.Next();
  ++position_;
  // The walk stops at the first row whose keys differ, so one master record's rows must be
  // contiguous.
  return !detail_.Eof() && (!Linked() || Matches());
}

}  // namespace zorv
