// SPDX-License-Identifier: Apache-2.0
// TppScreenDevice: hands the pages it receives to a preview form's viewer. An owned component;
// the form is not owned, and is forgotten when it is freed.
#pragma once

#include "core/export.h"
#include "report/devices/publisher.h"

namespace zorv {

class TppPreviewForm;

class ZORV_API TppScreenDevice : public TppDevice {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppScreenDevice(TComponent* owner) : TppDevice(owner) {}

  TppPreviewForm* PreviewForm() const { return form_; }
  void SetPreviewForm(TppPreviewForm* form);

  // A new job empties the viewer; a cancelled one leaves it empty, unless the user stopped
  // the form's layout (TppPreviewForm::CancelLayOut): the pages made so far stay to be seen.
  void StartJob() override;
  void ReceivePage(const render::TPage& page) override;
  void CancelJob() override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppPreviewForm* form_ = nullptr;
};

}  // namespace zorv
