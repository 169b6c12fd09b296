// SPDX-License-Identifier: Apache-2.0
// The explorer window over a real store (SQLite and PostgreSQL), driven through its widgets:
// a folder renamed in place, a report dragged onto another folder, a report deleted after the
// question; each is in the store's rows at once. A delete answered No, and a name a sibling
// has, change nothing; the refusal shows its message.
#include "gui/explorer_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "design/design_fixture.h"
#include "gui_fixture.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class ExplorerWindow : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Exec("insert into rbFolder (Name, ParentId) values ('Sales', -1)");
    Exec("insert into rbFolder (Name, ParentId) values ('Stock', -1)");
    StoreReport("Invoice", 1, "x");
    StoreReport("Orders", 1, "y");
    gui_ = std::make_unique<TGuiScope>();
  }
  void TearDown() override {
    gui_.reset();
    DesignTest::TearDown();
  }

  // Runs the explorer with act inside its window, which act leaves open.
  void Explore(const std::function<void(gui::TExplorerWindow&)>& act) {
    bool acted = false;
    gui_->Driver().SetOnWindowReady([&](QWidget& w) {
      auto& window = dynamic_cast<gui::TExplorerWindow&>(w);
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      acted = true;
      act(window);
      // Esc closes the window; a window left inactive by a box ignores keys, so close it then.
      window.activateWindow();
      if (QTest::qWaitForWindowActive(&window)) QTest::keyClick(&window, Qt::Key_Escape);
      EXPECT_FALSE(window.isVisible());
      window.close();
    });
    ASSERT_TRUE(explorer_->Execute());
    EXPECT_TRUE(acted);
  }

  static QTreeWidgetItem* Find(QTreeWidget& tree, const char* text) {
    const QList<QTreeWidgetItem*> found =
        tree.findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }

  // Types text over the name in the item's in-place editor (F2) and commits it.
  static void RenameInPlace(QTreeWidget& tree, QTreeWidgetItem* item, const char* text) {
    ASSERT_NE(item, nullptr);
    tree.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tree.window()));
    tree.setFocus();
    tree.setCurrentItem(item);
    QTest::keyClick(&tree, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, &tree);
    QTest::keyClicks(editor, QString::fromLatin1(text));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(50);  // the editor commits, then the window writes the name
  }

  // What a drag brings to the folder tree: entering, moving over the item at, dropping.
  static void DragAndDrop(QTreeWidget& tree, QPoint at, const QMimeData& data) {
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &drop);
  }

  std::vector<std::string> Folders() {
    return Column("select Name from rbFolder order by FolderId", "Name");
  }
  std::vector<std::string> Items() {
    return Column("select Name from rbItem order by ItemId", "Name");
  }
  std::vector<std::string> ItemFolders() {
    return Column("select FolderId from rbItem order by ItemId", "FolderId");
  }

  std::unique_ptr<TGuiScope> gui_;
};
INSTANTIATE_TEST_SUITE_P(Engines, ExplorerWindow,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

TEST_P(ExplorerWindow, ShowsTheTreeAndTheFirstFolderReportsWithChineseCaptions) {
  report_->SetLanguage(TppLanguage::lgCustom);
  Explore([&](gui::TExplorerWindow& window) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("报表浏览器"));
    EXPECT_NE(Find(window.FolderTree(), "Sales"), nullptr);
    EXPECT_NE(Find(window.FolderTree(), "Stock"), nullptr);
    EXPECT_EQ(window.CurrentFolderId(), 1);
    ASSERT_EQ(window.ReportList().topLevelItemCount(), 2);
    EXPECT_EQ(window.ReportList().headerItem()->text(0), QStringLiteral("名称"));
    EXPECT_FALSE(window.ReportList().topLevelItem(0)->text(1).isEmpty());  // the size
  });
}

