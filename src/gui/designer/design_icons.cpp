// SPDX-License-Identifier: Apache-2.0
#include "gui/designer/design_icons.h"

#include <QAction>
#include <QStringList>
#include <QWidget>
#include <cctype>
#include <string>

namespace zorv::gui {

namespace {

// Class names to icon files (src/gui/icons, in the resource under :/zorvmgr/kinds).
struct TKindFile {
  const char* Class;
  const char* File;
};
constexpr TKindFile kKindFiles[] = {
    {"TppLabel", "label"},
    {"TppDBText", "dbtext"},
    {"TppMemo", "memo"},
    {"TppDBMemo", "dbmemo"},
    {"TppRichText", "richtext"},
    {"TppDBRichText", "dbrichtext"},
    {"TppImage", "image"},
    {"TppDBImage", "dbimage"},
    {"TppBarCode", "barcode"},
    {"TppDBBarCode", "dbbarcode"},
    {"TppShape", "shape"},
    {"TppLine", "line"},
    {"TppCheckBox", "checkbox"},
    {"TppDBCheckBox", "dbcheckbox"},
    {"TppDBCalc", "dbcalc"},
    {"TppVariable", "variable"},
    {"TppSystemVariable", "systemvariable"},
    {"TppRegion", "region"},
    {"TppSubReport", "subreport"},
    {"TppChart", "chart"},
    {"TppDBChart", "dbchart"},
    {"TppCrossTab", "crosstab"},
    {"TppTitleBand", "band_title"},
    {"TppHeaderBand", "band_header"},
    {"TppDetailBand", "band_detail"},
    {"TppFooterBand", "band_footer"},
    {"TppSummaryBand", "band_summary"},
    {"TppGroupHeaderBand", "band_groupheader"},
    {"TppGroupFooterBand", "band_groupfooter"},
    {"TppPageStyle", "band_pagestyle"},
};

QIcon FromResource(const QString& file) {
  return QIcon(QStringLiteral(":/zorvmgr/kinds/%1.svg").arg(file));
}

}  // namespace

QIcon ReportKindIcon(std::string_view class_name) {
  for (const TKindFile& k : kKindFiles) {
    if (class_name == k.Class) return FromResource(QString::fromLatin1(k.File));
  }
  const bool band = class_name.size() >= 4 && class_name.substr(class_name.size() - 4) == "Band";
  return FromResource(band ? QStringLiteral("band") : QStringLiteral("component"));
}

QIcon ReportKindIcon(TppShowComponent kind) {
  // The kind's name without its "sc", in small letters: scDBBarCode is dbbarcode; the charts
  // are named after the library the kind first came from.
  const std::string& name = ShowComponentNames()[static_cast<size_t>(kind)];
  std::string file;
  for (char c : name.substr(2))
    file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (kind == TppShowComponent::scTeeChart) file = "chart";
  if (kind == TppShowComponent::scDBTeeChart) file = "dbchart";
  return FromResource(QString::fromStdString(file));
}

QIcon PointerIcon() { return FromResource(QStringLiteral("pointer")); }

QIcon CommandIcon(const char* freedesktop_name) {
  static const bool fallback_set = [] {
    // Without a desktop (or with only the bare hicolor theme) Breeze is the theme; under a
    // desktop's theme, it stands in for the icons that theme lacks.
    // Qt on a platform without a desktop (offscreen, a bare X server) looks in its resources
    // only: the system's icon folders, as the XDG base directories name them, are added.
    QStringList paths = QIcon::themeSearchPaths();
    const QByteArray xdg = qgetenv("XDG_DATA_DIRS");
    const QString data_dirs =
        xdg.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : QString::fromLocal8Bit(xdg);
    for (const QString& dir : data_dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
      const QString icons = dir + QStringLiteral("/icons");
      if (!paths.contains(icons)) paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor")) {
      QIcon::setThemeName(QStringLiteral("breeze"));
    } else {
      QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    }
    return true;
  }();
  (void)fallback_set;
  return QIcon::fromTheme(QString::fromLatin1(freedesktop_name));
}

void SetCommandIcons(QWidget& window) {
  // The freedesktop icon names where the standard set has one; the others are the names
  // KDE's and GNOME's themes share.
  static constexpr struct {
    const char* Action;
    const char* Icon;
  } kCommands[] = {
      {"New", "document-new"},
      {"Open", "document-open"},
      {"Save", "document-save"},
      {"SaveAs", "document-save-as"},
      {"Print", "document-print"},
      {"PrintPreview", "document-print-preview"},
      {"Close", "window-close"},
      {"Undo", "edit-undo"},
      {"Redo", "edit-redo"},
      {"Cut", "edit-cut"},
      {"Copy", "edit-copy"},
      {"Paste", "edit-paste"},
      {"Delete", "edit-delete"},
      {"SelectAll", "edit-select-all"},
      {"Find", "edit-find"},
      {"AlignLefts", "align-horizontal-left"},
      {"AlignCentres", "align-horizontal-center"},
      {"AlignRights", "align-horizontal-right"},
      {"AlignTops", "align-vertical-top"},
      {"AlignMiddles", "align-vertical-center"},
      {"AlignBottoms", "align-vertical-bottom"},
      {"BringToFront", "object-order-front"},
      {"SendToBack", "object-order-back"},
      {"DistributeHorizontally", "distribute-horizontal-center"},
      {"DistributeVertically", "distribute-vertical-center"},
      {"ShowGrid", "view-grid"},
      {"PageSetup", "document-page-setup"},
      {"FirstPage", "go-first"},
      {"PriorPage", "go-previous"},
      {"NextPage", "go-next"},
      {"LastPage", "go-last"},
      {"Cancel", "process-stop"},
      {"WholePage", "zoom-fit-best"},
      {"PageWidth", "zoom-fit-width"},
      {"ActualSize", "zoom-original"},
      {"ZoomIn", "zoom-in"},
      {"ZoomOut", "zoom-out"},
      {"ZoomPageWidth", "zoom-fit-width"},
      {"ZoomWholePage", "zoom-fit-best"},
  };
  // Commands of a report designer that no icon theme names: pictures of our own.
  static constexpr struct {
    const char* Action;
    const char* File;
  } kOwnCommands[] = {
      {"SameWidth", "same_width"},
      {"SameHeight", "same_height"},
      {"SnapToGrid", "snap_grid"},
      {"EditComponent", "chart"},
  };
  for (QAction* action : window.findChildren<QAction*>()) {
    for (const auto& c : kOwnCommands) {
      if (action->objectName() == QLatin1String(c.Action)) {
        action->setIcon(FromResource(QString::fromLatin1(c.File)));
      }
    }
    for (const auto& c : kCommands) {
      if (action->objectName() == QLatin1String(c.Action)) {
        const QIcon icon = CommandIcon(c.Icon);
        if (!icon.isNull()) action->setIcon(icon);
      }
    }
  }
}

}  // namespace zorv::gui
