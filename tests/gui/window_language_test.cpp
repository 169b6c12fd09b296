// SPDX-License-Identifier: Apache-2.0
// One language in every window: the designer (each tab, the data tab's builder pages, the
// close prompt), the explorer (its delete question), the preview (Save as, the print dialog)
// and message boxes speak the report's language. The test reads every text a person reads from
// the widget tree, as the accessibility bus does, so a caption added later without a
// translation fails it: under lgCustom no English word is left but the names the report and
// its data hold and a few technical words; under lgEnglish no Chinese at all. A failing query
// under lgCustom shows a Chinese box that keeps the database's own words.
#include "gui/window_language.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/message_catalog.h"
#include "core/properties.h"
#include "data/query.h"
#include "design/design_fixture.h"
#include "gui/designer/designer_window.h"
#include "gui/explorer_window.h"
#include "gui/message_box.h"
#include "gui/preview_window.h"
#include "gui_fixture.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// A text a person reads, and where it was found.
struct TSeen {
  QString Text;
  QString Where;
};

// Words that are no translation's business, the same in every language: formats and file
// extensions, units, the keys of shortcuts, and the report language's Value. Everything else
// English that a window shows under lgCustom is a fault.
const std::set<QString> kTechnicalWords = {
    QStringLiteral("SQL"),   QStringLiteral("PDF"),   QStringLiteral("PNG"),
    QStringLiteral("HTML"),  QStringLiteral("pdf"),   QStringLiteral("png"),
    QStringLiteral("XLSX"),  QStringLiteral("xlsx"),  QStringLiteral("CSV"),
    QStringLiteral("csv"),   QStringLiteral("html"),  QStringLiteral("htm"),
    QStringLiteral("mm"),    QStringLiteral("px"),    QStringLiteral("dpi"),
    QStringLiteral("Ctrl"),  QStringLiteral("Shift"), QStringLiteral("Alt"),
    QStringLiteral("Del"),   QStringLiteral("Esc"),   QStringLiteral("Home"),
    QStringLiteral("End"),   QStringLiteral("PgUp"),  QStringLiteral("PgDown"),
    QStringLiteral("Value"),
};

// The runs of two or more Latin letters in text: the words the language check looks at.
QStringList LatinWords(const QString& text) {
  static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
  QStringList words;
  for (auto m = latin.globalMatch(text); m.hasNext();) words << m.next().captured();
  return words;
}

// Every text a person reads in root and the widgets it shows: window titles, labels, buttons,
// actions and their menus, tooltips, tab captions, column headings, group titles, placeholders,
// combo box choices, spin box suffixes and the status bar. The items of trees and tables and
// what edit boxes hold are the report's data, not captions: they are gathered into data.
class TTextWalk {
 public:
  explicit TTextWalk(QWidget& root) : root_(root) { Widget(root); }
  const std::vector<TSeen>& Texts() const { return texts_; }
  const std::set<QString>& DataWords() const { return data_; }

 private:
  void Add(const QString& text, const QObject& from, const char* what) {
    if (text.trimmed().isEmpty()) return;
    texts_.push_back({text, QStringLiteral("%1 '%2' %3")
                                .arg(QString::fromLatin1(from.metaObject()->className()),
                                     from.objectName(), QString::fromLatin1(what))});
  }
  void Data(const QString& text) {
    for (const QString& w : LatinWords(text)) data_.insert(w);
  }

  void Action(QAction* a, const QObject& from) {
    if (a == nullptr || !actions_.insert(a).second || a->isSeparator()) return;
    Add(a->text(), from, "action");
    if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
      Add(a->toolTip(), from, "action tooltip");
    Add(a->statusTip(), from, "action status tip");
    if (QMenu* menu = a->menu()) {
      Add(menu->title(), *menu, "menu");
      for (QAction* sub : menu->actions()) Action(sub, *menu);
    }
  }

