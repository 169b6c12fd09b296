// SPDX-License-Identifier: Apache-2.0
// A designer session for testing a workspace apart from the designer window: a designer with
// a report of its own, and Change running each step at once and counting it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "gui/designer/designer_session.h"
#include "report/design/designer.h"

namespace zorv::testing {

class TTestDesignerSession : public gui::TDesignerSession {
 public:
  explicit TTestDesignerSession(TppDesigner& designer) : designer_(designer) {}

  TppDesigner& Designer() override { return designer_; }
  void Change(const QString& label, const std::function<void()>& change) override {
    change();
    labels_ << label;
  }

  int Changes() const { return static_cast<int>(labels_.size()); }
  const QStringList& Labels() const { return labels_; }

 private:
  TppDesigner& designer_;
  QStringList labels_;
};

}  // namespace zorv::testing
