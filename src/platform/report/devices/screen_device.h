// SPDX-License-Identifier: Apache-2.0
// TppScreenDevice: hands the pages it receives to a preview form's viewer. An owned component;
// the form is not owned, and is forgotten when it is freed.
#pragma once

#include "core/export.h"
#include "report/devices/publisher.h"

namespace zorv {

class TppPreviewForm;

// Hands a job's pages to a preview form's viewer (see the outline above).
class ZORV_API TppScreenDevice : public TppDevice {
  ZORV_DECLARE_CLASS()
 public:
  // With no form.
  explicit TppScreenDevice(TComponent* owner) : TppDevice(owner) {}

  // The form whose viewer receives the pages; null (the default) drops them.
  TppPreviewForm* PreviewForm() const { return form_; }
  void SetPreviewForm(TppPreviewForm* form);

  // A new job empties the viewer; a cancelled one leaves it empty, unless the user stopped
  // the form's layout (TppPreviewForm::CancelLayOut): the pages made so far stay to be seen.
  void StartJob() override;
  // Adds the page to the viewer; raises Exception when it cannot be cached.
  void ReceivePage(const render::TPage& page) override;
  // Empties the viewer, unless the user stopped the form's layout (see StartJob).
  void CancelJob() override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppPreviewForm* form_ = nullptr;
};

}  // namespace zorv
