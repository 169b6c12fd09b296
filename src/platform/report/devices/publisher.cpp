// SPDX-License-Identifier: Apache-2.0

#include "report/devices/publisher.h"

#include <algorithm>

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppDevice, TComponent, nullptr, &NoProperties)

TppDevice::~TppDevice() { SetPublisher(nullptr); }

void TppDevice::SetPublisher(TppPublisher* publisher) {
  // Setting the same publisher again does nothing, so a device is never listed twice.
  if (publisher == publisher_) return;
  if (publisher_ != nullptr) std::erase(publisher_->devices_, this);
  publisher_ = publisher;
  if (publisher_ != nullptr) publisher_->devices_.push_back(this);
}

TppPublisher::~TppPublisher() {
  // The devices are not freed; they are only left unattached, so they do not point at a freed
  // publisher.
  for (TppDevice* d : devices_) d->publisher_ = nullptr;
}

// A device may detach (or free) itself or another while receiving: each call goes to the
// devices attached when it began that are still attached when their turn comes.
template <class F>
void TppPublisher::ForEachDevice(F call) {
  // A device attached during a call does not receive that call, because it is not in the copy.
  std::vector<TppDevice*> snapshot = devices_;
  for (TppDevice* d : snapshot) {
    if (std::find(devices_.begin(), devices_.end(), d) != devices_.end()) call(*d);
  }
}

bool TppPublisher::WantsPages() const {
  // False when no device is attached.
  return std::any_of(devices_.begin(), devices_.end(),
                     [](const TppDevice* d) { return d->WantsPages(); });
}

bool TppPublisher::WantsBands() const {
  return std::any_of(devices_.begin(), devices_.end(),
                     [](const TppDevice* d) { return d->WantsBands(); });
}

void TppPublisher::StartJob() {
  // The count is reset before the devices start, so it begins at 0 even when a device's StartJob
  // raises.
  pages_ = 0;
  ForEachDevice([](TppDevice& d) { d.StartJob(); });
}

void TppPublisher::PublishBand(const TppPrintedBand& band) {
  ForEachDevice([&](TppDevice& d) {
    // WantsBands is asked at each band rather than once per job.
    if (d.WantsBands()) d.ReceiveBand(band);
  });
}

void TppPublisher::PublishPage(const render::TPage& page) {
  // The page is counted before the devices receive it, so it counts even if a device raises.
  ++pages_;
  ForEachDevice([&](TppDevice& d) { d.ReceivePage(page); });
}

void TppPublisher::EndJob() {
  ForEachDevice([](TppDevice& d) { d.EndJob(); });
}

void TppPublisher::CancelJob() {
  ForEachDevice([](TppDevice& d) { d.CancelJob(); });
}

}  // namespace zorv
