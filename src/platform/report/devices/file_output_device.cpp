// SPDX-License-Identifier: Apache-2.0

#include "report/devices/file_output_device.h"

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppFileOutputDevice, TppDevice, nullptr, &NoProperties)

void TppFileOutputDevice::StartJob() {
  // open_ is cleared first, so anything that arrives after a failed start is refused by
  // CheckInJob.
  open_ = false;
  Abandon();  // what an earlier job left
  if (file_name_.empty()) {
    throw EInvalidOperation(Format(N_("No file name is set for the %s output"), format_));
  }
  std::string title;
  try {
    // A title that is not GBK is left out instead of failing the job. The file name's conversion
    // below raises EConvertError instead.
    title = GbkToUtf8(title_);
  } catch (const EConvertError&) {
    title.clear();
  }
  try {
    Open(GbkToUtf8(file_name_), title);
  } catch (...) {
    // An Open that fails partway may have made a writer; Abandon drops it before the error passes
    // on, and open_ stays false.
    Abandon();
    throw;
  }
  open_ = true;
}

void TppFileOutputDevice::EndJob() {
  // open_ is cleared before Finish, so a Finish that raises still leaves the job closed, and a
  // second EndJob does nothing.
  if (!open_) return;
  open_ = false;
  Finish();
}

void TppFileOutputDevice::CancelJob() {
  // Cancelling works whether or not a job is open.
  open_ = false;
  Abandon();
}

namespace {
std::string Utf8OrNothing(const std::string& platform_text) {
  try {
    return GbkToUtf8(platform_text);
  } catch (const EConvertError&) {
    return {};
  }
}
}  // namespace

render::TPdfInfo TppFileOutputDevice::DocumentInfo() const {
  render::TPdfInfo info;
  info.Title = Utf8OrNothing(title_);
  info.Author = Utf8OrNothing(author_);
  info.Subject = Utf8OrNothing(subject_);
  info.Creator = "ZorvMgr";
  return info;
}

void TppFileOutputDevice::CheckInJob(const char* what) const {
  if (!open_) {
    // Example: "The PDF output received a page outside a job".
    throw EInvalidOperation(Format(N_("The %s output received %s outside a job"), format_, what));
  }
}

}  // namespace zorv