  void Items(QTreeWidgetItem* item) {
    for (int c = 0; c < item->columnCount(); ++c) Data(item->text(c));
    for (int i = 0; i < item->childCount(); ++i) Items(item->child(i));
  }

  void Widget(QWidget& w) {
    if (&w != &root_ && !w.isVisibleTo(&root_)) return;
    if (w.isWindow()) Add(w.windowTitle(), w, "title");
    Add(w.toolTip(), w, "tooltip");
    Add(w.statusTip(), w, "status tip");
    Add(w.accessibleName(), w, "accessible name");
    Add(w.accessibleDescription(), w, "accessible description");
    for (QAction* a : w.actions()) Action(a, w);
    if (auto* label = qobject_cast<QLabel*>(&w)) Add(label->text(), w, "label");
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) Add(button->text(), w, "button");
    if (auto* group = qobject_cast<QGroupBox*>(&w)) Add(group->title(), w, "group");
    if (auto* bar = qobject_cast<QToolBar*>(&w)) Add(bar->windowTitle(), w, "toolbar");
    if (auto* status = qobject_cast<QStatusBar*>(&w)) Add(status->currentMessage(), w, "status");
    if (auto* line = qobject_cast<QLineEdit*>(&w)) {
      Add(line->placeholderText(), w, "placeholder");
      Data(line->text());
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&w)) {
      Add(plain->placeholderText(), w, "placeholder");
      Data(plain->toPlainText());
    }
    if (auto* rich = qobject_cast<QTextEdit*>(&w)) Add(rich->placeholderText(), w, "placeholder");
    if (auto* spin = qobject_cast<QSpinBox*>(&w)) Add(spin->suffix(), w, "suffix");
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(&w)) Add(spin->suffix(), w, "suffix");
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
      // The inspector's boxes offer a property's values, which are the template's names; the
      // print dialog's, the printers the system has; a file dialog's, folders.
      bool values = combo->isEditable() || combo->objectName() == QStringLiteral("Printer");
      for (QWidget* up = combo->parentWidget(); up != nullptr; up = up->parentWidget())
        values = values || up->objectName() == QStringLiteral("ObjectInspector");
      for (int i = 0; i < combo->count(); ++i) {
        if (values || combo->itemText(i).startsWith(QLatin1Char('/'))) {
          Data(combo->itemText(i));
        } else {
          Add(combo->itemText(i), w, "choice");
        }
      }
    }
    if (auto* tabs = qobject_cast<QTabBar*>(&w)) {
      for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i)) {
          Add(tabs->tabText(i), w, "tab");
          Add(tabs->tabToolTip(i), w, "tab tooltip");
        }
      }
    }
    if (auto* header = qobject_cast<QHeaderView*>(&w); header != nullptr && header->model()) {
      for (int i = 0; i < header->count(); ++i) {
        if (!header->isSectionHidden(i))
          Add(header->model()->headerData(i, header->orientation()).toString(), w, "heading");
      }
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(&w)) {
      for (int i = 0; i < tree->topLevelItemCount(); ++i) Items(tree->topLevelItem(i));
    }
    if (auto* table = qobject_cast<QTableWidget*>(&w)) {
      for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
          if (table->item(r, c) != nullptr) Data(table->item(r, c)->text());
        }
      }
    }
    for (QObject* child : w.children()) {
      if (auto* cw = qobject_cast<QWidget*>(child); cw != nullptr && !cw->isWindow()) Widget(*cw);
    }
  }

  QWidget& root_;
  std::vector<TSeen> texts_;
  std::set<QString> data_;
  std::set<QAction*> actions_;
};

bool HasChinese(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) return true;
  }
  return false;
}

void AddWords(const std::string& name, std::set<QString>& names) {
  for (const QString& w : LatinWords(QString::fromStdString(name))) names.insert(w);
}