TEST_P(ExplorerWindow, RenameInPlaceWritesTheRowAndADuplicateNameIsRefused) {
  Explore([&](gui::TExplorerWindow& window) {
    RenameInPlace(window.FolderTree(), Find(window.FolderTree(), "Stock"), "Archive");
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Sales", "Archive"}));
    EXPECT_NE(Find(window.FolderTree(), "Archive"), nullptr);

    TBoxSeen refused;
    AnswerNextBox(refused, QMessageBox::Ok);
    RenameInPlace(window.FolderTree(), Find(window.FolderTree(), "Archive"), "Sales");
    EXPECT_TRUE(QTest::qWaitFor([&] { return refused.Seen; }));
    EXPECT_TRUE(refused.Text.contains(QStringLiteral("'Sales' already exists")))
        << refused.Text.toStdString();
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Sales", "Archive"}));
    EXPECT_NE(Find(window.FolderTree(), "Archive"), nullptr);  // the stored name again

    window.FolderTree().setCurrentItem(Find(window.FolderTree(), "Sales"));
    TBoxSeen taken;
    AnswerNextBox(taken, QMessageBox::Ok);
    RenameInPlace(window.ReportList(), Find(window.ReportList(), "Orders"), "Invoice");
    EXPECT_TRUE(QTest::qWaitFor([&] { return taken.Seen; }));
    EXPECT_EQ(Items(), (std::vector<std::string>{"Invoice", "Orders"}));
  });
}

TEST_P(ExplorerWindow, AReportDraggedOntoAFolderMovesThere) {
  Explore([&](gui::TExplorerWindow& window) {
    QTreeWidget& reports = window.ReportList();
    QTreeWidget& folders = window.FolderTree();
    QTreeWidgetItem* invoice = Find(reports, "Invoice");
    reports.setCurrentItem(invoice);
    std::unique_ptr<QMimeData> data(reports.model()->mimeData({reports.indexFromItem(invoice)}));
    const QPoint at = folders.visualItemRect(Find(folders, "Stock")).center();
    DragAndDrop(folders, at, *data);
    EXPECT_EQ(ItemFolders(), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(Find(reports, "Invoice"), nullptr);  // the folder shown holds it no longer

    // A folder dropped into itself is refused and stays where it is.
    TBoxSeen refused;
    AnswerNextBox(refused, QMessageBox::Ok);
    std::unique_ptr<QMimeData> folder(
        folders.model()->mimeData({folders.indexFromItem(Find(folders, "Sales"))}));
    DragAndDrop(folders, folders.visualItemRect(Find(folders, "Sales")).center(), *folder);
    EXPECT_FALSE(refused.Seen);  // a drop on itself does nothing at all
    DragAndDrop(folders, folders.visualItemRect(Find(folders, "Stock")).center(), *folder);
    EXPECT_EQ(Column("select ParentId from rbFolder order by FolderId", "ParentId"),
              (std::vector<std::string>{"2", "-1"}));
  });
}

TEST_P(ExplorerWindow, DeleteAsksFirstAndNoChangesNothing) {
  Explore([&](gui::TExplorerWindow& window) {
    QTreeWidget& reports = window.ReportList();
    reports.setFocus();
    reports.setCurrentItem(Find(reports, "Orders"));
    TBoxSeen asked;
    AnswerNextBox(asked, QMessageBox::No);
    QTest::keyClick(&reports, Qt::Key_Delete);
    EXPECT_TRUE(asked.Seen);
    EXPECT_TRUE(asked.Text.contains(QStringLiteral("Orders")));
    EXPECT_EQ(Items(), (std::vector<std::string>{"Invoice", "Orders"}));

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    reports.setFocus();
    reports.setCurrentItem(Find(reports, "Orders"));
    TBoxSeen yes;
    AnswerNextBox(yes, QMessageBox::Yes);
    QTest::keyClick(&reports, Qt::Key_Delete);
    EXPECT_TRUE(yes.Seen);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Invoice"}));
    EXPECT_EQ(Find(reports, "Orders"), nullptr);
  });
}

}  // namespace
}  // namespace zorv
