// SPDX-License-Identifier: Apache-2.0
// TppPublisher and TppDevice: the path pages take from the page engine to their outputs.
//
// A report owns one publisher. Devices (screen, printer, file) attach to it by setting their
// Publisher; the page engine starts a job, publishes each page as it is laid out, and ends
// (or cancels) the job, and every attached device receives each call in attachment order.
// Pages are values in micrometres (render/page.h); a device keeps what it needs of them.
// Devices that keep data rather than drawings also receive each band as printed, before the
// page that holds it.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "render/page.h"
#include "report/devices/printed_band.h"

namespace zorv {

class TppPublisher;

// An output for pages. An owned component; freeing it detaches it from its publisher.
class ZORV_API TppDevice : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // Attached to no publisher; freed, it detaches itself.
  explicit TppDevice(TComponent* owner) : TComponent(owner) {}
  ~TppDevice() override;

  // Attaches the device to publisher (detaching it from the one before), or detaches it.
  TppPublisher* Publisher() const { return publisher_; }
  void SetPublisher(TppPublisher* publisher);

  // A job begins: what the device kept of an earlier one may go. Nothing by default. What it
  // raises ends the print before any page is published, and no device receives CancelJob.
  virtual void StartJob() {}
  // The next page of the job, in order, valid only during the call (copy what is kept). Its
  // operations are empty when no attached device wants pages.
  virtual void ReceivePage(const render::TPage& page) = 0;
  // Whether the device uses what pages draw; when no device does, the engine leaves them
  // empty (they still come, one per page).
  virtual bool WantsPages() const { return true; }
  // Whether the device uses ReceiveBand; the engine gathers printed bands only then.
  virtual bool WantsBands() const { return false; }
  // A band as printed, before the page that holds it, when WantsBands; valid only during the
  // call. Nothing by default.
  virtual void ReceiveBand(const TppPrintedBand& /*band*/) {}
  // The job ended after its last page: the device completes its output. Nothing by default.
  virtual void EndJob() {}
  // The job stopped before its end (a failure, a cancel, or an EndJob that raised); nothing more
  // comes.
  virtual void CancelJob() {}

 private:
  friend class TppPublisher;
  TppPublisher* publisher_ = nullptr;
};

// Hands a job's calls to the devices attached to it, in attachment order. A device that
// detaches or frees itself or another during a call is skipped from then on. What a device
// raises passes to the caller, and the devices after it do not receive that call. Owned by
// its report; not a component.
class ZORV_API TppPublisher {
 public:
  TppPublisher() = default;
  TppPublisher(const TppPublisher&) = delete;
  TppPublisher& operator=(const TppPublisher&) = delete;
  // Detaches every device still attached.
  ~TppPublisher();

  // The devices attached (not owned), in attachment order.
  const std::vector<TppDevice*>& Devices() const { return devices_; }
  // The pages published since the last StartJob.
  int PagesPublished() const { return pages_; }

  // Whether any attached device wants pages drawn, or printed bands.
  bool WantsPages() const;
  bool WantsBands() const;

  // The page engine's calls, passed on to every attached device: StartJob (which also sets
  // PagesPublished to 0), PublishBand (to the devices that want bands), PublishPage (counted),
  // EndJob and CancelJob.
  void StartJob();
  void PublishBand(const TppPrintedBand& band);
  void PublishPage(const render::TPage& page);
  void EndJob();
  void CancelJob();

 private:
  friend class TppDevice;
  template <class F>
  void ForEachDevice(F call);

  std::vector<TppDevice*> devices_;
  int pages_ = 0;
};

}  // namespace zorv
