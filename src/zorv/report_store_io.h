// SPDX-License-Identifier: Apache-2.0
// Reports between the store's rbItem rows and a TppReport, through the report template's own
// store path (a live query of the one row, under a pipeline), so the store holds exactly what
// the module's explorer reads back.
#pragma once

#include <string>
#include <vector>

#include "report/report.h"
#include "store_connection.h"

namespace zorv::cli {

// The message for a folder holding several reports of one name (platform text), which a store
// made before names were kept unique may hold: it names them all, so none is picked at random.
std::string DuplicateReportsMessage(const std::string& name, long long folder_id,
                                    const std::vector<long long>& item_ids);

// Saves report as the report name (platform text) in the folder, in the text form: updates the
// report of that name in that folder when there is one, else inserts a row. Returns its ItemId.
// Runs inside the caller's transaction when there is one.
long long SaveReportToStore(TStoreConnection& store, TppReport& report, long long folder_id,
                            const std::string& name);

// Loads the report with that ItemId into report; raises Exception naming it when the row is gone
// or its template cannot be read.
void LoadReportFromStore(TStoreConnection& store, TppReport& report, long long item_id,
                         const std::string& name);

// Adds a folder (name in platform text) and returns the key the database gave it.
long long AddFolder(TStoreConnection& store, const std::string& name, long long parent_id);

}  // namespace zorv::cli
