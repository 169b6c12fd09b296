// SPDX-License-Identifier: Apache-2.0
// The output back end's printing: CUPS finds printers and takes jobs.
#include <cups/cups.h>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "output/output_parts.h"
#include "report/devices/printer_device.h"

namespace zorv {

std::string FindCupsPrinter(const std::string& name) {
  cups_dest_t* dest =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
  if (dest == nullptr) return {};
  // Copied before cupsFreeDests frees dest and its name.
  std::string found = dest->name;
  cupsFreeDests(1, dest);
  return found;
}

int SubmitCupsJob(const backend::TPrintJob& job) {
  cups_option_t* options = nullptr;
  int count = 0;
  for (const auto& [key, value] : job.Options) {
    // cupsAddOption may reallocate options and returns the new count, so both must be carried
    // forward.
    count = cupsAddOption(key.c_str(), value.c_str(), count, &options);
  }
  const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, job.Printer.c_str(), job.Path.c_str(),
                                job.Title.c_str(), count, options);
  cupsFreeOptions(count, options);
  // cupsPrintFile2 returns 0 on failure, otherwise the job id.
  if (id == 0) {
    throw EPrinterError(Format(N_("Printer '%s' did not take the job: %s"), job.Printer.c_str(),
                               cupsLastErrorString()));
  }
  return id;
}

}  // namespace zorv
