// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/design_preview.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

#include "core/exception.h"
#include "data/trial_run.h"
#include "gui/preview_window.h"
#include "gui/qt_text.h"
#include "report/devices/preview_form.h"
#include "report/devices/screen_device.h"
#include "report/engine/page_engine.h"
#include "report/report.h"

namespace zorv::gui {

TDesignPreview::TDesignPreview(TppReport& report, QWidget* parent)
    : QWidget(parent), report_(report) {
  setObjectName(QStringLiteral("DesignPreview"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  failure_ = new QLabel(this);
  failure_->setObjectName(QStringLiteral("PreviewFailure"));
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  failure_->hide();
  layout->addWidget(failure_);
}

TDesignPreview::~TDesignPreview() {
  delete preview_;  // before the form it shows
}

void TDesignPreview::ShowCurrent() {
  // Showing the tab again without a MarkStale keeps the pages shown, and a failed layout's message
  // stays until then too.
  if (!stale_) return;
  stale_ = false;
  // The old window goes before form_ is replaced because it was built on that form; each layout
  // gets a new form, zoomed to page width.
  delete preview_;
  preview_ = nullptr;
  form_ = std::make_unique<TppPreviewForm>(nullptr, report_);
  form_->Viewer().SetZoomSetting(TppZoomSettingType::zsPageWidth);
  try {
    TTrialRun trial;
    TppScreenDevice device(nullptr);
    device.SetPreviewForm(form_.get());
    device.SetPublisher(&report_.Publisher());
    // The report's publisher points to the device only while the engine runs: the inner catch
    // clears it on any exception before rethrowing, so both paths leave it null before the
    // device's scope ends.
    try {
      TppPageEngine(report_).Generate();
    } catch (...) {
      device.SetPublisher(nullptr);
      throw;
    }
    device.SetPublisher(nullptr);
    trial.Keep();
  } catch (const Exception& e) {
    failure_->setText(ShownMessage(e.Message()));
    failure_->show();
    return;
  }
  failure_->hide();
  preview_ = new TPreviewWindow(*form_);
  preview_->setParent(this, Qt::Widget);
  layout()->addWidget(preview_);
  preview_->show();
  preview_->ShowEmbedded();
  // A key the designer's own commands hold is theirs (Ctrl+S saves the report): the embedded
  // preview's command keeps its button without the key, so no key means two things.
  QList<QKeySequence> taken;
  // Every action in the window whose parent is neither the preview nor inside it counts, including
  // parentless ones.
  for (QAction* a : window()->findChildren<QAction*>()) {
    auto* owner = qobject_cast<QWidget*>(a->parent());
    if (owner != preview_ && (owner == nullptr || !preview_->isAncestorOf(owner))) {
      taken += a->shortcuts();
    }
  }
  // Each preview action loses the keys taken, keeping the rest; setShortcuts runs only when
  // something was removed, e.g. a preview Save holding Ctrl+S drops it while the designer's Save
  // has it.
  for (QAction* a : preview_->findChildren<QAction*>()) {
    QList<QKeySequence> keys = a->shortcuts();
    keys.removeIf([&](const QKeySequence& k) { return taken.contains(k); });
    if (keys.size() != a->shortcuts().size()) a->setShortcuts(keys);
  }
}

}  // namespace zorv::gui