// The names a report holds: its components', their classes' and properties' names and the
// names of those properties' values, which the designer shows as they are stored.
void AddNames(const TObject& object, std::set<QString>& names, int depth = 0) {
  AddWords(object.ClassName(), names);
  if (const auto* c = dynamic_cast<const TComponent*>(&object)) {
    AddWords(c->Name(), names);
    for (int i = 0; i < c->ComponentCount(); ++i) AddNames(*c->Components(i), names, depth);
  }
  for (const TPropInfo* p : GetPropList(object.ClassType())) {
    AddWords(p->Name, names);
    if (p->EnumNames != nullptr) {
      for (const std::string& e : *p->EnumNames) AddWords(e, names);
    }
    if (p->Kind == TTypeKind::tkClass && depth < 2) {
      if (TObject* inner = ValueAsObject(p->Get(object))) AddNames(*inner, names, depth + 1);
    }
  }
}

// Fails on each text that speaks the other language: under lgCustom, a run of two or more Latin
// letters that is neither a name of the report or its data nor a technical word; under
// lgEnglish, any Chinese character.
void ExpectSpeaks(TppLanguage language, const TTextWalk& walk, const std::set<QString>& names,
                  const char* window) {
  SCOPED_TRACE(window);
  EXPECT_FALSE(walk.Texts().empty());
  for (const TSeen& seen : walk.Texts()) {
    if (language == TppLanguage::lgEnglish) {
      EXPECT_FALSE(HasChinese(seen.Text))
          << seen.Where.toStdString() << ": " << seen.Text.toStdString();
      continue;
    }
    for (const QString& word : LatinWords(seen.Text)) {
      const bool named = names.count(word) != 0 || walk.DataWords().count(word) != 0 ||
                         kTechnicalWords.count(word) != 0;
      EXPECT_TRUE(named) << seen.Where.toStdString() << ": '" << word.toStdString() << "' in \""
                         << seen.Text.toStdString() << "\"";
    }
  }
}

// Waits (turning the event loop) for a modal window other than the one open now that passes
// is, then runs act on it; act closes it.
void OnNextModal(const std::function<bool(QWidget&)>& is, std::function<void(QWidget&)> act) {
  QWidget* before = QApplication::activeModalWidget();
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, before, is, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == before || !modal->isVisible() || !is(*modal)) return;
    timer->stop();
    timer->deleteLater();
    act(*modal);
  });
  timer->start();
}

template <class T>
bool Is(QWidget& w) {
  return qobject_cast<T*>(&w) != nullptr;
}

const TppLanguage kLanguages[] = {TppLanguage::lgCustom, TppLanguage::lgEnglish};

const char* LanguageName(TppLanguage language) {
  return language == TppLanguage::lgCustom ? "lgCustom" : "lgEnglish";
}

class WindowLanguage : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Exec("insert into rbFolder (Name, ParentId) values ('Sales', -1)");
    StoreReport("Invoice", 1, "Total");
    StoreReport("Orders", 1, "List");
    designer_->DataSettings().SetDatabaseName("testdb");
    gui_ = std::make_unique<TGuiScope>();
  }
  void TearDown() override {
    gui_.reset();
    DesignTest::TearDown();
  }

  // The names the windows show as data: the report's as the designer knows them once it is
  // loaded, the stored reports', the folder's and the database's.
  std::set<QString> Names() const {
    std::set<QString> names;
    AddNames(*report_, names);
    for (const char* data : {"Invoice", "Orders", "Sales", "testdb"}) AddWords(data, names);
    return names;
  }

  // Runs the window the call opens with act inside it; act leaves it to be closed here.
  template <class TWindow>
  void InWindow(const std::function<bool()>& open, const std::function<void(TWindow&)>& act) {
    bool acted = false;
    gui_->Driver().SetOnWindowReady([&](QWidget& w) {
      auto* window = dynamic_cast<TWindow*>(&w);
      if (window == nullptr) return;
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      acted = true;
      act(*window);
      window->close();
    });
    EXPECT_TRUE(open());
    gui_->Driver().SetOnWindowReady({});
    EXPECT_TRUE(acted);
  }

  std::unique_ptr<TGuiScope> gui_;
};
INSTANTIATE_TEST_SUITE_P(Engines, WindowLanguage, ::testing::Values(TEngine::Sqlite), EngineName);

