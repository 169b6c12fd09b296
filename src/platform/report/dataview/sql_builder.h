// SPDX-License-Identifier: Apache-2.0
// Makes the SQL text of a query's visual definition, in the line layout TdaSQL describes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "report/dataview/da_sql.h"

namespace zorv {

// The lines and parameters of sql's definition. Raises EInvalidOperation naming the part that
// cannot be made into SQL (no table, an unknown alias, a join without a condition, a criterion
// with the wrong number of values, an empty name).
ZORV_API void BuildSQL(const TdaSQL& sql, std::vector<std::string>& lines,
                       std::vector<TdaParam>& params);

// An identifier as it can stand in the text: a plain name (letters, digits, '_', not a
// reserved word) as it is, anything else in double quotes with inner quotes doubled. Raises
// EInvalidOperation for an empty name or one holding a NUL character.
ZORV_API std::string QuoteSQLIdentifier(std::string_view name);

}  // namespace zorv
