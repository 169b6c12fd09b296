// SPDX-License-Identifier: Apache-2.0
// The texts of the designer's and the explorer's models (captions, default names, messages) in
// the report's languages: lgEnglish, and lgCustom, whose texts come from the message catalog of
// CustomLanguageLocale() (Simplified Chinese unless the host chose another). All texts are
// platform text (GBK), translated once per locale. A "%s" in a message marks where
// LanguageMessage puts its value.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"
#include "report/report_types.h"

namespace zorv {

// The texts of the table, each by where it shows; ltCount is their number, not a text.
enum class TppLanguageText {
  ltDesignerCaption,   // the designer window
  ltDataTab,           // the data workspace
  ltCalcTab,           // the report-language code workspace
  ltDesignTab,         // the layout workspace
  ltPreviewTab,        // the preview inside the designer
  ltCodeDialog,        // the code workspace offered as a dialog
  ltExplorerCaption,   // the explorer window
  ltNewFolder,         // default name of a new folder
  ltNewReport,         // default name of a new report
  ltFolderNameEmpty,   // message: a folder needs a name
  ltReportNameEmpty,   // message: a report needs a name
  ltFolderExists,      // message, %s: the folder name taken in that parent
  ltReportExists,      // message, %s: the report name taken in that folder
  ltFolderNotFound,    // message, %s: no folder of that key
  ltReportNotFound,    // message, %s: no report of that key
  ltFolderIntoItself,  // message, %s: a folder moved under itself or its own sub-folder
  // The explorer window's menus, actions, columns and questions.
  ltAllFolders,           // the tree's root, above the top folders
  ltFileMenu,             // menu of folders and reports
  ltReportMenu,           // menu of what is done with a report
  ltRename,               // action
  ltDelete,               // action
  ltDesignReport,         // action: open in the designer
  ltPreviewReport,        // action
  ltPrintReport,          // action
  ltClose,                // action: close the window
  ltNameColumn,           // column
  ltSizeColumn,           // column
  ltModifiedColumn,       // column
  ltConfirmDeleteFolder,  // question, %s: the folder's name
  ltConfirmDeleteReport,  // question, %s: the report's name
  // The preview window and the print dialog.
  ltFirstPage,  // action
  ltPriorPage,  // action
  ltNextPage,   // action
  ltLastPage,   // action
  ltPageOf,     // after the page box, %s: the page count so far
  ltWholePage,  // zoom
  ltPageWidth,  // zoom
  ltSaveAs,     // action
  ltCancel,     // action: stop laying out; dialog button
  ltOk,         // dialog button
  ltPrinter,    // print dialog label
  ltCopies,     // print dialog label
  ltAllPages,   // print dialog choice
  ltPageRange,  // print dialog choice, pages from..to
  ltCollate,    // print dialog check box
  // Saving while others write the same store.
  ltRefresh,           // action: read the store again
  ltSaved,             // status after a save
  ltChangedElsewhere,  // question, %s: when another user saved the report
  ltOverwrite,         // button: save over the other user's save
  ltSaveAsNew,         // button: save under a new name
  ltSaveAsNewName,     // prompt for that name
  ltCount
};

// The locale of the catalog a report's language takes its texts from: empty (English, the
// message ids) for lgEnglish, CustomLanguageLocale() for lgCustom.
ZORV_API std::string LanguageLocale(TppLanguage language);

// The text of id in language; EConvertError for an id out of range.
ZORV_API const std::string& LanguageText(TppLanguage language, TppLanguageText id);
// The text of id with its "%s" replaced by value (taken as it is, never as a format).
ZORV_API std::string LanguageMessage(TppLanguage language, TppLanguageText id,
                                     std::string_view value);

}  // namespace zorv
