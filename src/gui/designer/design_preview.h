// SPDX-License-Identifier: Apache-2.0
// TDesignPreview: the designer's preview tab: the report as it is laid out now, with its data,
// in the preview widget the preview window uses (zoom, pages, print, save). It lays the report
// out again when it is shown after the layout changed.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <memory>

class QLabel;

namespace zorv {
class TppReport;
class TppPreviewForm;
}  // namespace zorv

namespace zorv::gui {

class TPreviewWindow;

class TDesignPreview : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TDesignPreview)

 public:
  // report: the designed report, which outlives the page.
  TDesignPreview(TppReport& report, QWidget* parent);
  ~TDesignPreview() override;

  // The layout changed: the pages shown are no longer it.
  void MarkStale() { stale_ = true; }
  // Lays the report out when the pages shown are stale, and shows them. A failure of the
  // layout shows its message in place of the pages.
  void ShowCurrent();
  // The preview shown, or null before the first layout or after a failure.
  TPreviewWindow* Preview() const { return preview_; }

 private:
  TppReport& report_;
  std::unique_ptr<TppPreviewForm> form_;
  TPreviewWindow* preview_ = nullptr;
  QLabel* failure_;
  bool stale_ = true;
};

}  // namespace zorv::gui
