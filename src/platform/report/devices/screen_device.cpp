// SPDX-License-Identifier: Apache-2.0

#include "report/devices/screen_device.h"

#include "report/devices/preview_form.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppScreenDevice, TppDevice, nullptr, &NoProperties)

void TppScreenDevice::SetPreviewForm(TppPreviewForm* form) {
  // Unregisters from the old form before replacing it, so freeing that form later no longer calls
  // back here. Registering with the new form lets Notification clear form_ when that form is
  // freed.
  if (form_ != nullptr) form_->RemoveFreeNotification(this);
  form_ = form;
  if (form_ != nullptr) form_->FreeNotification(this);
}

void TppScreenDevice::StartJob() {
  if (form_ != nullptr) form_->Viewer().ClearPages();
}

void TppScreenDevice::ReceivePage(const render::TPage& page) {
  if (form_ != nullptr) form_->Viewer().AddPage(page);
}

void TppScreenDevice::CancelJob() {
  // When the form reports its layout as cancelled, the pages already added stay in the viewer.
  // Otherwise the cancelled job's partial pages are wiped.
  if (form_ != nullptr && !form_->LayOutCancelled()) form_->Viewer().ClearPages();
}

void TppScreenDevice::Notification(TComponent* component, TOperation operation) {
  TppDevice::Notification(component, operation);
  // Nulls the pointer when the form is removed, so the null checks in the job methods skip a freed
  // form.
  if (operation == TOperation::opRemove && component == form_) form_ = nullptr;
}

}  // namespace zorv
