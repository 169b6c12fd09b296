// Stand-ins for the data and calc workspaces until they are built: a page that says what
// will be there.
#include <QLabel>
#include <QVBoxLayout>

#include "gui/designer/designer_session.h"

namespace zorv::gui {

namespace {

class TPlaceholderWorkspace : public TDesignerWorkspace {
 public:
  TPlaceholderWorkspace(const QString& text, QWidget* parent) : TDesignerWorkspace(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
  }
  void Reload() override {}
};

}  // namespace

TDesignerWorkspace* MakeDataWorkspace(TDesignerSession& /*session*/, QWidget* parent) {
  auto* w = new TPlaceholderWorkspace(QStringLiteral("The report's data views"), parent);
  w->setObjectName(QStringLiteral("DataWorkspace"));
  return w;
}

TDesignerWorkspace* MakeCalcWorkspace(TDesignerSession& /*session*/, QWidget* parent) {
  auto* w = new TPlaceholderWorkspace(QStringLiteral("The report's scripts"), parent);
  w->setObjectName(QStringLiteral("CalcWorkspace"));
  return w;
}

}  // namespace zorv::gui
