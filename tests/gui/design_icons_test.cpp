// SPDX-License-Identifier: Apache-2.0
// The designer's icons: every report kind and band has a picture of its own, drawn sharp at 1x
// and 2x from the resource's SVG (not a blank or the plain component's), the palette shows
// them, and the standard commands find their theme icons.
#include "gui/designer/design_icons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QToolBar>
#include <map>
#include <string>

#include "gui/designer/component_palette.h"
#include "gui_fixture.h"
#include "report/design/designer_form.h"

namespace zorv {
namespace {

using namespace zorv::testing;

const QRgb kAccent = qRgb(0x1f, 0x7a, 0xe0);

// The icon drawn at 24 x 24 points on a screen of ratio; fails the test when it is blank.
QImage Drawn(const QIcon& icon, qreal ratio) {
  const QImage image = icon.pixmap(QSize(24, 24), ratio).toImage();
  EXPECT_EQ(image.size(), QSize(24, 24) * ratio);
  return image;
}

// Pixels of the accent colour, and pixels drawn at all.
std::pair<int, int> Inked(const QImage& image) {
  int accent = 0, drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) == 0) continue;
      ++drawn;
      if (qAlpha(p) == 255 && p == kAccent) ++accent;
    }
  }
  return {accent, drawn};
}

TEST(DesignIcons, EveryKindAndBandHasASharpPictureOfItsOwnAtOneAndTwoTimes) {
  TGuiScope gui;
  std::map<std::string, QIcon> icons;
  for (size_t k = 0; k < ShowComponentNames().size(); ++k) {
    icons[ShowComponentNames()[k]] = gui::ReportKindIcon(static_cast<TppShowComponent>(k));
  }
  for (const char* band :
       {"TppTitleBand", "TppHeaderBand", "TppDetailBand", "TppFooterBand", "TppSummaryBand",
        "TppGroupHeaderBand", "TppGroupFooterBand", "TppPageStyle"}) {
    icons[band] = gui::ReportKindIcon(band);
  }
  icons["pointer"] = gui::PointerIcon();
  const QImage plain = Drawn(gui::ReportKindIcon("TppSomethingElse"), 2);
  std::map<QByteArray, std::string> seen;
  for (const auto& [name, icon] : icons) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(icon.isNull());
    for (qreal ratio : {1.0, 2.0}) {
      const QImage image = Drawn(icon, ratio);
      const auto [accent, drawn] = Inked(image);
      EXPECT_GT(drawn, 0);
      // The accent's exact colour survives only where a stroke covers whole pixels: at 2x the
      // 1.5 px strokes are 3 pixels wide.
      if (ratio == 2.0) {
        EXPECT_GT(accent, 0);
      }
    }
    const QImage large = Drawn(icon, 2);
    EXPECT_NE(large, plain);
    const QByteArray key(reinterpret_cast<const char*>(large.constBits()), large.sizeInBytes());
    const auto [it, fresh] = seen.emplace(key, name);
    EXPECT_TRUE(fresh) << "the same picture as " << it->second;
  }
  // The charts carry the name of the library they came from; the icons say what they are.
  EXPECT_EQ(Drawn(icons["scTeeChart"], 2), Drawn(gui::ReportKindIcon("TppChart"), 2));
}

TEST(DesignIcons, ThePaletteShowsTheKindsIconsAndCommandsTheirThemeIcons) {
  TGuiScope gui;
  std::vector<TppPaletteEntry> entries;
  for (size_t k = 0; k < ShowComponentNames().size(); ++k) {
    entries.push_back({static_cast<TppShowComponent>(k), ShowComponentNames()[k], true});
  }
  gui::TComponentPalette palette(entries, nullptr);
  for (const TppPaletteEntry& e : entries) {
    QAction* button = palette.Button(e.Name.c_str());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Drawn(button->icon(), 1), Drawn(gui::ReportKindIcon(e.Kind), 1)) << e.Name;
  }

  QMainWindow window;
  QToolBar* bar = window.addToolBar(QStringLiteral("bar"));
  for (const char* name : {"Save", "Undo", "Cut", "AlignLefts", "ZoomWholePage"}) {
    bar->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
  }
  gui::SetCommandIcons(window);
  for (QAction* a : bar->actions()) {
    EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    EXPECT_GT(Inked(Drawn(a->icon(), 1)).second, 0) << a->objectName().toStdString();
  }
}

}  // namespace
}  // namespace zorv
