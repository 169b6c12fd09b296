// SPDX-License-Identifier: Apache-2.0
// The six report commands: each a fixed frame around one operation of the manager object. It
// records the condition and the report name, connects, brackets the work in a transaction
// where the command has one, and handles failures by the command's own rule. A failure that
// reaches the frame rebuilds the manager object, so the host gives its settings again.
#include <cstdint>
#include <string>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "library/manager_object.h"
#include "report/design/language_table.h"
#include "report/report.h"
#include "ui/ui_driver.h"
#include "zorv/zorv_mgr.h"

namespace {

using zorv::manager::TZorvUser;

enum class TCommandKind { Preview, Explore, Design, Layout, Print, DirectPrint };

// Which failures reaching the frame are shown, and whether the operation's failure goes on
// past the rollback.
struct TCommandRule {
  bool Transaction;    // StartWork, then CommitWork or RollbackWork
  bool PassFailureOn;  // the inner guard passes the failure on after the rollback
  // Exception: rebuild, then show it; any other failure passes to the host. Without it,
  // every failure rebuilds silently.
  bool ShowAndRebuild;
};

TCommandRule RuleOf(TCommandKind kind) {
  switch (kind) {
    case TCommandKind::Preview:
    case TCommandKind::Explore:
    case TCommandKind::Design:
      return {true, false, false};
    case TCommandKind::Layout:
      return {true, true, true};
    case TCommandKind::Print:
      return {false, false, true};
    case TCommandKind::DirectPrint:
      return {false, false, false};
  }
  return {};
}

void RunOperation(TZorvUser& m, TCommandKind kind, const std::string& name, int folder) {
  switch (kind) {
    case TCommandKind::Preview:
      return m.PreviewReport(name, folder);
    case TCommandKind::Explore:
      return m.ExploreReports();
    case TCommandKind::Design:
      return m.DesignReport(name, folder);
    case TCommandKind::Layout:
      return m.LayoutReport(name, folder);
    case TCommandKind::Print:
      return m.PrintReport(name, folder);
    case TCommandKind::DirectPrint:
      return m.DirectPrintReport(name, folder);
  }
}

void Frame(TZorvUser& m, TCommandKind kind, const std::string& name, int folder,
           const std::string& and_sql) {
  const TCommandRule rule = RuleOf(kind);
  if (kind != TCommandKind::Explore) m.SetLastAndSql(and_sql);
  m.SetItemName(kind == TCommandKind::Explore ? std::string() : name);
  m.OpenDatabase();
  if (!rule.Transaction) {
    RunOperation(m, kind, name, folder);
    return;
  }
  m.StartWork();
  try {
    RunOperation(m, kind, name, folder);
    m.CommitWork();
  } catch (...) {
    m.RollbackWork();
    if (rule.PassFailureOn) throw;
  }
}

int32_t RunCommand(TCommandKind kind, const char* report_name, int32_t folder_id,
                   const char* and_sql) {
  // The arguments are copied first: nothing the command runs can change them underneath.
  const std::string name = report_name != nullptr ? report_name : "";
  const std::string condition = and_sql != nullptr ? and_sql : "";
  TZorvUser* manager = zorv::library::ManagerObject();
  if (manager == nullptr) return 0;
  const TCommandRule rule = RuleOf(kind);
  // What the command shows a person (its windows' message boxes, the failure below) speaks
  // the report's language.
  zorv::TppReport* report = manager->ReportObj();
  const zorv::TMessageLocaleScope language(
      zorv::LanguageLocale(report != nullptr ? report->Language() : zorv::TppLanguage::lgEnglish));
  try {
    Frame(*manager, kind, name, folder_id, condition);
  } catch (const zorv::Exception& e) {
    const std::string message = e.Message();
    zorv::library::RebuildManagerObject();
    if (rule.ShowAndRebuild) {
      zorv::MessageDlg(message, zorv::TMsgDlgType::mtError,
                       zorv::TMsgDlgButtons{zorv::TMsgDlgBtn::mbOK});
    }
  } catch (...) {
    if (rule.ShowAndRebuild) throw;  // not the platform's exception: the host's to handle
    zorv::library::RebuildManagerObject();
  }
  return 0;
}

}  // namespace

ZORV_EXPORT int32_t _Zorv_DirectPrintReport(const char* ReportName, int32_t FolderId,
                                            const char* AndSql) {
  return RunCommand(TCommandKind::DirectPrint, ReportName, FolderId, AndSql);
}

ZORV_EXPORT int32_t _Zorv_PrintReport(const char* ReportName, int32_t FolderId,
                                      const char* AndSql) {
  return RunCommand(TCommandKind::Print, ReportName, FolderId, AndSql);
}

ZORV_EXPORT int32_t _Zorv_LayoutReport(const char* ReportName, int32_t FolderId,
                                       const char* AndSql) {
  return RunCommand(TCommandKind::Layout, ReportName, FolderId, AndSql);
}

ZORV_EXPORT int32_t _Zorv_DesignReport(const char* ReportName, int32_t FolderId,
                                       const char* AndSql) {
  return RunCommand(TCommandKind::Design, ReportName, FolderId, AndSql);
}

ZORV_EXPORT int32_t _Zorv_ExploreReport() {
  return RunCommand(TCommandKind::Explore, nullptr, 0, nullptr);
}

ZORV_EXPORT int32_t _Zorv_PreviewReport(const char* ReportName, int32_t FolderId,
                                        const char* AndSql) {
  return RunCommand(TCommandKind::Preview, ReportName, FolderId, AndSql);
}
