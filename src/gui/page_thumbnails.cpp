// SPDX-License-Identifier: Apache-2.0

#include "gui/page_thumbnails.h"

#include <QPainter>

#include "core/exception.h"
#include "gui/page_image.h"
#include "gui/preview_pages.h"
#include "render/units.h"

namespace zorv::gui {

namespace {

// Pictures kept: several screens of the list.
constexpr int kKept = 200;

}  // namespace

// Serves the preview's pages as a list model: one numbered row per page, decorated with a picture
// kWidth pixels wide. Sync grows the rows to follow the pages made, or resets the model when fewer
// pages remain. data draws a page's picture only when a view asks for that row's decoration, and
// keeps pictures in a hash that is emptied once it holds kKept.
TPageThumbnails::TPageThumbnails(const TPreviewPages& pages, QObject* parent)
    : QAbstractListModel(parent), pages_(pages) {}

void TPageThumbnails::Sync() {
  const int count = pages_.Count();
  // A shrinking count resets the whole model and drops every kept picture; a growing one only
  // appends rows rows_ to count - 1.
  if (count < rows_) {
    beginResetModel();
    rows_ = count;
    pictures_.clear();
    endResetModel();
  } else if (count > rows_) {
    beginInsertRows(QModelIndex(), rows_, count - 1);
    rows_ = count;
    endInsertRows();
  }
}

int TPageThumbnails::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QImage TPageThumbnails::Picture(int page_no) const {
  auto kept = pictures_.constFind(page_no);
  if (kept != pictures_.constEnd()) return *kept;
  // At kKept pictures the whole cache is dropped, not one entry, before this picture is added.
  if (pictures_.size() >= kKept) pictures_.clear();
  QImage picture;
  try {
    const render::TPage& page = pages_.Page(page_no);
    // The thumbnail width over the page's width in pixels at 100 %, with that width floored at 1;
    // e.g. a 794-pixel-wide page gives 110 / 794, about 0.139.
    const double scale =
        kWidth / static_cast<double>(std::max(render::MicronsToPixels(page.Width, kScreenDpi), 1));
    // A copy: the page image wraps a surface that goes with it.
    picture = PageImage(page, scale).copy();
  } catch (const Exception&) {
    // A page that fails becomes a light grey block 110 x 155 pixels (the 210 : 297 ratio).
    picture = QImage(kWidth, kWidth * 297 / 210, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::lightGray);
  }
  pictures_.insert(page_no, picture);
  return picture;
}

QVariant TPageThumbnails::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  // Rows count from 0, pages from 1.
  const int page_no = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
      return QString::number(page_no);
    case Qt::DecorationRole:
      return Picture(page_no);
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
      return tr("Page %1").arg(page_no);
    default:
      return {};
  }
}

}  // namespace zorv::gui
