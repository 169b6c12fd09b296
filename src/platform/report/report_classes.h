// SPDX-License-Identifier: Apache-2.0
// Registration of the report classes in the class registry, so that templates and hosts find
// them by name. Runs once when the platform library loads; calling it again is harmless.
#pragma once

#include "core/export.h"

namespace zorv {

// Registers the report layer's classes (reports, bands, groups, components, pipelines, data
// views, modules) in the class registry.
ZORV_API void RegisterReportClasses();

}  // namespace zorv
