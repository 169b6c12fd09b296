// SPDX-License-Identifier: Apache-2.0
// Registration of the designer's and explorer's classes, so that hosts and templates find
// them by name; runs when the platform library loads.
#include "core/object.h"
#include "report/design/designer.h"
#include "report/design/explorer_field_names.h"
#include "report/design/report_explorer.h"

namespace zorv {

namespace {
__attribute__((constructor)) void RegisterDesignClassesAtLoad() {
  RegisterClasses({
      &TppDesigner::StaticClass(),
      &TppDesignerDataSettings::StaticClass(),
      &TppReportExplorer::StaticClass(),
      &TppFolderFieldNames::StaticClass(),
      &TppItemFieldNames::StaticClass(),
  });
}
}  // namespace

}  // namespace zorv