TEST_P(WindowLanguage, TheDesignerSpeaksTheReportsLanguageOnEveryTabAndInItsClosePrompt) {
  for (const TppLanguage language : kLanguages) {
    SCOPED_TRACE(LanguageName(language));
    report_->SetLanguage(language);
    InWindow<gui::TDesignerWindow>(
        [&] { return explorer_->Open("Invoice", 1); },
        [&](gui::TDesignerWindow& window) {
          // A data view, so that the data tab shows its builder and every page of it.
          window.Pages().setCurrentIndex(0);
          auto* make = window.findChild<QAbstractButton*>(QStringLiteral("NewDataView"));
          ASSERT_NE(make, nullptr);
          make->click();
          for (int tab = 0; tab < window.Pages().count(); ++tab) {
            window.Pages().setCurrentIndex(tab);
            QTest::qWait(20);
            for (QTabWidget* inner : window.Pages().currentWidget()->findChildren<QTabWidget*>()) {
              for (int page = 0; page < inner->count(); ++page) {
                inner->setCurrentIndex(page);
                QTest::qWait(10);
                ExpectSpeaks(language, TTextWalk(window), Names(), "designer, builder page");
              }
            }
            ExpectSpeaks(language, TTextWalk(window), Names(), "designer");
          }
          // The close prompt over unsaved work: its question and its buttons.
          bool asked = false;
          OnNextModal(Is<QMessageBox>, [&](QWidget& box) {
            asked = true;
            ExpectSpeaks(language, TTextWalk(box), Names(), "close prompt");
            qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Cancel)->click();
          });
          window.Change(QStringLiteral("nudge"), [] {});
          window.close();
          EXPECT_TRUE(asked);
          EXPECT_TRUE(window.isVisible());
          window.UndoStack().setClean();
        });
  }
}

TEST_P(WindowLanguage, TheExplorerAndItsDeleteQuestionSpeakTheReportsLanguage) {
  for (const TppLanguage language : kLanguages) {
    SCOPED_TRACE(LanguageName(language));
    report_->SetLanguage(language);
    InWindow<gui::TExplorerWindow>(
        [&] { return explorer_->Execute(); },
        [&](gui::TExplorerWindow& window) {
          ExpectSpeaks(language, TTextWalk(window), Names(), "explorer");
          window.ReportList().setCurrentItem(window.ReportList().topLevelItem(0));
          bool asked = false;
          OnNextModal(Is<QMessageBox>, [&](QWidget& box) {
            asked = true;
            ExpectSpeaks(language, TTextWalk(box), Names(), "delete question");
            qobject_cast<QMessageBox*>(&box)->button(QMessageBox::No)->click();
          });
          auto* remove = window.findChild<QAction*>(QStringLiteral("Delete"));
          ASSERT_NE(remove, nullptr);
          remove->trigger();
          EXPECT_TRUE(asked);
        });
  }
}

TEST_P(WindowLanguage, ThePreviewItsSaveAsAndItsPrintDialogSpeakTheReportsLanguage) {
  for (const TppLanguage language : kLanguages) {
    SCOPED_TRACE(LanguageName(language));
    report_->SetLanguage(language);
    InWindow<gui::TPreviewWindow>(
        [&] { return explorer_->PrintPreview("Invoice", 1); },
        [&](gui::TPreviewWindow& window) {
          ExpectSpeaks(language, TTextWalk(window), Names(), "preview");
          bool saving = false;
          OnNextModal(Is<QFileDialog>, [&](QWidget& dialog) {
            saving = true;
            ExpectSpeaks(language, TTextWalk(dialog), Names(), "Save as");
            qobject_cast<QDialog*>(&dialog)->reject();
          });
          window.findChild<QAction*>(QStringLiteral("SaveAs"))->trigger();
          EXPECT_TRUE(saving);
          bool printing = false;
          OnNextModal([](QWidget& w) { return w.objectName() == QStringLiteral("PrintDialog"); },
                      [&](QWidget& dialog) {
                        printing = true;
                        ExpectSpeaks(language, TTextWalk(dialog), {}, "print dialog");
                        qobject_cast<QDialog*>(&dialog)->reject();
                      });
          window.findChild<QAction*>(QStringLiteral("Print"))->trigger();
          EXPECT_TRUE(printing);
        });
  }
}

