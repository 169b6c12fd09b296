// SPDX-License-Identifier: Apache-2.0
// A device that keeps the pages it receives, for looking at the page model itself.
#pragma once

#include <string>
#include <vector>

#include "report/devices/publisher.h"

namespace zorv::testing {

class TCaptureDevice : public TppDevice {
 public:
  explicit TCaptureDevice(TComponent* owner = nullptr) : TppDevice(owner) {}
  void StartJob() override {
    Pages.clear();
    Calls.push_back("start");
  }
  void ReceivePage(const render::TPage& page) override { Pages.push_back(page); }
  void EndJob() override { Calls.push_back("end"); }
  void CancelJob() override { Calls.push_back("cancel"); }

  std::vector<render::TPage> Pages;
  std::vector<std::string> Calls;
};

}  // namespace zorv::testing
