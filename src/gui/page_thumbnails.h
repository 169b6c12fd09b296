// SPDX-License-Identifier: Apache-2.0
// TPageThumbnails: the preview's pages as small pictures for a list view, one row a page. A
// page is drawn only when the view asks for it (the rows it shows), and a bounded number of
// pictures is kept, so a report of thousands of pages neither stalls nor fills memory.
#pragma once

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QHash>
#include <QImage>

namespace zorv::gui {

class TPreviewPages;

class TPageThumbnails : public QAbstractListModel {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TPageThumbnails)

 public:
  // The width of a picture, in pixels.
  static constexpr int kWidth = 110;

  explicit TPageThumbnails(const TPreviewPages& pages, QObject* parent = nullptr);

  // Adds the rows of the pages made since the last call.
  void Sync();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QImage Picture(int page_no) const;

  const TPreviewPages& pages_;
  int rows_ = 0;
  mutable QHash<int, QImage> pictures_;
};

}  // namespace zorv::gui
