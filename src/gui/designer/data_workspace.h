// SPDX-License-Identifier: Apache-2.0
// The designer's data tab: the report's data views in a list (new, delete) beside the query
// builder of the one selected. The catalog of tables and fields is read when the tab is made
// and again on every Reload, so a dictionary changed meanwhile shows.
#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <string>

#include "gui/designer/designer_session.h"

namespace zorv {
class TDataCatalog;
}  // namespace zorv

namespace zorv::gui {

class TDataQueryBuilder;

class TDataWorkspace : public TDesignerWorkspace {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TDataWorkspace)

 public:
  TDataWorkspace(TDesignerSession& session, QWidget* parent);
  ~TDataWorkspace() override;

  void Reload() override;

  QListWidget& Views() { return *views_; }
  QPushButton& NewButton() { return *new_; }
  QPushButton& DeleteButton() { return *delete_; }
  TDataQueryBuilder& Builder() { return *builder_; }

 private:
  void ShowViews(const std::string& select);
  void NewView();
  void DeleteView();
  std::string SelectedName() const;

  TDesignerSession& session_;
  std::unique_ptr<TDataCatalog> catalog_;
  QListWidget* views_;
  QPushButton* new_;
  QPushButton* delete_;
  QLabel* source_;
  TDataQueryBuilder* builder_;
};

}  // namespace zorv::gui
