// SPDX-License-Identifier: Apache-2.0
// TppDetailLink: walks a detail pipeline in step with its master (MasterDataPipeline and
// MasterFieldLinks), giving the rows of the master's current record only. The detail's rows of
// one master record must come together; when the detail is in the master's order each row is
// read once over the whole print, otherwise the walk wraps round to find them. A value held
// for one print; it borrows the pipelines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/export.h"

namespace zorv {

class TppDataPipeline;
struct TppFieldValue;

// Walks a detail pipeline in step with its master, for one print; borrows the pipelines.
class ZORV_API TppDetailLink {
 public:
  // Reads the links of detail; a line without '=' links fields of the same name. Raises
  // EInvalidOperation naming the pipeline when a master is set and no link is given.
  explicit TppDetailLink(TppDataPipeline& detail);

  // Whether the detail has a master; unlinked, First and Next walk every row.
  bool Linked() const { return master_ != nullptr; }
  // Moves to the first row of the master's current record (every row's first, unlinked);
  // false when there is none.
  bool First();
  // The next row of the same master record; false past the last.
  bool Next();
  // Forgets the position (a new print).
  void Restart() { positioned_ = false; }

 private:
  bool Matches() const;

  TppDataPipeline& detail_;
  TppDataPipeline* master_;
  std::vector<std::pair<std::string, std::string>> links_;  // detail field, master field
  std::vector<TppFieldValue> keys_;
  bool positioned_ = false;
  long long position_ = 0;  // rows read since the detail's first
};

// Whether two field values are the same key: numbers by value whatever their type, texts by
// their bytes, nulls never.
ZORV_API bool SameKeyValue(const TppFieldValue& a, const TppFieldValue& b);

}  // namespace zorv