TEST_P(WindowLanguage, QtsOwnColourDialogFollowsTheWindowsLanguage) {
  for (const TppLanguage language : kLanguages) {
    SCOPED_TRACE(LanguageName(language));
    const gui::TWindowLanguage speaks(language);
    bool shown = false;
    OnNextModal(Is<QColorDialog>, [&](QWidget& dialog) {
      shown = true;
      ExpectSpeaks(language, TTextWalk(dialog), {}, "colour dialog");
      qobject_cast<QDialog*>(&dialog)->reject();
    });
    QColorDialog::getColor(Qt::red, nullptr, QString(), QColorDialog::DontUseNativeDialog);
    EXPECT_TRUE(shown);
  }
}

TEST_P(WindowLanguage, AWindowOpenedOverAnotherSpeaksItsOwnLanguageUntilItCloses) {
  // Qt's own words (a standard button's) and ours, as a window made now would take them.
  const auto words = [] {
    return std::make_pair(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                          QCoreApplication::translate("zorv::gui::TDesignerWindow", "Save"));
  };
  const auto english = std::make_pair(QStringLiteral("Cancel"), QStringLiteral("Save"));
  const auto chinese = std::make_pair(QStringLiteral("取消"), QStringLiteral("保存"));
  EXPECT_EQ(words(), english);
  {
    const gui::TWindowLanguage designer(TppLanguage::lgCustom);
    EXPECT_EQ(words(), chinese);
    EXPECT_EQ(MessageLocale(), "zh_CN");
    {
      const gui::TWindowLanguage preview(TppLanguage::lgEnglish);
      EXPECT_EQ(words(), english);
      EXPECT_EQ(MessageLocale(), "");
    }
    EXPECT_EQ(words(), chinese);
    EXPECT_EQ(MessageLocale(), "zh_CN");
  }
  EXPECT_EQ(words(), english);
  EXPECT_EQ(MessageLocale(), "");
}

TEST_P(WindowLanguage, AFailingQueryShowsAChineseBoxThatKeepsTheDatabasesWords) {
  TQuery broken(nullptr);
  broken.SetName("qryOrders");
  broken.SetDatabaseName("testdb");
  broken.SQL().Add("select * from no_such_orders");
  std::exception_ptr failure;
  try {
    broken.Open();
  } catch (...) {
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure);

  const gui::TWindowLanguage speaks(TppLanguage::lgCustom);
  QString text;
  QString details;
  OnNextModal(Is<QMessageBox>, [&](QWidget& box) {
    auto& message = *qobject_cast<QMessageBox*>(&box);
    text = message.text();
    details = message.detailedText();
    EXPECT_EQ(message.windowTitle(), QStringLiteral("错误"));
    QAbstractButton* ok = message.button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    ok->click();
  });
  gui::ShowFailure(nullptr, failure);
  // The platform's words in Chinese, the database's own as it said them, the statement as run
  // under the details.
  EXPECT_TRUE(text.startsWith(QStringLiteral("无法打开数据库“"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("”的查询“qryOrders”："))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("no such table: no_such_orders"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("语句见"))) << text.toStdString();
  EXPECT_EQ(details, QStringLiteral("select * from no_such_orders"));
}

}  // namespace
}  // namespace zorv
